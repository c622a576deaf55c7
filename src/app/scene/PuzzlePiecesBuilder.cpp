/*
 * Creates a draggable-sized copy of each state from the packaged piece polygons, plus the ring
 * that marks the waiting place. Pieces and ring share one parent, whose offset ties the pieces'
 * local waiting position to a point on the map. They all start at the hiding place, and the
 * returned pointers let the caller find and move them.
 */
#include "app/scene/PuzzlePiecesBuilder.h"

#include "app/scene/MapMeshes.h"
#include "app/scene/SceneLayers.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace app {
namespace {

constexpr float kPieceBorderWidth = 0.06f;   // world units
constexpr float kCircleDiameter = 8.0f;      // world units
constexpr float kCirclePicturePixels = 256;  // UI/CircleHighlighter

}  // namespace

PuzzlePieceObjects BuildPuzzlePieces(engine::GameObject& mapRoot, const MapData& map,
                                     const std::vector<engine::Color>& fills) {
  PuzzlePieceObjects objects;
  engine::GameObject& parent = mapRoot.CreateChild("PuzzlePieces");
  // Gives (6, -14) - (40, 65) = (-34, -79), so a child at local (40, 65) lands on (6, -14) in the
  // map root's space.
  parent.transform().SetLocalPosition(kPieceWaitingPoint - kPieceVisiblePosition);
  objects.pieces = &parent;
  for (const MapPuzzlePiece& piece : map.pieces) {
    engine::GameObject& object = parent.CreateChild(piece.name);
    object.SetLayer(physics::kPuzzlePieces);
    // Set in world space, so the parent's offset does not shift the hiding place.
    object.transform().SetPosition(kPieceHidePosition);
    engine::Color fill = ui::palette::kPiece;
    // Matched by name, because pieces and regions are separate lists. A piece without a matching
    // region, or whose region lies beyond the end of fills, keeps the default colour.
    for (size_t i = 0; i < map.regions.size() && i < fills.size(); ++i)
      if (map.regions[i].name == piece.name) fill = fills[i];
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(MeshOfPolygons(piece.name, piece.polygons, {}));  // already local to the pivot
    renderer.SetColor(fill);
    renderer.SetSortingLayerName(sorting::kPuzzlePieces);
    AddPolygonCollider(object, piece.polygons, {});
    AddOutline(object, OutlineOfPolygons(piece.name + " border", piece.polygons, {}, kPieceBorderWidth),
               ui::palette::kPieceEdge, sorting::kPuzzlePieces, 2);
  }
  engine::GameObject& circle = parent.CreateChild("CircleHighlighter");
  circle.transform().SetPosition(kPieceHidePosition);
  auto& ring = circle.AddComponent<engine::SpriteRenderer>();
  // 256 pixels over 8 units is 32 pixels per unit, which makes the ring 8 units wide; change the
  // picture's size and its constant together.
  ring.SetSprite(ui::Picture("UI/CircleHighlighter", kCirclePicturePixels / kCircleDiameter));
  ring.SetSortingLayerName(sorting::kEffects);
  objects.circleHighlighter = &circle;
  return objects;
}

}  // namespace app
