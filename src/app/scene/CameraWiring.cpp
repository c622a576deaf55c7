#include "app/scene/CameraWiring.h"

#include "app/scene/GameScreenBuilder.h"
#include "camera/PanAndZoomDetailed.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace app {

PanAndZoomDetailed* WirePanAndZoomCamera(engine::Scene& scene) {
  engine::GameObject* camera = scene.world().Find("Main Camera");
  engine::GameObject* picture = scene.world().Find("Map/Background");
  engine::SpriteRenderer* background = picture ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!camera || !background) {
    engine::Log::Error("IndiaMapScene: the camera or the map picture is missing; the map cannot be panned");
    return nullptr;
  }
  auto& panAndZoom = camera->AddComponent<PanAndZoomDetailed>();
  panAndZoom.background = background;
  panAndZoom.frameWholeMap = true;
  // The screens' canvas scales with the window (a column in a wide one),
  // so the covered strips are worked out for the screen as it is.
  engine::GameObject* canvasObject = scene.world().Find("Canvas");
  if (const engine::Canvas* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr) {
    panAndZoom.coveredScreen = [canvas] {
      const float pixelsPerUnit = canvas->scaleFactor();
      return ScreenInsets{kGameScreenCoversTop * pixelsPerUnit, kGameScreenCoversBottom * pixelsPerUnit};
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
