#pragma once
// Keeps the game's own read-outs and controls clear of the banner ad. While
// the banner shows along the top edge, the top elements it watches over move
// down by the banner's height; along the bottom edge, the bottom elements
// move up; when it goes, they return. It moves them by the difference only,
// so a tween or the controller may move the same elements meanwhile.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

namespace app {

class BannerClearance : public engine::Component {
 public:
  BannerClearance(const engine::GameObject& banner, std::vector<engine::RectTransform*> top,
                  std::vector<engine::RectTransform*> bottom);

  // Canvas units the banner takes at the top and at the bottom edge now.
  float topClearance() const { return mTopApplied; }
  float bottomClearance() const { return mBottomApplied; }

 protected:
  void LateUpdate() override;

 private:
  const engine::GameObject& mBanner;
  std::vector<engine::RectTransform*> mTop;
  std::vector<engine::RectTransform*> mBottom;
  float mTopApplied = 0;
  float mBottomApplied = 0;
};

struct GameScreenWidgets;
struct PuzzleScreenWidgets;

// Adds the clearance to the scene: the quiz's and the puzzle's top bars
// and cards, watched against the house banner "HouseAdBanner".
void AddBannerClearance(engine::Scene& scene, const engine::GameObject& banner, const GameScreenWidgets& game,
                        const PuzzleScreenWidgets& puzzle);

}  // namespace app
