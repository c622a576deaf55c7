#pragma once
// The point query's spatial index: a uniform grid over the world boxes of
// the enabled colliders of one engine, so that a touch on a map of
// thousands of shapes tests the few whose box holds it instead of all.
//
// The grid is built when first asked after colliders came or moved, and
// rebuilt only when many moved since (a scene load, the whole map tweened).
// A collider that moved since the build (a dragged puzzle piece, a shape
// set anew) is "loose": it is tested on every query, whatever its box, until
// the next build; so moving a few is cheap and the answers never lag.
// Transforms and colliders report their changes (Transform keeps the count
// of indexed colliders below it, so a move of anything else costs nothing).
//
// Candidates come in the order the colliders were enabled, the order in
// which the plain scan over every collider visits them, so the hits and
// their order are the same as that scan's.

#include <cstdint>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Math.h"

namespace engine {

class Collider2D;
class Engine;
class GameObject;

class PointQueryIndex : public EngineSystem {
 public:
  static PointQueryIndex& Of(Engine& engine);

  // A collider enabled on an active object / disabled or going away.
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // Its shape or its place in the world changed.
  void Moved(Collider2D& collider);

  // Every collider whose shape may hold the world point (a superset of the
  // hits), in the order they were enabled. Clears `out` first.
  void Candidates(Vector2 point, std::vector<Collider2D*>& out);

  // Every indexed collider on the object or below it moved.
  static void SubtreeMoved(GameObject& object);
  // Adds `delta` to the indexed-collider count of `object` and its parents.
  static void CountAlongParents(GameObject* object, int delta);

  // For tests and benchmarks: grids built so far, and what is loose now.
  int buildCount() const { return mBuildCount; }
  int looseCount() const { return static_cast<int>(mLoose.size()); }

  void OnFrame(FramePhase) override {}

  // Loose colliders a query tests before the grid is built again.
  static constexpr int kLooseLimit = 32;

 private:
  struct Entry {
    Collider2D* collider = nullptr;  // nullptr: removed, dropped at the next build
    std::uint64_t order = 0;         // when it was enabled
    Rect box;                        // world units, padded; valid while not loose
    bool loose = true;
  };

  void MakeLoose(std::uint32_t slot);
  void Build();
  int CellX(float x) const;
  int CellY(float y) const;

  std::vector<Entry> mEntries;
  std::vector<std::uint32_t> mLoose;       // entries tested on every query
  std::vector<std::uint32_t> mEverywhere;  // boxes too large or not finite for the grid
  int mRemoved = 0;
  std::uint64_t mNextOrder = 0;

  // The grid: mCellStart[c] .. mCellStart[c + 1] index mCellEntries.
  Rect mExtent;
  int mColumns = 0;
  int mRows = 0;
  float mCellsPerUnitX = 0;
  float mCellsPerUnitY = 0;
  std::vector<std::uint32_t> mCellStart;
  std::vector<std::uint32_t> mCellEntries;
  int mBuildCount = 0;

  std::vector<std::pair<std::uint64_t, Collider2D*>> mFound;  // reused by Candidates
};

}  // namespace engine
