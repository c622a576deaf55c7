#include "app/scene/BannerClearance.h"

#include <utility>

#include "app/scene/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

constexpr const char* kWho = "BannerClearance";
constexpr float kGap = 8;  // canvas units between the banner and what it would cover

void MoveBy(const std::vector<engine::RectTransform*>& rects, float dy) {
  if (dy == 0) return;
  for (engine::RectTransform* rect : rects) {
    const engine::Vector2 at = rect->anchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y + dy});
  }
}

}  // namespace

BannerClearance::BannerClearance(const engine::GameObject& banner, std::vector<engine::RectTransform*> top,
                                 std::vector<engine::RectTransform*> bottom)
    : mBanner(banner), mTop(std::move(top)), mBottom(std::move(bottom)) {}

void BannerClearance::LateUpdate() {
  float top = 0, bottom = 0;
  if (mBanner.activeInHierarchy()) {
    if (const auto* rect = mBanner.GetComponent<engine::RectTransform>()) {
      const float height = rect->sizeDelta().y + kGap;
      if (rect->anchorMin().y >= 1.0f) top = height;
      if (rect->anchorMax().y <= 0.0f) bottom = height;
    }
  }
  MoveBy(mTop, -(top - mTopApplied));
  MoveBy(mBottom, bottom - mBottomApplied);
  mTopApplied = top;
  mBottomApplied = bottom;
}

void AddBannerClearance(engine::Scene& scene) {
  engine::GameObject* banner = FindInScene(scene, "HouseAdCanvas/HouseAdBanner", kWho);
  if (!banner) return;
  std::vector<engine::RectTransform*> top;
  for (const char* path : {"Canvas/GameUIPanel/Life1", "Canvas/GameUIPanel/Life2", "Canvas/GameUIPanel/Life3",
                           "Canvas/GameUIPanel/TimerPill", "Canvas/GameUIPanel/CoinCounter",
                           "Canvas/GameUIPanel/GemStonePanel", "Canvas/GameUIPanel/QuestionPanel",
                           "Canvas/GameUIPanel/CanvasScrambledText", "Canvas/PuzzlePanel/BestTimePill",
                           "Canvas/PuzzlePanel/TimerPill"})
    if (auto* rect = GetInScene<engine::RectTransform>(scene, path, kWho)) top.push_back(rect);
  std::vector<engine::RectTransform*> bottom;
  for (const char* path : {"Canvas/GameUIPanel/TopAnswerParchment", "Canvas/GameUIPanel/HintButton",
                           "Canvas/GameUIPanel/AnswerAdButton", "Canvas/PuzzlePanel/EndGameButton"})
    if (auto* rect = GetInScene<engine::RectTransform>(scene, path, kWho)) bottom.push_back(rect);
  scene.CreateGameObject("BannerClearance").AddComponent<BannerClearance>(*banner, std::move(top), std::move(bottom));
}

}  // namespace app
