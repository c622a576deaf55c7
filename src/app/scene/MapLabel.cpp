/*
 * Keeps the place names over their points on the map while the camera moves, and hides a name that
 * has outgrown its place. A label adds itself to the MapLabelLayout system when enabled and leaves
 * it when disabled. Once per frame the layout passes the main camera to Place on each registered
 * label.
 */
#include "app/scene/MapLabel.h"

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

// Counts characters rather than bytes, since a letter outside ASCII takes several bytes: "é" is
// 0xC3 0xA9, and only 0xC3 is counted.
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

void MapLabel::Place(const engine::Camera& camera) {
  const engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  engine::RectTransform* rect = mText.gameObject().GetComponent<engine::RectTransform>();
  if (!canvas || !rect) return;
  const float scale = canvas->scaleFactor();
  const engine::Vector3 screen = camera.WorldToScreenPoint(transform().position());
  // The screen point is in pixels and the offset in canvas units, so the division has to come
  // before the sum.
  rect->SetAnchoredPosition(engine::Vector2{screen.x / scale, screen.y / scale} + mScreenOffset);
  if (mFitWorldWidth > 0) {
    // The orthographic size is half the view's height: 1080 pixels at size 5 give 108 pixels per
    // unit. A fit width of 1 then just carries ten letters at font size 20 and scale 1, estimated
    // at 104 pixels. A fit width of 0 skips the test and leaves the text's enabled state alone.
    const float pixelsPerWorldUnit = camera.pixelSize().y / (2.0f * camera.orthographicSize());
    mText.SetEnabled(mFitWorldWidth * pixelsPerWorldUnit >= kRoomNeeded * EstimatedTextWidthPixels());
  }
}

void MapLabel::OnEnable() {
  // Remembered so that OnDisable unregisters from this same engine, whichever one is current by
  // then.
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
  // Waiting until LateUpdate is over lets the labels follow camera moves made during it in the
  // same frame.
  if (phase != engine::FramePhase::AfterLateUpdate || mLabels.empty()) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  for (MapLabel* label : mLabels) label->Place(*camera);
}

}  // namespace app
