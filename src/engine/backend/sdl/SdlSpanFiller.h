#pragma once
// Fills closed outlines (non-zero winding) as one-pixel-high rectangles,
// for SDL's software renderer: it rasterises a triangle by testing every
// pixel of the triangle's box, so the long slivers a state's triangulation
// is made of cost many times their area, while a filled row is a memset.
// A mesh is filled through the edges of its outline (the triangle edges no
// other triangle shares); the result covers the same pixels the triangles do.
// Internal to the SDL backend.

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Sprite;

class SdlSpanFiller {
 public:
  void Clear() { mEdges.clear(); }
  // A directed edge of an outline, drawable pixels.
  void AddEdge(SDL_FPoint from, SDL_FPoint to);
  void AddClosedPath(const SDL_FPoint* points, int count);
  // The rows of the pixels whose centres lie inside, clipped to the screen.
  const std::vector<SDL_Rect>& Spans(int widthPixels, int heightPixels);

  // A mesh's outline edges as index pairs (from, to), computed once per sprite.
  const std::vector<std::pair<int, int>>& OutlineOf(const std::shared_ptr<const Sprite>& mesh);

 private:
  struct Edge {
    float x0, y0, x1, y1;  // y0 < y1
    int winding;           // +1 downwards in the original direction, −1 upwards
  };
  struct Outline {
    std::weak_ptr<const Sprite> sprite;  // an expired one is computed again
    std::vector<std::pair<int, int>> edges;
  };
  struct Crossing {
    float x;
    int winding;
  };

  std::vector<Edge> mEdges;
  std::vector<const Edge*> mActive;
  std::vector<Crossing> mCrossings;
  std::vector<SDL_Rect> mSpans;
  std::unordered_map<const Sprite*, Outline> mOutlines;
};

}  // namespace engine
