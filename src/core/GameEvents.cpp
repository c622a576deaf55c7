/*
 * Manages how long typed listeners stay registered on the bus. A Listening pairs a heap-held relay
 * with a flag that keeps registrations and removals balanced; Listeners applies the same start and
 * stop to a whole group.
 */
#include "core/GameEvents.h"

#include "core/ArgumentNullException.h"
#include "engine/Log.h"

namespace GameEvents {

void ReportMissingPayload(Event event) {
  // The exception is built only for its message; nothing is thrown.
  engine::Log::Error(
      "GameEvents: " + EventManager::getEventName(event) +
      " came without its payload; a listener of its data skipped it: " + ArgumentNullException("obj").what());
}

Listening::Listening(Event event, std::function<void(Param*)> hear)
    : mRelay(std::make_unique<Relay>(event, std::move(hear))) {}

Listening::Listening(Listening&& other) noexcept
    : mRelay(std::move(other.mRelay)), mListening(std::exchange(other.mListening, false)) {}

Listening& Listening::operator=(Listening&& other) noexcept {
  if (this == &other) return *this;
  // The old relay must leave the bus before it is freed, because its registered listener points to
  // it.
  Stop();
  mRelay = std::move(other.mRelay);
  mListening = std::exchange(other.mListening, false);
  return *this;
}

Listening::~Listening() { Stop(); }

void Listening::Start() {
  if (mListening || !mRelay) return;
  EventManager::StartListening(EventManager::getEventName(mRelay->event), mRelay->listener);
  mListening = true;
}

void Listening::Stop() {
  if (!mListening) return;
  mListening = false;
  // At shutdown the bus may already be gone, and its listeners with it.
  if (!EventManager::exists()) return;
  EventManager::StopListening(EventManager::getEventName(mRelay->event), mRelay->listener);
}

void Listeners::Start() {
  // A listener added with On after this stays unregistered until the group is stopped and started
  // again.
  if (mStarted) return;
  for (Listening& listening : mListening) listening.Start();
  mStarted = true;
}

void Listeners::Stop() {
  if (!mStarted) return;
  mStarted = false;
  for (Listening& listening : mListening) listening.Stop();
}

}  // namespace GameEvents
