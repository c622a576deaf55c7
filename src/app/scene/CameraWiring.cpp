#include "app/scene/CameraWiring.h"

#include <algorithm>

#include "app/scene/GameScreenBuilder.h"
#include "camera/CameraFit.h"
#include "camera/PanAndZoomDetailed.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace app {

PanAndZoomDetailed* WirePanAndZoomCamera(engine::GameObject& camera, const engine::GameObject& mapBackground,
                                         const engine::GameObject& screens) {
  engine::SpriteRenderer* background = mapBackground.GetComponent<engine::SpriteRenderer>();
  if (!background) {
    engine::Log::Error("IndiaMapScene: the camera or the map picture is missing; the map cannot be panned");
    return nullptr;
  }
  auto& panAndZoom = camera.AddComponent<PanAndZoomDetailed>();
  panAndZoom.background = background;
  panAndZoom.frameWholeMap = true;
  // The screens' canvas scales with the window (a column at the side of a
  // wide one), so the covered part is worked out for the screen as it is:
  // on a phone the strips above and below the map; in a wide window the
  // column itself, when the window beside it shows the map larger.
  if (const engine::Canvas* canvas = screens.GetComponent<engine::Canvas>()) {
    const engine::Rect picture = background->bounds();
    panAndZoom.coveredScreen = [canvas, picture] {
      const float pixelsPerUnit = canvas->scaleFactor();
      const ScreenInsets strips{kGameScreenCoversTop * pixelsPerUnit, kGameScreenCoversBottom * pixelsPerUnit};
      const engine::Rect column = canvas->screenArea();
      const engine::Vector2 screen = canvas->screenSize();
      if (column.width >= screen.x) return strips;
      // The map beside the column, on its wider side.
      const bool rightIsWider = screen.x - column.xMax() >= column.xMin();
      const ScreenInsets beside{0, 0, rightIsWider ? column.xMax() : 0, rightIsWider ? 0 : screen.x - column.xMin()};
      const auto mapScale = [&](ScreenInsets covered) {
        const engine::Rect area = UncoveredScreenArea(screen, covered);
        return std::min(area.width / picture.width, area.height / picture.height);
      };
      return mapScale(beside) > mapScale(strips) ? beside : strips;
    };
  } else {
    engine::Log::Warning("IndiaMapScene: no screen canvas; the camera frames the map on the whole screen");
  }
  // `cam` stays empty: the first swipe or pinch takes the main camera, so
  // nothing is clamped before the player moves the map.
  const engine::Rect bounds = background->bounds();
  panAndZoom.useBounds = true;
  panAndZoom.boundMinX = bounds.xMin();
  panAndZoom.boundMaxX = bounds.xMax();
  panAndZoom.boundMinY = bounds.yMin();
  panAndZoom.boundMaxY = bounds.yMax();
  return &panAndZoom;
}

}  // namespace app
