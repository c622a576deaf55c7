/*
 * Builds the drawable and touchable parts of a map place from its polygons. The mesh, outline and
 * collider functions subtract the same origin from the points, so the three line up only when a
 * caller passes one origin to all of them. Outline sprites are baked here first and then handed to
 * AddOutline, which hangs them on a child object. AddMapLabel assembles the canvas, the text and
 * the MapLabel component that later positions the text.
 */
#include "app/scene/MapMeshes.h"

#include <algorithm>

#include "app/scene/UiKit.h"
#include "camera/PanAndZoomDetailed.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/BoundsBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quiz/MapLabel.h"

namespace app {
namespace {

// Map names sit under the screens' UI.
constexpr int kLabelCanvasOrder = -10;

std::vector<engine::Vector2> LocalPoints(const std::vector<engine::Vector2>& points, engine::Vector2 origin) {
  std::vector<engine::Vector2> local;
  local.reserve(points.size());
  for (const engine::Vector2& p : points) local.push_back(p - origin);
  return local;
}

}  // namespace

std::shared_ptr<const engine::Sprite> MeshOfPolygons(const std::string& name, const std::vector<MapPolygon>& polygons,
                                                     engine::Vector2 origin) {
  std::vector<engine::Vector2> vertices;
  std::vector<int> triangles;
  for (const MapPolygon& polygon : polygons) {
    // Triangle indexes count from their own polygon's first point, so they are shifted by the
    // vertices already stored. After a polygon of 4 points, the next one's triangle 0, 1, 2
    // becomes 4, 5, 6.
    const int base = static_cast<int>(vertices.size());
    for (const engine::Vector2& p : polygon.points) vertices.push_back(p - origin);
    for (const int index : polygon.triangles) triangles.push_back(base + index);
  }
  return engine::Sprite::FromMesh(name, std::move(vertices), std::move(triangles));
}

// The width asked for is the upper limit, even over the minimum. With a width of 0.06, a polygon
// 0.5 by 2 units has a share of 0.04 and gets 0.04; a minimum of 0.05 raises that to 0.05, and a
// minimum of 0.1 still gives 0.06.
float OutlineWidthFor(const MapPolygon& polygon, float widthWorldUnits, float minimumWidthWorldUnits) {
  engine::BoundsBuilder box;
  for (const engine::Vector2& p : polygon.points) box.Add(p);
  const engine::Rect bounds = box.Build();
  const float share = kOutlineShareOfSize * std::min(bounds.width, bounds.height);
  return std::min(widthWorldUnits, std::max(share, minimumWidthWorldUnits));
}

std::shared_ptr<const engine::Sprite> OutlineOfPolygons(const std::string& name,
                                                        const std::vector<MapPolygon>& polygons, engine::Vector2 origin,
                                                        float widthWorldUnits, float minimumWidthWorldUnits) {
  std::vector<engine::Vector2> vertices;
  std::vector<int> triangles;
  for (const MapPolygon& polygon : polygons) {
    // The ribbon the engine's line renderer draws for a closed line, made
    // once here instead of every frame.
    engine::LineRenderer line;
    std::vector<engine::Vector3> positions;
    positions.reserve(polygon.points.size());
    for (const engine::Vector2& p : polygon.points) positions.emplace_back(p - origin);
    line.SetPositions(std::move(positions));
    // The width is chosen for each polygon on its own, so a mainland keeps its full border while
    // its islands get finer ones.
    line.SetWidth(OutlineWidthFor(polygon, widthWorldUnits, minimumWidthWorldUnits));
    line.SetLoop(true);
    const engine::LineRenderer::Ribbon ribbon = line.BuildRibbon();
    // Must be read before the insert below, as it is the index the ribbon's first vertex is about
    // to get.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), ribbon.vertices.begin(), ribbon.vertices.end());
    for (const int index : ribbon.triangles) triangles.push_back(base + index);
  }
  return engine::Sprite::FromMesh(name, std::move(vertices), std::move(triangles));
}

// Path i is polygon i, so a place made of several separate parts gets one collider with several
// paths.
void AddPolygonCollider(engine::GameObject& object, const std::vector<MapPolygon>& polygons, engine::Vector2 origin) {
  auto& collider = object.AddComponent<engine::PolygonCollider2D>();
  for (size_t i = 0; i < polygons.size(); ++i)
    collider.SetPath(static_cast<int>(i), LocalPoints(polygons[i].points, origin));
}

MapPolygon RibbonOutline(const MapPolygon& ribbon) {
  MapPolygon outline;
  const size_t count = ribbon.points.size();
  // The ribbon's points alternate between the banks, even indexes left and odd ones right, so
  // their number has to be even. Six points come out as 0, 2, 4, 5, 3, 1, a closed walk around the
  // river. The result has no triangles: it suits outlines and colliders, but MeshOfPolygons would
  // make an empty mesh of it.
  for (size_t i = 0; i < count; i += 2) outline.points.push_back(ribbon.points[i]);       // left bank, source to mouth
  for (size_t i = count; i >= 2; i -= 2) outline.points.push_back(ribbon.points[i - 1]);  // right bank, back
  return outline;
}

engine::GameObject& AddOutline(engine::GameObject& place, std::shared_ptr<const engine::Sprite> outline,
                               engine::Color color, const std::string& sortingLayer, int sortingOrder) {
  engine::GameObject& border = place.CreateChild("Border");
  // The layer is copied at this moment, so the place must have its own layer before its border is
  // added.
  border.SetLayer(place.layer());
  auto& renderer = border.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(std::move(outline));
  renderer.SetColor(color);
  renderer.SetSortingLayerName(sortingLayer);
  renderer.SetSortingOrder(sortingOrder);
  return border;
}

MapLabel& AddMapLabel(engine::GameObject& place, engine::Vector2 localAnchor, std::string text,
                      const MapLabelStyle& style) {
  engine::GameObject& label = place.CreateChild("Label");
  label.SetLayer(5);  // "UI"
  // Local to the place, so the point that the name follows moves along with the place object.
  label.transform().SetLocalPosition(localAnchor);
  auto& canvas = label.AddComponent<engine::Canvas>();
  // Sized for the screen as it is, by MapLabelLayout each frame.
  canvas.SetScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
  engine::Engine::Current().System<MapLabelLayout>().SetInterfaceLook({ui::kReferenceResolution, ui::palette::kBackdrop});
  // Worked out from the screen size at the time of the call, which gives the label a scale before
  // its first layout.
  canvas.SetConstantScaleFactor(
      MapLabel::PixelsPerCanvasUnit(engine::Engine::Current().screenSize(), ui::kReferenceResolution));
  canvas.SetSortingOrder(kLabelCanvasOrder);
  label.AddComponent<engine::RectTransform>();
  // Anchored at the canvas's bottom-left corner: the anchored position is
  // then the label point's screen position in canvas units.
  ui::UiRect rect = ui::UiRect::AtAnchor({0, 0}, {}, {420, 64});
  ui::TextStyle textStyle{style.fontSize, style.color, engine::TextAnchor::MiddleCenter, style.bold};
  engine::GameObject& textObject = ui::CreateLabel(label, "Text", rect, std::move(text), textStyle);
  auto& name = *textObject.GetComponent<engine::Text>();
  // Lets a name longer than the 420-unit box run past its sides on one line instead of wrapping.
  name.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  // The component is built on the Text, so the text child has to exist first. MapLabel::Place
  // looks for the canvas on this label object and for the rect on the text's object; without
  // either it does nothing.
  auto& mapLabel = label.AddComponent<MapLabel>(name);
  mapLabel.SetFitWorldWidth(style.fitWorldWidth);
  mapLabel.SetClosestZoom(PanAndZoomDetailed::kMinOrthoSize);
  mapLabel.SetScreenOffset(style.screenOffset);
  mapLabel.SetTier(style.tier);
  return mapLabel;
}

}  // namespace app
