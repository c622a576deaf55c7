/*
 * Fills a given scene in one pass of Build: the sorting layers, the camera, the map's objects from
 * the background up to the markers, and last the canvas. Map objects take their coordinates from
 * the map data, while the UI is laid out by fixed numbers measured from the edges of a 1080 by
 * 1920 canvas. The helpers keep no state of their own; they turn polygons into one mesh and spare
 * the UI code its repeated set-up. The layer list is set through SortingLayers::Current() and not
 * on the scene, and the names given to the renderers must match it.
 */
#pragma once
// A stand-in for the game screen, built straight from the packaged map for
// the desktop backend's picture test and the render benchmark: the map
// picture, the state regions as mesh sprites in soft colours with their
// outlines, national parks, rivers as ribbons, city and peak markers, and
// a game-screen-like UI of panels, buttons and texts over it. The camera
// shows the default view: the whole map height.

#include <memory>
#include <string>
#include <vector>

#include "content/MapData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace india_map_test_scene {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

inline const Color kSea = Color::FromBytes(170, 211, 223);
inline const Color kStateBorder = Color::FromBytes(90, 90, 110);
inline const Color kRiver = Color::FromBytes(60, 130, 210);
// The fourth byte is the opacity: 200 of 255 is about 78 percent, so the state under a park shows
// through.
inline const Color kPark = Color::FromBytes(90, 170, 90, 200);
// Given out in the order of the regions and reused from the start once they run out.
inline const Color kStateColours[] = {Color::FromBytes(246, 214, 170), Color::FromBytes(214, 232, 180),
                                      Color::FromBytes(238, 200, 210), Color::FromBytes(200, 215, 240),
                                      Color::FromBytes(250, 236, 170), Color::FromBytes(220, 205, 235)};

// Joins all polygons of a region into a single mesh, so that a region with islands still needs
// only one sprite.
inline std::shared_ptr<const engine::Sprite> MeshOf(const std::string& name,
                                                    const std::vector<MapPolygon>& polygons, Vector2 origin) {
  std::vector<Vector2> vertices;
  std::vector<int> triangles;
  for (const MapPolygon& polygon : polygons) {
    // Each polygon numbers its points from 0, so its indices are shifted by the points already
    // stored. After a polygon of 4 points, the triangle 0, 1, 2 of the next becomes 4, 5, 6. The
    // base must be read before this polygon's points are added.
    const int base = static_cast<int>(vertices.size());
    // The object will stand at the origin given here, so it is taken off each point. With origin
    // (10, 20) the point (12, 21) is stored as (2, 1) and lands on (12, 21) again; left in, the
    // offset would count twice.
    for (const Vector2& p : polygon.points) vertices.push_back(p - origin);
    for (const int index : polygon.triangles) triangles.push_back(base + index);
  }
  return engine::Sprite::FromMesh(name, std::move(vertices), std::move(triangles));
}

// Uses one point as both anchors and as the pivot, so the rectangle never stretches and the size
// is its real size. The position is then the distance from that edge or corner: at anchor (1, 1),
// (-40, -320) means 40 in from the right and 320 down from the top. It adds the component itself,
// so call it once per object.
inline engine::RectTransform& UiRect(engine::GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// The anchor places only the box; the text is centred inside it whichever corner the box hangs
// from.
inline engine::Text& UiText(engine::GameObject& parent, const std::string& name, const std::string& content,
                            Vector2 anchor, Vector2 position, Vector2 size, int fontSize, Color color) {
  auto& object = parent.CreateChild(name);
  UiRect(object, anchor, position, size);
  auto& text = object.AddComponent<engine::Text>();
  text.SetText(content);
  text.SetFontName("NotoSans-Bold");
  text.SetFontSize(fontSize);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetColor(color);
  return text;
}

// The texture's path doubles as the sprite's name, and one border width serves all four sides.
// Images drawn as sliced pass a width above zero, the plain icons pass 0.
inline std::shared_ptr<const engine::Sprite> UiSprite(const char* texture, Vector2 sizePixels, float border) {
  return engine::Sprite::FromTexture(texture, texture, sizePixels, {0.5f, 0.5f}, 100,
                                     {border, border, border, border});
}

// The background's height must not be zero, as the picture's scale is divided by it.
inline void Build(engine::Scene& scene, const MapData& map) {
  // Listed from back to front, so rivers run over the parks and markers stand over both.
  engine::SortingLayers::Current().SetLayers(
      {"Background", "States", "National Parks", "Rivers", "Markers", "Puzzle_Pieces", "Highlighted"});

  auto& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  cameraObject.transform().SetPosition(Vector3{map.background.center().x, map.background.center().y, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(map.maxCameraSize);
  camera.SetBackgroundColor(kSea);

  auto& background = scene.CreateGameObject("Background").AddComponent<engine::SpriteRenderer>();
  // The scale makes the picture exactly as tall as the map's background: a height of 32 gives 1792
  // / 32 = 56 pixels per unit. The width follows from the picture, here 1738 / 56, about 31 units.
  background.SetSprite(engine::Sprite::FromTexture("Background", "map/india_map.png", {1738, 1792}, {0.5f, 0.5f},
                                                   1792 / map.background.height));
  background.SetSortingLayerName("Background");

  auto& states = scene.CreateGameObject("mStates");
  int colour = 0;
  for (const MapRegion& region : map.regions) {
    auto& object = states.CreateChild(region.name);
    object.SetTag(region.tag);
    object.transform().SetPosition(Vector3{region.pivot.x, region.pivot.y, 0});
    auto& fill = object.AddComponent<engine::SpriteRenderer>();
    fill.SetSprite(MeshOf(region.name, region.polygons, region.pivot));
    // Steps through the six colours and wraps: regions 0 to 5 take one each, and region 6 starts
    // over with the first.
    fill.SetColor(kStateColours[colour++ % std::size(kStateColours)]);
    fill.SetSortingLayerName("States");
    for (const MapPolygon& polygon : region.polygons) {
      // One line for each polygon, because a single line through all of them would draw strokes
      // between separate islands.
      auto& outline = object.CreateChild("Border").AddComponent<engine::LineRenderer>();
      std::vector<Vector3> points(polygon.points.begin(), polygon.points.end());
      outline.SetPositions(std::move(points));
      // Joins the last point to the first, so the polygon need not repeat its starting point.
      outline.SetLoop(true);
      outline.SetWidth(0.06f);
      outline.SetColor(kStateBorder);
      outline.SetSortingLayerName("States");
      // Lifts the borders above the fills within their shared layer; otherwise a neighbour's fill
      // could cover part of a border.
      outline.SetSortingOrder(1);
    }
  }

  auto& parks = scene.CreateGameObject("mNationalParks");
  for (const MapNationalPark& park : map.parks) {
    auto& object = parks.CreateChild(park.name);
    object.SetTag(park.tag);
    object.transform().SetPosition(Vector3{park.pivot.x, park.pivot.y, 0});
    auto& fill = object.AddComponent<engine::SpriteRenderer>();
    // A park has a single area, wrapped in a list of one to suit the mesh helper.
    fill.SetSprite(MeshOf(park.name, {park.area}, park.pivot));
    fill.SetColor(kPark);
    fill.SetSortingLayerName("National Parks");
  }

  auto& rivers = scene.CreateGameObject("mRivers");
  for (const MapRiver& river : map.rivers) {
    auto& object = rivers.CreateChild(river.name);
    object.SetTag(river.tag);
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.SetPositions(std::vector<Vector3>(river.course.begin(), river.course.end()));
    // A river whose width is zero or negative falls back to 0.15, so it still has a visible
    // ribbon.
    line.SetWidth(river.width > 0 ? river.width : 0.15f);
    line.SetColor(kRiver);
    line.SetSortingLayerName("Rivers");
  }

  for (const MapMarkerPool& pool : map.markerPools) {
    auto& layer = scene.CreateGameObject(pool.layer);
    // Decided by the layer's name alone; a pool under any other name gets the pin picture.
    const bool peaks = pool.layer == "mMountains";
    for (const MapMarker& marker : pool.markers) {
      auto& object = layer.CreateChild(marker.name);
      object.SetTag(pool.tag);
      object.transform().SetPosition(Vector3{marker.position.x, marker.position.y, 0});
      auto& pin = object.AddComponent<engine::SpriteRenderer>();
      // The peak is centred on its place, while the pin's pivot is the middle of its bottom edge,
      // so it stands on the place. At 90 pixels per unit the pin is about 1.07 wide and 1.42 high.
      pin.SetSprite(peaks ? engine::Sprite::FromTexture("PeakMarker", "Sprites/UI/PeakMarker", {96, 96}, {0.5f, 0.5f}, 90)
                          : engine::Sprite::FromTexture("MapMarker", "Sprites/UI/MapMarker", {96, 128}, {0.5f, 0}, 90));
      pin.SetSortingLayerName("Markers");
    }
  }

  // The game screen's UI, roughly: question panel, counters, gems, hearts,
  // the answer box and the scrambled-letter tiles.
  auto& canvasObject = scene.CreateGameObject("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().SetReferenceResolution({1080, 1920}, 0.5f);
  const Color ink = Color::FromBytes(40, 44, 52);
  auto& question = canvasObject.CreateChild("QuestionPanel");
  // Covers 40 to 300 units below the top, which leaves room for the counters that start at 320.
  UiRect(question, {0.5f, 1}, {0, -40}, {1000, 260});
  auto& questionImage = question.AddComponent<engine::Image>();
  questionImage.SetSprite(UiSprite("Sprites/UI/Panel", {160, 160}, 40));
  questionImage.SetType(engine::Image::Type::Sliced);
  UiText(question, "QuestionText", "Which state is Gangtok the capital of?", {0.5f, 0.5f}, {0, 0}, {900, 200}, 56, ink);
  UiText(canvasObject, "QuestionCounter", "Question 3/10", {0, 1}, {40, -320}, {400, 80}, 44, ink);
  auto& coin = canvasObject.CreateChild("Coin");
  UiRect(coin, {1, 1}, {-260, -320}, {90, 90});
  coin.AddComponent<engine::Image>().SetSprite(UiSprite("Sprites/Coin", {128, 128}, 0));
  UiText(canvasObject, "CoinCounter", "1250", {1, 1}, {-40, -320}, {200, 90}, 48, ink);
  const char* gems[] = {"Sprites/Gems/Ruby", "Sprites/Gems/BlueDiamond", "Sprites/Gems/RedDiamond"};
  for (int i = 0; i < 3; ++i) {
    auto& gem = canvasObject.CreateChild("Gem" + std::to_string(i));
    // Left edges fall at 40, 150 and 260; with gems 90 wide, that leaves gaps of 20.
    UiRect(gem, {0, 1}, {40.0f + 110.0f * static_cast<float>(i), -420}, {90, 90});
    gem.AddComponent<engine::Image>().SetSprite(UiSprite(gems[i], {128, 128}, 0));
    UiText(canvasObject, "GemCount" + std::to_string(i), std::to_string(i + 2), {0, 1},
           {60.0f + 110.0f * static_cast<float>(i), -500}, {60, 50}, 36, ink);
  }
  for (int i = 1; i <= 3; ++i) {
    auto& heart = canvasObject.CreateChild("Life" + std::to_string(i));
    // Counts inward from the right edge, so Life1 is the rightmost heart and the others follow at
    // -140 and -240.
    UiRect(heart, {1, 1}, {-40.0f - 100.0f * static_cast<float>(i - 1), -420}, {80, 80});
    heart.AddComponent<engine::Image>().SetSprite(UiSprite("Sprites/Heart", {128, 128}, 0));
  }
  auto& answer = canvasObject.CreateChild("AnswerBox");
  UiRect(answer, {0.5f, 0}, {0, 260}, {900, 200});
  auto& parchment = answer.AddComponent<engine::Image>();
  parchment.SetSprite(UiSprite("Sprites/UI/Parchment", {512, 176}, 60));
  parchment.SetType(engine::Image::Type::Sliced);
  UiText(answer, "AnswerTitle", "Your answer", {0.5f, 1}, {0, -20}, {800, 70}, 40, ink);
  for (int i = 1; i <= 16; ++i) {
    auto& tile = canvasObject.CreateChild("Button (" + std::to_string(i) + ")");
    // Eight tiles to a row, with row 0 at the bottom because the anchor is the lower left corner.
    // Tile 9 gives column 0 and row 1, so it sits at (60, 150); its top at 250 stays just under
    // the answer box, which begins at 260.
    const float column = static_cast<float>((i - 1) % 8), row = static_cast<float>((i - 1) / 8);
    UiRect(tile, {0, 0}, {60 + column * 122, 40 + row * 110}, {110, 100});
    auto& tileImage = tile.AddComponent<engine::Image>();
    tileImage.SetSprite(UiSprite("Sprites/UI/ButtonBlue", {256, 112}, 30));
    tileImage.SetType(engine::Image::Type::Sliced);
    // Letters follow the tile number, from A on tile 1 to P on tile 16. The sum is an int, so it
    // is cast back to a character.
    UiText(tile, "Letter", std::string(1, static_cast<char>('A' + i - 1)), {0.5f, 0.5f}, {0, 0}, {100, 90}, 52,
           Color::White());
  }
}

}  // namespace india_map_test_scene
