#pragma once
// In a window wider than a phone the screens keep a phone-shaped column
// (Canvas::SetKeepReferenceShape); a dimmed screen's veil then covers that
// column only. These two veils cover the window beside the column while a
// dimmed screen is on it, so the whole map is dimmed and kept from touches
// as it is on a phone; they are gone when the column fills the window or
// the screen on it is not dimmed (the game screen).

#include <vector>

#include "engine/Component.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

namespace app {

class ColumnSideVeils : public engine::Component {
 public:
  // `column`: the screens' canvas; `dimmedScreens`: its screens that lay a
  // veil; `left`, `right`: the side veils, on a canvas of screen pixels.
  ColumnSideVeils(const engine::Canvas& column, std::vector<const engine::RectTransform*> dimmedScreens,
                  engine::RectTransform& left, engine::RectTransform& right);

 protected:
  // After the screens' slides have moved them this frame.
  void LateUpdate() override;

 private:
  bool DimmedScreenOnColumn() const;

  const engine::Canvas& mColumn;
  std::vector<const engine::RectTransform*> mDimmedScreens;
  engine::RectTransform& mLeft;
  engine::RectTransform& mRight;
};

// A canvas of screen pixels with the two side veils, just above `screens`
// (the screens' canvas), following its dimmed screens.
engine::GameObject& BuildColumnSideVeils(engine::Scene& scene, engine::GameObject& screens);

}  // namespace app
