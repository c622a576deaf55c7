/*
 * Runs the engine without drawing: rendering presents the kept file changes and counts the frame,
 * and input comes from calls instead of a device. Each pointer, wheel or pinch call queues a
 * closure, and PollInput replays them into Input in call order.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Input.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Vector2 screenSizePixels, float frameSeconds)
    : mScreenSize(screenSizePixels), mFrameSeconds(frameSeconds) {}

bool HeadlessBackend::Start(Engine& engine) {
  mAudio.SetClock(&engine.time());
  return true;
}

void HeadlessBackend::Render(Engine&) {
  AtomicFile::PresentKeptChanges();
  ++mRenderedFrames;
}

void HeadlessBackend::PollInput(Input& input) {
  // Taken out before replay, so an event queued while these run waits for the next poll and cannot
  // disturb the loop.
  auto queued = std::move(mQueuedInput);
  mQueuedInput.clear();
  for (auto& event : queued) event(input);
}

void HeadlessBackend::PressPointer(int id, Vector2 p) {
  // Captured by value, since the closure runs after this call has returned.
  mQueuedInput.push_back([=](Input& in) { in.PointerDown(id, p); });
}
void HeadlessBackend::MovePointer(int id, Vector2 p) {
  mQueuedInput.push_back([=](Input& in) { in.PointerMove(id, p); });
}
void HeadlessBackend::ReleasePointer(int id, Vector2 p) {
  mQueuedInput.push_back([=](Input& in) { in.PointerUp(id, p); });
}
void HeadlessBackend::CancelPointer(int id) {
  mQueuedInput.push_back([=](Input& in) { in.PointerCancel(id); });
}
void HeadlessBackend::ScrollWheel(float steps) {
  mQueuedInput.push_back([=](Input& in) { in.Scroll(steps); });
}
void HeadlessBackend::PinchBy(float delta) {
  mQueuedInput.push_back([=](Input& in) { in.Pinch(delta); });
}

}  // namespace engine
