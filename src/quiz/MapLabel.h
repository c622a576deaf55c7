#pragma once
// A place's name on the map. The text lives on a child of the place (the
// game reads it as the place's first text), but it is drawn in screen
// space over the place's label point, so it keeps one readable size at
// every zoom. A label may ask for room: it shows only once its place is
// wide enough on screen to carry most of the name, so small states and
// parks do not pile their names on each other when the whole country is in
// view. Names never overlap either: when two shown names would cover each
// other at the current zoom, the larger place's name stays (names that
// always show come first) and the other waits for a closer view. Nor do
// names sit under the interface (the hearts, the question card, the answer
// box): a name under a pin first tries the pin's other side, and a name
// still covered hides until the map moves it clear.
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

  // The names' scale on a screen of `screenPixels`: the phone layout's (its
  // 800 x 1422 canvas units fitted to the screen), with the layout turned on
  // its side on a landscape screen, so that in a wide window the names grow
  // with the window as they would on a phone held sideways rather than
  // shrinking to the height of the screens' column. `referenceResolution`
  // is the phone layout's canvas size (the app's UI kit defines it).
  static float PixelsPerCanvasUnit(engine::Vector2 screenPixels, engine::Vector2 referenceResolution);

  engine::Text& text() const { return mText; }
  // The place's width on the map, world units; 0: the name always shows.
  float fitWorldWidth() const { return mFitWorldWidth; }
  void SetFitWorldWidth(float worldUnits) { mFitWorldWidth = worldUnits; }
  // Names of a higher tier claim their room before those of a lower one
  // (the rivers and parks a question shows before the states under them).
  int tier() const { return mTier; }
  void SetTier(int tier) { mTier = tier; }
  // The camera's closest zoom (orthographic size): there a place too small
  // for its name shows it all the same, as there is no closer view to wait for.
  void SetClosestZoom(float orthographicSize) { mClosestOrthoSize = orthographicSize; }
  // Where the text sits from the label point, canvas units (names sit under a pin).
  void SetScreenOffset(engine::Vector2 canvasUnits) { mScreenOffset = canvasUnits; }

  // Moves the text over the label point as `camera` shows it and decides
  // whether its place has room for it (shown at once unless `deferShowing`:
  // the layout then decides with SetShown after checking for overlaps).
  // `otherSide` puts a name that sits beside its label point (under a pin)
  // on the opposite side.
  void Place(const engine::Camera& camera, bool deferShowing = false, bool otherSide = false);
  // Whether the name sits beside its label point, so that it has another side to go to.
  bool hasOtherSide() const { return mScreenOffset.y != 0; }
  // Whether the place had room for the name at the last Place.
  bool hasRoom() const { return mHasRoom; }
  // The name's width on screen, estimated from its letters (pixels).
  float EstimatedTextWidthPixels() const;
  // The box the shown name covers on screen after the last Place, pixels
  // (estimated from its letters and its font size).
  engine::Rect ScreenBoxPixels() const;
  void SetShown(bool shown);
  // Hides the name (whatever SetShown decided) while the interface covers it.
  void SetCoveredByInterface(bool covered);
  bool isCoveredByInterface() const { return mCovered; }
  // Whether the name is on the screen now: shown, not covered, not empty.
  bool isVisible() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Text& mText;
  float mFitWorldWidth = 0;
  float mClosestOrthoSize = 0;
  int mTier = 0;
  engine::Vector2 mScreenOffset;
  engine::Vector2 mScreenCentrePixels;  // where the last Place put the text's centre
  bool mHasRoom = true;
  bool mCovered = false;
  engine::Engine* mRegisteredWith = nullptr;
};

// Places every live map label once per frame, after the camera has moved
// for the frame (FramePhase::AfterLateUpdate).
class MapLabelLayout : public engine::EngineSystem {
 public:
  // What the labels need to know of the interface's look, given by the
  // app that builds both: the phone layout's canvas size and the colour of
  // the dimmed backdrops (under which the map and its names are dimmed alike).
  struct InterfaceLook {
    engine::Vector2 referenceResolution;
    engine::Color backdrop;
  };
  void SetInterfaceLook(const InterfaceLook& look) { mLook = look; }

  void Add(MapLabel& label);
  void Remove(MapLabel& label);
  int labelCount() const { return static_cast<int>(mLabels.size()); }

  void OnFrame(engine::FramePhase phase) override;
  // Places every label and hides those that would cover a name already
  // shown or lie under the interface.
  void Layout(const engine::Camera& camera);
  // The boxes of the interface's pictures on screen now, pixels: every
  // visible image of the root canvases other than the labels' own, less
  // the dimmed backdrops (under which the map and its names are dimmed
  // alike).
  std::vector<engine::Rect> InterfaceBoxesPixels() const;

 private:
  std::vector<MapLabel*> mLabels;
  InterfaceLook mLook;
};

}  // namespace app
