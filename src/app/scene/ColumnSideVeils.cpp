/*
 * Darkens the parts of the window on either side of the screens' column while a dimmed screen lies
 * on that column. The builder creates two hidden veils on a canvas of their own and collects the
 * dimmed screens once; the component then decides after each frame's updates whether the veils
 * show, and fits them to the column's current edges. It has to run after the screens are built,
 * because it finds them among the canvas's children.
 */
#include "app/scene/ColumnSideVeils.h"

#include "app/scene/UiKit.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

// A veil on the pixel canvas, placed by its bottom-left corner.
engine::RectTransform& AddVeil(engine::GameObject& canvas, const char* name) {
  engine::GameObject& veil = canvas.CreateChild(name);
  auto& rect = veil.AddComponent<engine::RectTransform>();
  // With anchors and pivot all at the bottom-left corner, the position is an offset from the
  // canvas's corner and the size delta is the veil's full size, which Place relies on.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPivot({0, 0});
  ui::AddImage(veil, nullptr, ui::palette::kBackdrop, true);
  veil.SetActive(false);
  return rect;
}

void Place(engine::RectTransform& veil, float x, float width, float height) {
  veil.SetAnchoredPosition({x, 0});
  veil.SetSizeDelta({width, height});
}

}  // namespace

ColumnSideVeils::ColumnSideVeils(const engine::Canvas& column, std::vector<const engine::RectTransform*> dimmedScreens,
                                 engine::RectTransform& left, engine::RectTransform& right)
    : mColumn(column), mDimmedScreens(std::move(dimmedScreens)), mLeft(left), mRight(right) {}

bool ColumnSideVeils::DimmedScreenOnColumn() const {
  // An active screen may still be sliding or resting off the column, so it has to cover the
  // column's middle. For a column from 600 to 1000 the middle is 800, and a screen moved to
  // 1000..1400 does not count.
  const float middle = mColumn.screenArea().center().x;
  for (const engine::RectTransform* screen : mDimmedScreens) {
    const engine::Rect placed = screen->screenRect();
    if (screen->gameObject().activeInHierarchy() && placed.xMin() <= middle && middle <= placed.xMax()) return true;
  }
  return false;
}

void ColumnSideVeils::LateUpdate() {
  const engine::Rect column = mColumn.screenArea();
  const engine::Vector2 screen = engine::Engine::Current().screenSize();
  const bool shown = column.width < screen.x && DimmedScreenOnColumn();
  mLeft.gameObject().SetActive(shown);
  mRight.gameObject().SetActive(shown);
  if (!shown) return;
  // In a 1600 by 900 window with the column from 600 to 1000, the left veil starts at 0 and the
  // right one at 1000, each 600 wide and 900 high.
  Place(mLeft, 0, column.xMin(), screen.y);
  Place(mRight, column.xMax(), screen.x - column.xMax(), screen.y);
}

engine::GameObject& BuildColumnSideVeils(engine::Scene& scene, engine::GameObject& screens) {
  engine::GameObject& object = scene.CreateGameObject("ColumnSideVeils");
  object.SetLayer(5);  // "UI"
  auto& pixels = object.AddComponent<engine::Canvas>();  // one unit a pixel
  pixels.SetSortingOrder(screens.GetComponent<engine::Canvas>()->sortingOrder());
  object.AddComponent<engine::RectTransform>();
  engine::RectTransform& left = AddVeil(object, "LeftVeil");
  engine::RectTransform& right = AddVeil(object, "RightVeil");

  // A dimmed screen is one whose own picture is the veil (ui::CreateScreen).
  std::vector<const engine::RectTransform*> dimmed;
  // Only direct children are looked at, and only now: a screen added or recoloured later is not
  // followed.
  for (const auto& child : screens.children()) {
    const auto* picture = child->GetComponent<engine::Image>();
    const auto* rect = child->GetComponent<engine::RectTransform>();
    if (picture && rect && picture->color() == ui::palette::kBackdrop) dimmed.push_back(rect);
  }
  object.AddComponent<ColumnSideVeils>(*screens.GetComponent<engine::Canvas>(), std::move(dimmed), left, right);
  return object;
}

}  // namespace app
