#include "puzzle/State.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

using Event = EventManager::_events;

State::State()
    : mPuzzleGameStartedListener(this, &State::PuzzleGameStartedListener),
      mPuzzleGameEndedListener(this, &State::PuzzleGameEndedListener) {}

void State::OnEnable() {
  EventManager::StartListening(EventManager::getEventName(Event::PUZZLE_GAME_STARTED), mPuzzleGameStartedListener);
  EventManager::StartListening(EventManager::getEventName(Event::PUZZLE_GAME_ENDED), mPuzzleGameEndedListener);
}

void State::OnDisable() {
  if (!EventManager::exists()) return;
  EventManager::StopListening(EventManager::getEventName(Event::PUZZLE_GAME_STARTED), mPuzzleGameStartedListener);
  EventManager::StopListening(EventManager::getEventName(Event::PUZZLE_GAME_ENDED), mPuzzleGameEndedListener);
}

void State::PuzzleGameStartedListener(EventManager::EventParam*) { TurnColorToBlack(); }

void State::PuzzleGameEndedListener(EventManager::EventParam*) {
  ResetColor();
  ResetSortingLayer();
}

void State::TurnColorToBlack() {
  auto* renderer = gameObject().GetComponent<engine::Renderer>();
  if (!renderer) return;
  // A second start without an end in between keeps the first colour.
  if (!mIsBlack) mColorBeforePuzzle = renderer->color();
  mIsBlack = true;
  renderer->SetColor(kPuzzleColor);
}

void State::ResetColor() {
  auto* renderer = gameObject().GetComponent<engine::Renderer>();
  // A region that never turned black keeps the colour it has.
  if (!renderer || !mIsBlack) return;
  renderer->SetColor(mColorBeforePuzzle);
  mIsBlack = false;
}

void State::ResetSortingLayer() {
  if (auto* renderer = gameObject().GetComponent<engine::Renderer>())
    renderer->SetSortingLayerName(kStatesSortingLayer);
}
