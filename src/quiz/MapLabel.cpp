#include "quiz/MapLabel.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Average advance of a glyph of the map's sans-serif face, in font sizes.
constexpr float kAverageGlyphWidth = 0.52f;
// A place must be about as wide as its name on screen to carry it.
constexpr float kRoomNeeded = 1.0f;
// A line of the map's face is about this many font sizes tall.
constexpr float kLineHeight = 1.2f;
// Clear space kept between two names, pixels.
constexpr float kNameGapPixels = 4;

int CodePointCount(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // every byte that starts a UTF-8 sequence
  }));
}

}  // namespace

float MapLabel::EstimatedTextWidthPixels() const {
  const engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  return static_cast<float>(CodePointCount(mText.text())) * static_cast<float>(mText.fontSize()) * kAverageGlyphWidth *
         scale;
}

void MapLabel::Place(const engine::Camera& camera, bool deferShowing) {
  const engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  engine::RectTransform* rect = mText.gameObject().GetComponent<engine::RectTransform>();
  if (!canvas || !rect) return;
  const float scale = canvas->scaleFactor();
  const engine::Vector3 screen = camera.WorldToScreenPoint(transform().position());
  rect->SetAnchoredPosition(engine::Vector2{screen.x / scale, screen.y / scale} + mScreenOffset);
  mScreenCentrePixels = engine::Vector2{screen.x, screen.y} + mScreenOffset * scale;
  if (mFitWorldWidth > 0) {
    const float pixelsPerWorldUnit = camera.pixelSize().y / (2.0f * camera.orthographicSize());
    mHasRoom = mFitWorldWidth * pixelsPerWorldUnit >= kRoomNeeded * EstimatedTextWidthPixels();
  } else {
    mHasRoom = true;
  }
  if (!deferShowing) SetShown(mHasRoom);
}

engine::Rect MapLabel::ScreenBoxPixels() const {
  const engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const float width = EstimatedTextWidthPixels();
  const float height = static_cast<float>(mText.fontSize()) * kLineHeight * scale;
  return {mScreenCentrePixels.x - width / 2, mScreenCentrePixels.y - height / 2, width, height};
}

void MapLabel::SetShown(bool shown) {
  // Labels that always show keep their Text as the game left it.
  if (mFitWorldWidth > 0 && mText.enabled() != shown) mText.SetEnabled(shown);
}

void MapLabel::OnEnable() {
  mRegisteredWith = &engine::Engine::Current();
  mRegisteredWith->System<MapLabelLayout>().Add(*this);
}

void MapLabel::OnDisable() {
  if (mRegisteredWith) mRegisteredWith->System<MapLabelLayout>().Remove(*this);
  mRegisteredWith = nullptr;
}

void MapLabelLayout::Add(MapLabel& label) {
  if (std::find(mLabels.begin(), mLabels.end(), &label) == mLabels.end()) mLabels.push_back(&label);
}

void MapLabelLayout::Remove(MapLabel& label) { std::erase(mLabels, &label); }

void MapLabelLayout::OnFrame(engine::FramePhase phase) {
  if (phase != engine::FramePhase::AfterLateUpdate || mLabels.empty()) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  Layout(*camera);
}

void MapLabelLayout::Layout(const engine::Camera& camera) {
  for (MapLabel* label : mLabels) label->Place(camera, true);
  // Names that always show claim their room first, then the larger places'.
  std::vector<MapLabel*> byPriority = mLabels;
  std::stable_sort(byPriority.begin(), byPriority.end(), [](const MapLabel* a, const MapLabel* b) {
    const bool aAlways = a->fitWorldWidth() <= 0, bAlways = b->fitWorldWidth() <= 0;
    if (aAlways != bAlways) return aAlways;
    return a->fitWorldWidth() > b->fitWorldWidth();
  });
  std::vector<engine::Rect> taken;  // screen pixels
  for (MapLabel* label : byPriority) {
    const bool always = label->fitWorldWidth() <= 0;
    // An empty name, or one the game has switched off, takes no room.
    const bool wanted = label->hasRoom() && !label->text().text().empty() && (!always || label->text().enabled());
    if (!wanted) {
      label->SetShown(false);
      continue;
    }
    const engine::Rect box = label->ScreenBoxPixels();
    const bool covers = std::any_of(taken.begin(), taken.end(), [&](const engine::Rect& other) {
      return box.xMin() < other.xMax() + kNameGapPixels && other.xMin() < box.xMax() + kNameGapPixels &&
             box.yMin() < other.yMax() + kNameGapPixels && other.yMin() < box.yMax() + kNameGapPixels;
    });
    // A name that always shows keeps its place even when it must share it.
    const bool shown = !covers || always;
    label->SetShown(shown);
    if (shown) taken.push_back(box);
  }
}

}  // namespace app
