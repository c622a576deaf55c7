// The span filler covers exactly the pixels whose centres an outline holds
// by the non-zero rule, each once: for outlines crossing themselves, holes
// turning either way, thin ribbons like the map's borders, clips like the
// strips a pan uncovers, and origins on either side of the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/backend/sdl/SdlSpanFiller.h"

namespace {

using Path = std::vector<SDL_FPoint>;

// The winding number of the pixel centre (x + 0.5, y + 0.5) from the origin,
// worked out in doubles edge by edge; `ambiguous` when an edge passes so
// close to the centre that the float arithmetic of a fill may decide either way.
int WindingAt(const std::vector<Path>& paths, double x, double y, bool& ambiguous) {
  int winding = 0;
  for (const Path& path : paths)
    for (size_t i = 0; i < path.size(); ++i) {
      const SDL_FPoint a = path[i], b = path[(i + 1) % path.size()];
      const double ay = a.y, by = b.y;
      if (ay == by) continue;
      const bool down = ay < by;
      const double top = down ? ay : by, bottom = down ? by : ay;
      if (std::abs(y - top) < 1e-3 || std::abs(y - bottom) < 1e-3) {
        if (x > std::min(a.x, b.x) - 1e-3) ambiguous = true;
      }
      if (y < top || y >= bottom) continue;
      const double crossing = a.x + (b.x - a.x) * (y - ay) / (by - ay);
      if (std::abs(crossing - x) < 1e-3) ambiguous = true;
      if (crossing < x) winding += down ? 1 : -1;
    }
  return winding;
}

struct Case {
  std::string what;
  std::vector<Path> paths;
  SDL_Rect clip;
  SDL_Point origin;
  bool fillsSomething = true;  // false: it may fill no pixel (each pixel is still checked)
};

// Checks every pixel of the clip (and a margin around it) against the rule.
void ExpectFilledAsTheRuleSays(const Case& c) {
  SCOPED_TRACE(c.what);
  engine::SdlSpanFiller filler;
  filler.Clear();
  for (const Path& path : c.paths) filler.AddClosedPath(path.data(), static_cast<int>(path.size()));
  const std::vector<SDL_Rect>& rects = filler.Spans(c.clip, c.origin);
  const int margin = 4;
  const int width = c.clip.w + 2 * margin, height = c.clip.h + 2 * margin;
  std::vector<int> covered(static_cast<size_t>(width * height), 0);
  for (const SDL_Rect& r : rects) {
    ASSERT_GT(r.w, 0);
    ASSERT_GT(r.h, 0);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const int cx = x - c.clip.x + margin, cy = y - c.clip.y + margin;
        ASSERT_TRUE(cx >= 0 && cy >= 0 && cx < width && cy < height) << "outside the clip at " << x << "," << y;
        ++covered[static_cast<size_t>(cy * width + cx)];
      }
  }
  int inside = 0, checked = 0;
  for (int cy = 0; cy < height; ++cy)
    for (int cx = 0; cx < width; ++cx) {
      const int x = cx + c.clip.x - margin, y = cy + c.clip.y - margin;
      const int count = covered[static_cast<size_t>(cy * width + cx)];
      ASSERT_LE(count, 1) << "pixel " << x << "," << y << " filled twice";
      const bool inClip = x >= c.clip.x && y >= c.clip.y && x < c.clip.x + c.clip.w && y < c.clip.y + c.clip.h;
      bool ambiguous = false;
      const int winding = WindingAt(c.paths, x - c.origin.x + 0.5, y - c.origin.y + 0.5, ambiguous);
      if (ambiguous) continue;
      ++checked;
      const bool expected = inClip && winding != 0;
      inside += expected ? 1 : 0;
      ASSERT_EQ(count == 1, expected) << "pixel " << x << "," << y << " (winding " << winding << ")";
    }
  EXPECT_GT(checked, width * height / 2) << "too few pixels unambiguous to judge";
  if (c.fillsSomething) {
    EXPECT_GT(inside, 0) << "the case fills nothing";
  }
}

Path Ribbon(float cx, float cy, float radius, float width, int points, float wobble, bool reverseInner) {
  // A closed ribbon: the outer ring one way, the inner ring the other, as a
  // border's outline is.
  Path outer, inner;
  for (int i = 0; i < points; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
    const float r = radius * (1 + wobble * std::sin(5 * angle));
    outer.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    inner.push_back({cx + (r - width) * std::cos(angle), cy + (r - width) * std::sin(angle)});
  }
  Path ring = outer;
  ring.push_back(outer.front());
  if (reverseInner) {
    for (auto it = inner.rbegin(); it != inner.rend(); ++it) ring.push_back(*it);
    ring.push_back(inner.back());
  } else {
    for (const SDL_FPoint& p : inner) ring.push_back(p);
    ring.push_back(inner.front());
  }
  return ring;
}

TEST(SdlSpanFillerTest, FillsExactlyThePixelCentresInsideByTheNonZeroRule) {
  const SDL_Rect screen{0, 0, 120, 90};
  const std::vector<Case> cases = {
      {"a rectangle covering the clip", {{{-5, -5}, {200, -5}, {200, 200}, {-5, 200}}}, screen, {0, 0}},
      {"a slanted quadrilateral", {{{10.3f, 4.1f}, {97.8f, 20.6f}, {80.2f, 85.9f}, {3.7f, 60.2f}}}, screen, {0, 0}},
      {"a star crossing itself", {{{60, 2}, {85, 80}, {15, 30}, {105, 30}, {35, 80}}}, screen, {0, 0}},
      {"a square with a hole turning the other way",
       {{{10, 10}, {110, 10}, {110, 80}, {10, 80}}, {{30.2f, 25.7f}, {30.2f, 60.1f}, {85.4f, 60.1f}, {85.4f, 25.7f}}},
       screen,
       {0, 0}},
      {"a square over a square turning the same way (wound twice)",
       {{{10, 10}, {110, 10}, {110, 80}, {10, 80}}, {{30.2f, 25.7f}, {85.4f, 25.7f}, {85.4f, 60.1f}, {30.2f, 60.1f}}},
       screen,
       {0, 0}},
      {"a border's ribbon", {Ribbon(60, 45, 38, 2.3f, 180, 0.12f, true)}, screen, {0, 0}},
      {"a ribbon whose inner ring turns the same way", {Ribbon(60, 45, 38, 2.3f, 90, 0.12f, false)}, screen, {0, 0}},
      {"a ribbon through a strip uncovered at the left", {Ribbon(60, 45, 38, 3.1f, 120, 0.2f, true)},
       SDL_Rect{0, 0, 17, 90}, {0, 0}},
      {"a ribbon through a strip uncovered at the bottom", {Ribbon(60, 45, 38, 3.1f, 120, 0.2f, true)},
       SDL_Rect{0, 71, 120, 19}, {0, 0}},
      {"a ribbon from an origin off the screen", {Ribbon(160, 145, 70, 4.4f, 200, 0.1f, true)}, screen,
       {-100, -100}},
      {"a rectangle whose left side lies left of the clip", {{{-40, 5}, {50.6f, 5}, {50.6f, 85}, {-40, 85}}}, screen,
       {0, 0}},
      {"a triangle over it whose left corners lie left of the clip",
       {{{-40, 5}, {50.6f, 5}, {50.6f, 85}, {-40, 85}}, {{-30, 10.2f}, {70.3f, 20.4f}, {-30, 70.7f}}},
       screen,
       {0, 0}},
      {"a shape right of the clip: nothing", {{{130, 5}, {160, 5}, {160, 85}}}, screen, {0, 0}, false},
  };
  for (const Case& c : cases) ExpectFilledAsTheRuleSays(c);
}

TEST(SdlSpanFillerTest, RandomOutlinesFillAsTheRuleSays) {
  std::mt19937 random(41);
  std::uniform_real_distribution<float> coordinate(-20.0f, 140.0f);
  for (int i = 0; i < 60; ++i) {
    Case c;
    c.what = "random outline " + std::to_string(i);
    const int paths = 1 + static_cast<int>(random() % 3);
    for (int p = 0; p < paths; ++p) {
      Path path;
      const int points = 3 + static_cast<int>(random() % 12);
      for (int k = 0; k < points; ++k) path.push_back({coordinate(random), coordinate(random)});
      c.paths.push_back(path);
    }
    c.clip = {static_cast<int>(random() % 30), static_cast<int>(random() % 30), 40 + static_cast<int>(random() % 80),
              30 + static_cast<int>(random() % 60)};
    c.origin = {static_cast<int>(random() % 21) - 10, static_cast<int>(random() % 21) - 10};
    c.fillsSomething = false;  // random: it may lie outside the clip
    ExpectFilledAsTheRuleSays(c);
  }
}

}  // namespace
