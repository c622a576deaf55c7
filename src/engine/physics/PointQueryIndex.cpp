/*
 * Finds the colliders that may hold a point, using a uniform grid of padded world boxes. Add,
 * Moved and Remove only mark entries and leave the grid alone; Candidates decides whether enough
 * has changed to call Build, then gathers the loose entries, the ungridded ones and those of one
 * cell. Entries and colliders refer to each other by slot, and slots stay fixed between builds
 * because removal only empties an entry. The enabling order stored in each entry restores a stable
 * result order after the three sources are mixed.
 */
#include "engine/physics/PointQueryIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

// Largest grid side, cells.
constexpr int kMaxCellsPerSide = 1024;

bool IsFinite(const Rect& box) {
  return std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.width) && std::isfinite(box.height);
}

bool BoxHolds(const Rect& box, Vector2 p) {
  return p.x >= box.xMin() && p.x <= box.xMax() && p.y >= box.yMin() && p.y <= box.yMax();
}

// The box grown a little on every side: the exact test turns the point into
// the shape's space, the box was turned the other way, and the two roundings
// must not leave a point on an edge outside the box but inside the shape.
Rect Padded(const Rect& box) {
  // Float rounding grows with the size of the numbers, so the padding does too: a box from 0 to 44
  // on both axes has scale 44 and is padded by 0.00044 on each side. The floor of 1 keeps some
  // padding for tiny boxes near the origin.
  const float scale = std::max({std::fabs(box.xMin()), std::fabs(box.xMax()), std::fabs(box.yMin()),
                                std::fabs(box.yMax()), box.width, box.height, 1.0f});
  const float pad = scale * 1e-5f;
  return {box.x - pad, box.y - pad, box.width + 2 * pad, box.height + 2 * pad};
}

}  // namespace

PointQueryIndex& PointQueryIndex::Of(Engine& engine) { return engine.System<PointQueryIndex>(); }

void PointQueryIndex::CountAlongParents(GameObject* object, int delta) {
  if (delta == 0) return;
  // Each ancestor carries the count for its whole subtree, so Add and Remove must pass matching +1
  // and -1 along the same parents. A null object changes nothing.
  for (GameObject* o = object; o; o = o->parent()) o->transform().mIndexedCollidersBelow += delta;
}

void PointQueryIndex::SubtreeMoved(GameObject& object) {
  // A zero count means no indexed collider here or below, which ends the walk without visiting the
  // children.
  if (object.transform().mIndexedCollidersBelow <= 0) return;
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<Collider2D*>(component.get()); collider && collider->mIndexedBy)
      collider->mIndexedBy->Moved(*collider);
  for (const auto& child : object.children()) SubtreeMoved(*child);
}

void PointQueryIndex::Add(Collider2D& collider) {
  // A collider already held by an index is ignored, so it is never entered or counted twice.
  if (collider.mIndexedBy) return;
  collider.mIndexedBy = this;
  collider.mIndexSlot = static_cast<std::uint32_t>(mEntries.size());
  mEntries.push_back({&collider, mNextOrder++, {}, true});
  // The new entry has no box yet; being loose, it is a candidate for every point until Build
  // measures it.
  mLoose.push_back(collider.mIndexSlot);
  CountAlongParents(&collider.gameObject(), 1);
}

void PointQueryIndex::Remove(Collider2D& collider) {
  if (collider.mIndexedBy != this) return;
  CountAlongParents(&collider.gameObject(), -1);
  // The entry is emptied, not erased: mLoose, mEverywhere and mCellEntries hold slot numbers that
  // erasing would shift. Build drops it later.
  mEntries[collider.mIndexSlot].collider = nullptr;
  ++mRemoved;
  collider.mIndexedBy = nullptr;
}

void PointQueryIndex::Moved(Collider2D& collider) {
  if (collider.mIndexedBy == this) MakeLoose(collider.mIndexSlot);
}

void PointQueryIndex::MakeLoose(std::uint32_t slot) {
  Entry& entry = mEntries[slot];
  // The flag keeps a slot in mLoose once, so a collider dragged for many frames counts once
  // towards kLooseLimit.
  if (entry.loose) return;
  entry.loose = true;
  mLoose.push_back(slot);
}

int PointQueryIndex::CellX(float x) const {
  // Clamping puts the far edge into the last column: with an extent from 0 to 10 and 5 columns, x
  // = 10 gives 5 and becomes 4.
  const float cell = std::clamp((x - mExtent.xMin()) * mCellsPerUnitX, 0.0f, static_cast<float>(mColumns - 1));
  return static_cast<int>(cell);
}

int PointQueryIndex::CellY(float y) const {
  const float cell = std::clamp((y - mExtent.yMin()) * mCellsPerUnitY, 0.0f, static_cast<float>(mRows - 1));
  return static_cast<int>(cell);
}

void PointQueryIndex::Build() {
  ++mBuildCount;
  // Removed entries go; the others keep their order.
  std::erase_if(mEntries, [](const Entry& entry) { return entry.collider == nullptr; });
  mRemoved = 0;
  mLoose.clear();
  mEverywhere.clear();
  bool any = false;
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  for (std::uint32_t slot = 0; slot < mEntries.size(); ++slot) {
    Entry& entry = mEntries[slot];
    // Erasing shifted the slots, so each collider must learn its new one before Moved or Remove
    // uses it.
    entry.collider->mIndexSlot = slot;
    entry.loose = false;
    entry.box = Padded(entry.collider->coarseBounds());
    // One infinite or NaN box would spoil the extent of the whole grid; such entries go to
    // mEverywhere below.
    if (!IsFinite(entry.box)) continue;
    if (!any) {
      xMin = entry.box.xMin(), yMin = entry.box.yMin(), xMax = entry.box.xMax(), yMax = entry.box.yMax();
      any = true;
    }
    xMin = std::min(xMin, entry.box.xMin());
    yMin = std::min(yMin, entry.box.yMin());
    xMax = std::max(xMax, entry.box.xMax());
    yMax = std::max(yMax, entry.box.yMax());
  }
  mExtent = {xMin, yMin, xMax - xMin, yMax - yMin};
  // About one cell per collider, shaped like the extent.
  const double count = static_cast<double>(std::max<std::size_t>(mEntries.size(), 1));
  const double width = std::max(static_cast<double>(mExtent.width), 1e-6);
  const double height = std::max(static_cast<double>(mExtent.height), 1e-6);
  // For 100 colliders over 40 by 10 units this gives sqrt(400) = 20 columns and 100 / 20 = 5 rows.
  // The minimum side above avoids dividing by zero when everything lies on a line.
  mColumns = std::clamp(static_cast<int>(std::ceil(std::sqrt(count * width / height))), 1, kMaxCellsPerSide);
  mRows = std::clamp(static_cast<int>(std::ceil(count / mColumns)), 1, kMaxCellsPerSide);
  mCellsPerUnitX = static_cast<float>(mColumns / width);
  mCellsPerUnitY = static_cast<float>(mRows / height);

  // A box over more than a quarter of the grid is cheaper tested always.
  const long long cellCount = static_cast<long long>(mColumns) * mRows;
  // With 100 cells a box covering 26 or more is left out of the grid; the floor of 4 keeps tiny
  // grids from rejecting nearly everything.
  const long long tooMany = std::max(4LL, cellCount / 4);
  mCellStart.assign(static_cast<std::size_t>(cellCount) + 1, 0);
  std::vector<std::uint32_t> gridded;
  gridded.reserve(mEntries.size());
  for (std::uint32_t slot = 0; slot < mEntries.size(); ++slot) {
    const Rect& box = mEntries[slot].box;
    if (!any || !IsFinite(box)) {
      mEverywhere.push_back(slot);
      continue;
    }
    const long long covered = static_cast<long long>(CellX(box.xMax()) - CellX(box.xMin()) + 1) *
                              (CellY(box.yMax()) - CellY(box.yMin()) + 1);
    if (covered > tooMany) {
      mEverywhere.push_back(slot);
      continue;
    }
    gridded.push_back(slot);
    // First pass of a counting sort: each cell's count is stored one place further on, so the
    // running sum below turns counts into starts. Counts 2, 0, 3 are held as 0, 2, 0, 3 and become
    // 0, 2, 2, 5.
    for (int y = CellY(box.yMin()); y <= CellY(box.yMax()); ++y)
      for (int x = CellX(box.xMin()); x <= CellX(box.xMax()); ++x) ++mCellStart[static_cast<std::size_t>(y) * mColumns + x + 1];
  }
  for (std::size_t c = 1; c < mCellStart.size(); ++c) mCellStart[c] += mCellStart[c - 1];
  mCellEntries.assign(mCellStart.back(), 0);
  // A separate write cursor per cell, so that mCellStart keeps the starts for the queries.
  std::vector<std::uint32_t> fill(mCellStart.begin(), mCellStart.end() - 1);
  for (const std::uint32_t slot : gridded) {
    const Rect& box = mEntries[slot].box;
    for (int y = CellY(box.yMin()); y <= CellY(box.yMax()); ++y)
      for (int x = CellX(box.xMin()); x <= CellX(box.xMax()); ++x)
        mCellEntries[fill[static_cast<std::size_t>(y) * mColumns + x]++] = slot;
  }
}

void PointQueryIndex::Candidates(Vector2 point, std::vector<Collider2D*>& out) {
  out.clear();
  // Removed entries are tolerated up to half the list: with 100 entries, the 51st removal makes
  // the next query rebuild.
  const bool stale = mBuildCount == 0 || static_cast<int>(mLoose.size()) > kLooseLimit ||
                     mRemoved > std::max<int>(kLooseLimit, static_cast<int>(mEntries.size()) / 2);
  if (stale) Build();
  mFound.clear();
  for (const std::uint32_t slot : mLoose) {
    const Entry& entry = mEntries[slot];
    if (entry.collider) mFound.emplace_back(entry.order, entry.collider);
  }
  for (const std::uint32_t slot : mEverywhere) {
    const Entry& entry = mEntries[slot];
    // A loose entry was already taken from mLoose; taking it here or from the cell as well would
    // report the collider twice.
    if (entry.collider && !entry.loose) mFound.emplace_back(entry.order, entry.collider);
  }
  // The comparison is false for a point that is not a number: no cell.
  if (!mCellStart.empty() && BoxHolds(mExtent, point)) {
    // One cell is enough: Build put each gridded box into every cell from its lower to its upper
    // corner, using the same CellX and CellY as the point.
    const std::size_t cell = static_cast<std::size_t>(CellY(point.y)) * mColumns + CellX(point.x);
    for (std::uint32_t i = mCellStart[cell]; i < mCellStart[cell + 1]; ++i) {
      const Entry& entry = mEntries[mCellEntries[i]];
      if (entry.collider && !entry.loose && BoxHolds(entry.box, point)) mFound.emplace_back(entry.order, entry.collider);
    }
  }
  std::sort(mFound.begin(), mFound.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.reserve(mFound.size());
  for (const auto& found : mFound) out.push_back(found.second);
}

}  // namespace engine
