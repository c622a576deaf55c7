#pragma once
// Which place a finger on the map means. The point query gives the shapes
// under the finger, drawn top first; small places add their touch halos
// (TouchHalo) around them. The rule, for the places `selectable` accepts:
//   1. a finger on a small place's own shape picks it;
//   2. otherwise a finger within one or more halos picks the small place
//      whose middle is nearest, even over a larger place it also lies on
//      (Chandigarh's halo reaches into Punjab and Haryana by half a
//      target's diagonal, 31 points at the closest zoom and a few when the
//      whole country is in view);
//   3. otherwise the topmost shape under the finger, as before;
// so a finger plainly on a neighbour (outside every halo) keeps picking
// that neighbour.

#include <functional>
#include <span>

#include "core/QuestionKind.h"
#include "engine/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class GameObject;
}

namespace quiz {

// The chosen place as a hit of the point query at `worldPoint`; an empty
// hit when the finger means no selectable place. `hits` are the point
// query's results there, topmost first.
engine::RaycastHit2D PlaceUnderFinger(engine::Vector2 worldPoint, std::span<const engine::RaycastHit2D> hits,
                                      const std::function<bool(const engine::GameObject&)>& selectable);

// The same, running the point query itself (every layer, ten hits at most,
// as the answer's touch does).
engine::RaycastHit2D PlaceUnderFinger(engine::Vector2 worldPoint,
                                      const std::function<bool(const engine::GameObject&)>& selectable);

// The same for a question of `label`: the places its kind lets a touch pick
// (PlaceKinds::IsSelectable); none for a label without places.
engine::RaycastHit2D PlaceUnderFinger(engine::Vector2 worldPoint, std::span<const engine::RaycastHit2D> hits,
                                      QuestionLabel label);
engine::RaycastHit2D PlaceUnderFinger(engine::Vector2 worldPoint, QuestionLabel label);

}  // namespace quiz
