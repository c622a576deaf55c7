#pragma once
// A place's name on the map. The text lives on a child of the place (the
// game reads it as the place's first text), but it is drawn in screen
// space over the place's label point, so it keeps one readable size at
// every zoom. A label may ask for room: it shows only once its place is
// wide enough on screen to carry most of the name, so small states and
// parks do not pile their names on each other when the whole country is in
// view. Names never overlap either: when two shown names would cover each
// other at the current zoom, the larger place's name stays (names that
// always show come first) and the other waits for a closer view.
//
// The label object holds a root canvas of its own (it sits in world space,
// under no other canvas); its child "Text" is moved each frame, after every
// LateUpdate, by MapLabelLayout.

#include <vector>

#include "engine/Component.h"
#include "engine/EngineSystem.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class Engine;
class Text;
}  // namespace engine

namespace app {

class MapLabel : public engine::Component {
 public:
  explicit MapLabel(engine::Text& text) : mText(text) {}

  engine::Text& text() const { return mText; }
  // The place's width on the map, world units; 0: the name always shows.
  float fitWorldWidth() const { return mFitWorldWidth; }
  void SetFitWorldWidth(float worldUnits) { mFitWorldWidth = worldUnits; }
  // Where the text sits from the label point, canvas units (names sit under a pin).
  void SetScreenOffset(engine::Vector2 canvasUnits) { mScreenOffset = canvasUnits; }

  // Moves the text over the label point as `camera` shows it and decides
  // whether its place has room for it (shown at once unless `deferShowing`:
  // the layout then decides with SetShown after checking for overlaps).
  void Place(const engine::Camera& camera, bool deferShowing = false);
  // Whether the place had room for the name at the last Place.
  bool hasRoom() const { return mHasRoom; }
  // The name's width on screen, estimated from its letters (pixels).
  float EstimatedTextWidthPixels() const;
  // The box the shown name covers on screen after the last Place, pixels
  // (estimated from its letters and its font size).
  engine::Rect ScreenBoxPixels() const;
  void SetShown(bool shown);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Text& mText;
  float mFitWorldWidth = 0;
  engine::Vector2 mScreenOffset;
  engine::Vector2 mScreenCentrePixels;  // where the last Place put the text's centre
  bool mHasRoom = true;
  engine::Engine* mRegisteredWith = nullptr;
};

// Places every live map label once per frame, after the camera has moved
// for the frame (FramePhase::AfterLateUpdate).
class MapLabelLayout : public engine::EngineSystem {
 public:
  void Add(MapLabel& label);
  void Remove(MapLabel& label);
  int labelCount() const { return static_cast<int>(mLabels.size()); }

  void OnFrame(engine::FramePhase phase) override;
  // Places every label and hides those that would cover a name already shown.
  void Layout(const engine::Camera& camera);

 private:
  std::vector<MapLabel*> mLabels;
};

}  // namespace app
