#include "quiz/MapLabel.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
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
// A view this close to the closest zoom counts as the closest.
constexpr float kClosestZoomSlack = 1.02f;

int CodePointCount(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // every byte that starts a UTF-8 sequence
  }));
}

}  // namespace

float MapLabel::PixelsPerCanvasUnit(engine::Vector2 screenPixels, engine::Vector2 reference) {
  if (reference.x <= 0 || reference.y <= 0) return 1.0f;
  const float shortSide = std::min(screenPixels.x, screenPixels.y), longSide = std::max(screenPixels.x, screenPixels.y);
  const float scale =
      std::min(shortSide / std::min(reference.x, reference.y), longSide / std::max(reference.x, reference.y));
  return scale > 0 ? scale : 1.0f;
}

float MapLabel::EstimatedTextWidthPixels() const {
  const engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  return static_cast<float>(CodePointCount(mText.text())) * static_cast<float>(mText.fontSize()) * kAverageGlyphWidth *
         scale;
}

void MapLabel::Place(const engine::Camera& camera, bool deferShowing, bool otherSide) {
  const engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  engine::RectTransform* rect = mText.gameObject().GetComponent<engine::RectTransform>();
  if (!canvas || !rect) return;
  const float scale = canvas->scaleFactor();
  const engine::Vector3 screen = camera.WorldToScreenPoint(transform().position());
  const engine::Vector2 offset = otherSide ? engine::Vector2{mScreenOffset.x, -mScreenOffset.y} : mScreenOffset;
  rect->SetAnchoredPosition(engine::Vector2{screen.x / scale, screen.y / scale} + offset);
  mScreenCentrePixels = engine::Vector2{screen.x, screen.y} + offset * scale;
  if (mFitWorldWidth > 0) {
    const float pixelsPerWorldUnit = camera.pixelSize().y / (2.0f * camera.orthographicSize());
    // At the closest zoom there is no closer view to wait for: a place too
    // small for its name (Chandigarh, an island) shows it there all the same.
    const bool closest = camera.orthographicSize() <= mClosestOrthoSize * kClosestZoomSlack;
    mHasRoom = closest || mFitWorldWidth * pixelsPerWorldUnit >= kRoomNeeded * EstimatedTextWidthPixels();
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

void MapLabel::SetCoveredByInterface(bool covered) {
  mCovered = covered;
  // The label's own canvas: switching it off hides names that always show
  // without touching the Text the game manages.
  if (auto* canvas = gameObject().GetComponent<engine::Canvas>(); canvas && canvas->enabled() == covered)
    canvas->SetEnabled(!covered);
}

bool MapLabel::isVisible() const {
  return !mCovered && mText.enabled() && mText.gameObject().activeInHierarchy() && !mText.text().empty();
}

void MapLabel::OnEnable() {
  mRegisteredWith = &engine::Engine::Current();
  mRegisteredWith->System<MapLabelLayout>().Add(*this);
}

void MapLabel::OnDisable() {
  SetCoveredByInterface(false);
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

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b, float gap) {
  return a.xMin() < b.xMax() + gap && b.xMin() < a.xMax() + gap && a.yMin() < b.yMax() + gap &&
         b.yMin() < a.yMax() + gap;
}

bool CoveredBy(const engine::Rect& box, const std::vector<engine::Rect>& interface) {
  return std::any_of(interface.begin(), interface.end(), [&](const engine::Rect& r) { return Overlap(box, r, 0); });
}

void CollectPictures(const engine::GameObject& object, engine::Vector2 screen, engine::Color backdrop,
                     std::vector<engine::Rect>& boxes) {
  if (!object.activeInHierarchy() || object.IsDestroyed()) return;
  for (const engine::Image* image : object.GetComponents<engine::Image>()) {
    if (!image->isActiveAndEnabled() || image->drawColor().a <= 0) continue;
    if (image->color() == backdrop) continue;  // dims the map and its names alike
    const engine::RectTransform* rect = image->rectTransform();
    if (!rect) continue;
    const engine::Rect r = rect->screenRect();
    if (r.width <= 0 || r.height <= 0 || r.xMax() <= 0 || r.yMax() <= 0 || r.xMin() >= screen.x || r.yMin() >= screen.y)
      continue;
    boxes.push_back(r);
  }
  for (const auto& child : object.children()) CollectPictures(*child, screen, backdrop, boxes);
}

}  // namespace

std::vector<engine::Rect> MapLabelLayout::InterfaceBoxesPixels() const {
  std::vector<engine::Rect> boxes;
  const engine::Vector2 screen = engine::Engine::Current().screenSize();
  for (const engine::Canvas* canvas : engine::EventSystem::Current().canvases()) {
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    if (canvas->gameObject().GetComponent<MapLabel>()) continue;  // a name, not the interface
    CollectPictures(canvas->gameObject(), screen, mLook.backdrop, boxes);
  }
  return boxes;
}

void MapLabelLayout::Layout(const engine::Camera& camera) {
  const float scale = MapLabel::PixelsPerCanvasUnit(engine::Engine::Current().screenSize(), mLook.referenceResolution);
  for (MapLabel* label : mLabels) {
    if (auto* canvas = label->gameObject().GetComponent<engine::Canvas>()) canvas->SetConstantScaleFactor(scale);
    label->Place(camera, true);
  }
  const std::vector<engine::Rect> interface = InterfaceBoxesPixels();
  // Names that always show claim their room first, then those of the higher
  // tier, the larger places', and of places alike in size (the parks, the
  // rivers) the one nearer the middle of the view: the place the player has
  // zoomed in on.
  const engine::Vector2 middle = camera.pixelSize() / 2;
  const auto offCentre = [middle](const MapLabel* label) {
    return (label->ScreenBoxPixels().center() - middle).SqrMagnitude();
  };
  std::vector<MapLabel*> byPriority = mLabels;
  std::stable_sort(byPriority.begin(), byPriority.end(), [&](const MapLabel* a, const MapLabel* b) {
    const bool aAlways = a->fitWorldWidth() <= 0, bAlways = b->fitWorldWidth() <= 0;
    if (aAlways != bAlways) return aAlways;
    if (a->tier() != b->tier()) return a->tier() > b->tier();
    if (a->fitWorldWidth() != b->fitWorldWidth()) return a->fitWorldWidth() > b->fitWorldWidth();
    return offCentre(a) < offCentre(b);
  });
  std::vector<engine::Rect> taken;  // screen pixels
  for (MapLabel* label : byPriority) {
    const bool always = label->fitWorldWidth() <= 0;
    // An empty name, or one the game has switched off, takes no room.
    const bool wanted = label->hasRoom() && !label->text().text().empty() && (!always || label->text().enabled());
    if (!wanted) {
      label->SetShown(false);
      label->SetCoveredByInterface(false);
      continue;
    }
    engine::Rect box = label->ScreenBoxPixels();
    if (CoveredBy(box, interface) && label->hasOtherSide()) {
      label->Place(camera, true, true);
      box = label->ScreenBoxPixels();
    }
    // A covered name still claims its room, so that the names around it do
    // not change places as a screen slides over the map.
    label->SetCoveredByInterface(CoveredBy(box, interface));
    const bool crowded = std::any_of(taken.begin(), taken.end(),
                                     [&](const engine::Rect& other) { return Overlap(box, other, kNameGapPixels); });
    // A name that always shows keeps its place even when it must share it.
    const bool shown = !crowded || always;
    label->SetShown(shown);
    if (shown) taken.push_back(box);
  }
}

}  // namespace app
