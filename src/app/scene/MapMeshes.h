#pragma once
// Turns the packaged map's polygons into what the scene draws and queries:
// one mesh sprite per place, the ribbon of its outline as a mesh sprite,
// its polygon collider, and its name label. Everything is made local to the
// place object's position, so a place grows about itself when it is
// highlighted and a puzzle piece fits its region wherever it is placed.

#include <memory>
#include <string>
#include <vector>

#include "content/MapData.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

namespace app {

class MapLabel;

// The polygons as one mesh, with `origin` (world units) moved to (0, 0).
std::shared_ptr<const engine::Sprite> MeshOfPolygons(const std::string& name, const std::vector<MapPolygon>& polygons,
                                                     engine::Vector2 origin);
// A closed ribbon `widthWorldUnits` wide along every polygon's outline, local
// to `origin`; a small polygon (an island) gets a thinner one, at most
// kOutlineShareOfSize of its smaller side, so that its fill still shows,
// but never thinner than `minimumWidthWorldUnits`.
inline constexpr float kOutlineShareOfSize = 0.08f;
float OutlineWidthFor(const MapPolygon& polygon, float widthWorldUnits, float minimumWidthWorldUnits = 0);
std::shared_ptr<const engine::Sprite> OutlineOfPolygons(const std::string& name,
                                                        const std::vector<MapPolygon>& polygons, engine::Vector2 origin,
                                                        float widthWorldUnits, float minimumWidthWorldUnits = 0);
// One collider path per polygon, local to `origin`.
void AddPolygonCollider(engine::GameObject& object, const std::vector<MapPolygon>& polygons, engine::Vector2 origin);
// The outer outline of a river's ribbon (left bank down, right bank back up).
MapPolygon RibbonOutline(const MapPolygon& ribbon);

// A child "Border" drawing the outline on `sortingLayer`.
engine::GameObject& AddOutline(engine::GameObject& place, std::shared_ptr<const engine::Sprite> outline,
                               engine::Color color, const std::string& sortingLayer, int sortingOrder);

struct MapLabelStyle {
  int fontSize;
  engine::Color color;
  bool bold = false;
  float fitWorldWidth = 0;       // see MapLabel
  engine::Vector2 screenOffset;  // canvas units from the label point
  int tier = 0;                  // see MapLabel::SetTier
};
// A child "Label" at `localAnchor` with its screen-space name (on its child "Text").
MapLabel& AddMapLabel(engine::GameObject& place, engine::Vector2 localAnchor, std::string text,
                      const MapLabelStyle& style);

}  // namespace app
