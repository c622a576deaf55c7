#include "app/scene/MapBuilder.h"

#include <algorithm>
#include <vector>

#include "app/scene/MapColouring.h"
#include "app/scene/MapMeshes.h"
#include "app/scene/SceneLayers.h"
#include "app/scene/UiKit.h"
#include "camera/PanAndZoomDetailed.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/BoundsBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "quiz/TouchHalo.h"
#include "shell/GameController.h"

namespace app {
namespace {

constexpr float kStateBorderWidth = 0.045f;  // world units: about 2 pixels with the whole country in view
constexpr float kParkBorderWidth = 0.03f;
constexpr float kMarkerPinHeight = 1.3f;    // world units
constexpr float kMarkerTouchRadius = 0.6f;  // world units: the pin's head and its tip
// Names of small places wait for a closer view; rivers and parks are narrow,
// so they count a fixed width rather than their outline's.
constexpr float kRiverLabelWidth = 4.5f;
constexpr float kRiverHighlightBandMinWidth = 0.12f;  // world units on each bank
constexpr float kParkLabelWidth = 3.0f;
// The names of the rivers and parks a question shows go before the states'.
constexpr int kOverlayLabelTier = 1;

// Where a state's name goes and how much room it has there, world units:
// of a few lines just above and below the label point, the widest stretch
// of the state under the point, the name centred on it; a name that fits
// that stretch stays inside its state (a name that would run over a
// neighbour's border waits for a closer view). A label point outside the
// outline keeps its place and the state's full width.
struct NameRoom {
  engine::Vector2 centre;
  float width = 0;
};

constexpr float kNameLineStep = 0.25f;  // world units between the lines tried
constexpr int kNameLinesEachWay = 4;

// The stretch of the state along the line y = at.y that holds at.x.
NameRoom StretchThrough(const MapRegion& region, engine::Vector2 at) {
  std::vector<float> crossings;  // x where the outline crosses the name's line
  for (const MapPolygon& polygon : region.polygons) {
    const std::vector<engine::Vector2>& p = polygon.points;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      if ((p[i].y > at.y) == (p[j].y > at.y)) continue;
      crossings.push_back(p[j].x + (at.y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y));
    }
  }
  std::sort(crossings.begin(), crossings.end());
  for (size_t i = 0; i + 1 < crossings.size(); i += 2)
    if (crossings[i] <= at.x && at.x <= crossings[i + 1])
      return {{(crossings[i] + crossings[i + 1]) / 2, at.y}, crossings[i + 1] - crossings[i]};
  return {at, 0};
}

NameRoom StateNameRoom(const MapRegion& region, float fullWidth) {
  NameRoom best{region.labelAnchor, 0};
  for (int k = 0; k <= 2 * kNameLinesEachWay; ++k) {
    // 0, +1, -1, +2, ...: the label point's own line wins a tie.
    const int step = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
    const NameRoom room = StretchThrough(region, region.labelAnchor + engine::Vector2{0, step * kNameLineStep});
    if (room.width > best.width) best = room;
  }
  if (best.width <= 0) return {region.labelAnchor, fullWidth};
  return best;
}

// A state made only of islands too small to show their soft fill and a
// border at the whole-country view (Lakshadweep, the Andaman and Nicobar
// Islands): it gets a deeper shade of its colour and a border of a darker
// shade of the same colour, so its islands read as coloured land rather
// than as specks of border ink.
constexpr float kIslandLargestSide = 1.2f;  // world units
constexpr float kIslandFillDepth = 0.35f;   // share of the border ink mixed into the fill
constexpr float kIslandBorderDepth = 0.7f;
// The islands' border, in their own colour, keeps half the usual width so
// that islands smaller than a pixel still show as coloured dots.
constexpr float kIslandBorderWidth = 0.0225f;  // world units

bool IsScatteredIslands(const MapRegion& region) {
  if (region.polygons.size() < 2) return false;
  for (const MapPolygon& polygon : region.polygons) {
    engine::BoundsBuilder box;
    for (const engine::Vector2& p : polygon.points) box.Add(p);
    const engine::Rect bounds = box.Build();
    if (std::max(bounds.width, bounds.height) >= kIslandLargestSide) return false;
  }
  return true;
}

engine::Color Deepened(engine::Color fill, float depth) {
  const engine::Color ink = ui::palette::kBorder;
  return {engine::Lerp(fill.r, ink.r, depth), engine::Lerp(fill.g, ink.g, depth), engine::Lerp(fill.b, ink.b, depth),
          fill.a};
}

// A fingertip's target at the closest zoom the player can reach, world units.
constexpr float kTouchTargetSide = TouchHalo::TargetWorldUnits(PanAndZoomDetailed::kMinOrthoSize);

// The thinner side of the largest piece of a place, world units: what a
// finger has to land on.
float NarrowestSide(const std::vector<MapPolygon>& polygons) {
  float widest = 0;
  for (const MapPolygon& polygon : polygons) {
    engine::BoundsBuilder box;
    for (const engine::Vector2& p : polygon.points) box.Add(p);
    const engine::Rect bounds = box.Build();
    widest = std::max(widest, std::min(bounds.width, bounds.height));
  }
  return widest;
}

// Parks and rivers lie over the states, not beside other places a question
// of their kind offers, so their halos can be twice as generous: parks that
// share a border (Bandipur and Mudumalai, Nameri and Pakke) then still leave
// each a finger's square on its far side, where it is the nearer park.
constexpr float kOverlayHaloScale = 2;

// Gives a place too small for a fingertip at the closest zoom its touch halo.
void AddTouchHaloIfSmall(engine::GameObject& place, float narrowestSide, float haloScale = 1) {
  const float reach = TouchHalo::ReachFor(narrowestSide, kTouchTargetSide);
  if (reach > 0) place.AddComponent<TouchHalo>().SetReach(reach * haloScale);
}

engine::SpriteRenderer& AddMeshRenderer(engine::GameObject& object, std::shared_ptr<const engine::Sprite> sprite,
                                        engine::Color color, const char* sortingLayer) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(std::move(sprite));
  renderer.SetColor(color);
  renderer.SetSortingLayerName(sortingLayer);
  return renderer;
}

engine::GameObject& CreatePlace(engine::GameObject& layer, const std::string& name, const std::string& tag,
                                int physicsLayer, engine::Vector2 position) {
  engine::GameObject& place = layer.CreateChild(name);
  place.SetTag(tag);
  place.SetLayer(physicsLayer);
  place.transform().SetLocalPosition(position);
  return place;
}

engine::GameObject& CreateLayer(engine::GameObject& root, const std::string& name, bool shown) {
  engine::GameObject& layer = root.CreateChild(name);
  layer.SetActive(shown);
  return layer;
}

void BuildBackground(engine::GameObject& background, const MapData& map) {
  const engine::Rect r = map.background;
  AddMeshRenderer(
      background,
      engine::Sprite::FromMesh("Background",
                               {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}},
                               {0, 1, 2, 0, 2, 3}),
      ui::palette::kSea, sorting::kBackground);
  // The land under the regions: what a region shows through when the
  // puzzle makes it transparent to mark the place under the finger.
  std::vector<MapPolygon> land;
  for (const MapRegion& region : map.regions) land.insert(land.end(), region.polygons.begin(), region.polygons.end());
  engine::GameObject& landObject = background.CreateChild("Land");
  AddMeshRenderer(landObject, MeshOfPolygons("Land", land, {}), ui::palette::kLand, sorting::kBackground)
      .SetSortingOrder(1);
}

void BuildStates(engine::GameObject& layer, const MapData& map) {
  const std::vector<engine::Color> fills = StateFillColours(map);
  for (size_t i = 0; i < map.regions.size(); ++i) {
    const MapRegion& region = map.regions[i];
    engine::GameObject& place = CreatePlace(layer, region.name, region.tag, physics::kStates, region.pivot);
    AddMeshRenderer(place, MeshOfPolygons(region.name, region.polygons, region.pivot), fills[i], sorting::kStates);
    AddPolygonCollider(place, region.polygons, region.pivot);
    AddTouchHaloIfSmall(place, NarrowestSide(region.polygons));
    const bool islands = IsScatteredIslands(region);
    const engine::Color border = islands ? Deepened(fills[i], kIslandBorderDepth) : ui::palette::kBorder;
    AddOutline(place,
               OutlineOfPolygons(region.name + " border", region.polygons, region.pivot, kStateBorderWidth,
                                 islands ? kIslandBorderWidth : 0),
               border, sorting::kBorders, 0);
    engine::BoundsBuilder box;
    for (const MapPolygon& polygon : region.polygons)
      for (const engine::Vector2& p : polygon.points) box.Add(p);
    const NameRoom room = StateNameRoom(region, box.Build().width);
    AddMapLabel(place, room.centre - region.pivot, ui::Tr(region.name),
                {ui::type::kMapLabel, ui::palette::kLabelState, true, room.width, {}});
  }
}

void BuildRivers(engine::GameObject& layer, const MapData& map) {
  for (const MapRiver& river : map.rivers) {
    engine::BoundsBuilder box;
    for (const engine::Vector2& p : river.course) box.Add(p);
    const engine::Vector2 centre = box.Build().center();
    engine::GameObject& place = CreatePlace(layer, river.name, river.tag, physics::kRivers, centre);
    AddMeshRenderer(place, MeshOfPolygons(river.name, {river.ribbon}, centre), ui::palette::kRiver, sorting::kRivers);
    AddPolygonCollider(place, {RibbonOutline(river.ribbon)}, centre);
    AddTouchHaloIfSmall(place, river.width, kOverlayHaloScale);
    // Shown while the river is held: a band along both banks, so that the
    // river widens where it runs instead of growing about its centre.
    engine::GameObject& band =
        AddOutline(place,
                   OutlineOfPolygons(river.name + " highlight", {RibbonOutline(river.ribbon)}, centre,
                                     std::max(river.width, kRiverHighlightBandMinWidth), kRiverHighlightBandMinWidth),
                   GameController::kRiverHighlightColor, sorting::kHighlighted, -1);
    band.SetName(GameController::kHighlightBandName);
    band.SetActive(false);
    AddMapLabel(
        place, river.labelAnchor - centre, ui::Tr(river.name),
        {ui::type::kMapLabelSmall, ui::palette::kLabelRiver, true, kRiverLabelWidth, {0, 16}, kOverlayLabelTier});
  }
}

// Parks drawn closer than this leave no finger's square to each at the
// closest zoom (Bandipur and Mudumalai share a border): as a map does with
// symbols that would overlap, such parks are drawn pushed apart along the
// line between them, each by half of what is missing, until the square
// around each (its corners half a diagonal out) lies on its side of the
// line halfway to every neighbour. World units.
constexpr float kParkSpacing = 1.45f * kTouchTargetSide;
constexpr int kParkSpacingRounds = 64;

std::vector<engine::Vector2> SpacedParkPositions(const std::vector<MapNationalPark>& parks) {
  std::vector<engine::Vector2> at;
  for (const MapNationalPark& park : parks) at.push_back(park.pivot);
  for (int round = 0; round < kParkSpacingRounds; ++round) {
    bool moved = false;
    for (size_t i = 0; i < at.size(); ++i)
      for (size_t j = i + 1; j < at.size(); ++j) {
        const engine::Vector2 apart = at[j] - at[i];
        const float distance = apart.Magnitude();
        if (distance >= kParkSpacing) continue;
        const engine::Vector2 along = distance > 0 ? apart / distance : engine::Vector2{1, 0};
        const engine::Vector2 half = along * ((kParkSpacing - distance) / 2);
        at[i] -= half;
        at[j] += half;
        moved = true;
      }
    if (!moved) break;
  }
  return at;
}

void BuildNationalParks(engine::GameObject& layer, const MapData& map) {
  const std::vector<engine::Vector2> positions = SpacedParkPositions(map.parks);
  for (size_t i = 0; i < map.parks.size(); ++i) {
    const MapNationalPark& park = map.parks[i];
    // The shape and the name follow the park's object wherever it is drawn.
    engine::GameObject& place = CreatePlace(layer, park.name, park.tag, physics::kNationalParks, positions[i]);
    AddMeshRenderer(place, MeshOfPolygons(park.name, {park.area}, park.pivot), ui::palette::kPark,
                    sorting::kNationalParks);
    AddPolygonCollider(place, {park.area}, park.pivot);
    AddTouchHaloIfSmall(place, NarrowestSide({park.area}), kOverlayHaloScale);
    AddOutline(place, OutlineOfPolygons(park.name + " border", {park.area}, park.pivot, kParkBorderWidth),
               ui::palette::kParkEdge, sorting::kNationalParks, 1);
    AddMapLabel(
        place, park.labelAnchor - park.pivot, ui::Tr(park.name),
        {ui::type::kMapLabelSmall, ui::palette::kLabelPark, true, kParkLabelWidth, {0, -22}, kOverlayLabelTier});
  }
}

// The pool's resting markers: a pin (or peak) picture whose tip is the place,
// a touch circle around its head, and the name under (or over) it.
void BuildMarkers(engine::GameObject& layer, const MapMarkerPool& pool) {
  const bool peaks = pool.tag == tags::kPeak;
  const char* picture = peaks ? "UI/PeakMarker" : "UI/MapMarker";
  // The pin's tip is at (48, 120) of 96x128 pixels, the summit at (48, 14) of 96x96.
  const engine::Vector2 pivot = peaks ? engine::Vector2{0.5f, 82.0f / 96.0f} : engine::Vector2{0.5f, 0.0625f};
  const float pictureHeightPixels = peaks ? 96.0f : 128.0f;
  const float headOffset = peaks ? -0.3f : 0.4f;  // world units from the place towards the picture's middle
  for (const MapMarker& marker : pool.markers) {
    engine::GameObject& place = CreatePlace(layer, marker.name, pool.tag, physics::kMarkers, marker.position);
    auto& renderer = place.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(ui::Picture(picture, pictureHeightPixels / kMarkerPinHeight, pivot));
    renderer.SetSortingLayerName(sorting::kMarkers);
    auto& touch = place.AddComponent<engine::CircleCollider2D>();
    touch.SetRadius(kMarkerTouchRadius);
    touch.SetOffset({0, headOffset});
    AddMapLabel(place, {}, ui::Tr(marker.name),
                {ui::type::kMapLabel, ui::palette::kLabelMarker, true, 0, {0, peaks ? 18.0f : -18.0f}});
  }
}

}  // namespace

std::vector<engine::Color> StateFillColours(const MapData& map) {
  std::vector<engine::Color> fills;
  for (const int colour : ColourRegions(map.regions, ui::palette::kStateFillCount))
    fills.push_back(ui::palette::kStateFills[colour]);
  for (size_t i = 0; i < map.regions.size(); ++i)
    if (IsScatteredIslands(map.regions[i])) fills[i] = Deepened(fills[i], kIslandFillDepth);
  return fills;
}

MapObjects BuildMap(engine::Scene& scene, const MapData& map) {
  MapObjects objects;
  objects.root = &scene.CreateGameObject("Map");
  objects.background = &objects.root->CreateChild("Background");
  BuildBackground(*objects.background, map);
  objects.states = &CreateLayer(*objects.root, "mStates", true);
  BuildStates(*objects.states, map);
  objects.rivers = &CreateLayer(*objects.root, "mRivers", false);
  BuildRivers(*objects.rivers, map);
  objects.nationalParks = &CreateLayer(*objects.root, "mNationalParks", false);
  BuildNationalParks(*objects.nationalParks, map);
  for (const MapMarkerPool& pool : map.markerPools) {
    const bool peaks = pool.tag == tags::kPeak;
    engine::GameObject& layer = CreateLayer(*objects.root, pool.layer, false);
    BuildMarkers(layer, pool);
    (peaks ? objects.mountains : objects.cities) = &layer;
  }
  return objects;
}

}  // namespace app
