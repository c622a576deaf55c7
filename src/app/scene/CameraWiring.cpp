#include "app/scene/CameraWiring.h"

#include "camera/PanAndZoomDetailed.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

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
  // `cam` stays empty: the first swipe or pinch takes the main camera, so
  // the start-up fit (which on a portrait screen shows sea above and below
  // the picture) is not clamped before the player moves the map.
  const engine::Rect bounds = background->bounds();
  panAndZoom.useBounds = true;
  panAndZoom.boundMinX = bounds.xMin();
  panAndZoom.boundMaxX = bounds.xMax();
  panAndZoom.boundMinY = bounds.yMin();
  panAndZoom.boundMaxY = bounds.yMax();
  return &panAndZoom;
}

}  // namespace app
