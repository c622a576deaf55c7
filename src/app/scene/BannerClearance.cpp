/*
 * Shifts two lists of UI elements away from the banner after the frame's updates. Each pass works
 * out the clearance needed now, moves the elements by its difference from the clearance already
 * applied, and stores the new value for the next pass. A hidden banner needs zero clearance, so
 * the same arithmetic brings the elements back.
 */
#include "app/scene/BannerClearance.h"

#include <utility>

#include "app/scene/GameScreenBuilder.h"
#include "app/scene/PuzzleScreenBuilder.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

constexpr float kGap = 8;  // canvas units between the banner and what it would cover

void MoveBy(const std::vector<engine::RectTransform*>& rects, float dy) {
  if (dy == 0) return;
  for (engine::RectTransform* rect : rects) {
    const engine::Vector2 at = rect->anchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y + dy});
  }
}

}  // namespace

// The banner and the elements are referred to, not owned, so they must outlive this component.
BannerClearance::BannerClearance(const engine::GameObject& banner, std::vector<engine::RectTransform*> top,
                                 std::vector<engine::RectTransform*> bottom)
    : mBanner(banner), mTop(std::move(top)), mBottom(std::move(bottom)) {}

void BannerClearance::LateUpdate() {
  float top = 0, bottom = 0;
  if (mBanner.activeInHierarchy()) {
    if (const auto* rect = mBanner.GetComponent<engine::RectTransform>()) {
      const float height = rect->sizeDelta().y + kGap;
      // The banner counts as a top one only when even its lower anchor is on the top edge; one
      // anchored between the edges claims no space.
      if (rect->anchorMin().y >= 1.0f) top = height;
      if (rect->anchorMax().y <= 0.0f) bottom = height;
    }
  }
  // A top banner 100 high needs 108: the first pass moves by -108, later ones by 0, and hiding it
  // moves by +108.
  MoveBy(mTop, -(top - mTopApplied));
  MoveBy(mBottom, bottom - mBottomApplied);
  mTopApplied = top;
  mBottomApplied = bottom;
}

void AddBannerClearance(engine::Scene& scene, const engine::GameObject& banner, const GameScreenWidgets& game,
                        const PuzzleScreenWidgets& puzzle) {
  const auto rect = [](const engine::GameObject& object) { return object.GetComponent<engine::RectTransform>(); };
  std::vector<engine::RectTransform*> top(game.lives.begin(), game.lives.end());
  top.insert(top.end(), {game.timerPill, game.coinCounter, rect(*game.gemStonePanel), game.questionPanel,
                         rect(*game.scrambledText), puzzle.bestTimePill, puzzle.timerPill});
  std::vector<engine::RectTransform*> bottom{rect(game.answerBox->gameObject()), rect(*game.hint.object),
                                             rect(*game.answerReveal.object), rect(*puzzle.endGame.object)};
  scene.CreateGameObject("BannerClearance").AddComponent<BannerClearance>(banner, std::move(top), std::move(bottom));
}

}  // namespace app
