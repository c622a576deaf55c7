#include "puzzle/State.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

State::State() {
  mListeners.On<GameEvents::PuzzleGameStarted>(this, &State::PuzzleGameStartedListener)
      .On<GameEvents::PuzzleGameEnded>(this, &State::PuzzleGameEndedListener);
}

void State::OnEnable() { mListeners.Start(); }

void State::OnDisable() { mListeners.Stop(); }

void State::PuzzleGameStartedListener() { TurnColorToBlack(); }

void State::PuzzleGameEndedListener() {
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
