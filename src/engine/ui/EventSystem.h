#pragma once
// Pointers meet the UI here, once per frame right after input is read
// (FramePhase::AfterInput), before any Update: so a touch on the UI is
// known to be on the UI when the game's touch handling runs.
//
// The topmost element under a point is the last one drawn there: root
// canvases from the highest sort order down (ties: the later canvas in the
// scene first), and within a canvas the hierarchy back to front (children
// over their parent, later siblings over earlier ones). Only raycast-target
// graphics catch pointers.
//
// A touch that begins on a control (the nearest Selectable at or above the
// element hit) presses it; ending on the same control clicks it, if it is
// still interactable and active. Ending elsewhere, or a cancelled touch,
// clicks nothing. The canvases list themselves here while enabled; the first
// canvas brings the system to life.
//
// An open dropdown list lies over everything: while one is open the whole
// screen counts as UI, and the next press goes to the list: on one of its
// rows it chooses that option, elsewhere it shuts the list. That press
// presses no control and stays "over the UI" until it ends, so the map
// never sees it.

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Math.h"

namespace engine {

class Button;
class Canvas;
class Dropdown;
class GameObject;
class Graphic;
class Selectable;

class EventSystem : public EngineSystem {
 public:
  // The id that names the mouse in IsPointerOverGameObject.
  static constexpr int kMousePointerId = -1;

  // The event system of the current engine.
  static EventSystem& Current();

  // The topmost raycast-target graphic under the screen point, or nullptr.
  Graphic* RaycastTopmost(Vector2 screenPixels) const;
  bool IsPointerOverUI(Vector2 screenPixels) const {
    return !mOpenLists.empty() || RaycastTopmost(screenPixels) != nullptr;
  }
  // Whether the touch with this finger id (or the mouse, for
  // kMousePointerId) is over a raycast-target graphic now. False for a
  // finger that is not touching.
  bool IsPointerOverGameObject(int fingerId) const;
  bool IsPointerOverGameObject() const { return IsPointerOverGameObject(kMousePointerId); }
  // The control a finger is pressing, or nullptr.
  Selectable* pressedBy(int fingerId) const;

  // Clicks from code and scripts: the button itself, or the Button on the
  // object found by name or path. False (logged for names) when there is no
  // such button or it cannot be clicked.
  bool Click(Button& button);
  bool Click(std::string_view nameOrPath);

  // Canvases and controls, about themselves.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void Forget(const Selectable& selectable);
  // Dropdowns, about their lists.
  void ListOpened(Dropdown& dropdown);
  void ListClosed(const Dropdown& dropdown);
  bool AnyListOpen() const { return !mOpenLists.empty(); }
  const std::vector<Canvas*>& canvases() const { return mCanvases; }

  void OnFrame(FramePhase phase) override;
  void OnSceneUnload() override {
    mPresses.clear();
    mOpenLists.clear();
    mListPresses.clear();
  }

 private:
  std::vector<Canvas*> RootCanvasesTopFirst() const;
  static Graphic* TopmostIn(const GameObject& object, Vector2 screenPixels);
  static Selectable* ControlFor(Graphic* graphic);
  void DispatchTouches();
  // A press while a list is open: chooses a row or shuts the lists.
  void PressOnOpenList(Vector2 screenPixels);

  std::vector<Canvas*> mCanvases;
  std::unordered_map<int, Selectable*> mPresses;  // finger id → pressed control
  std::vector<Dropdown*> mOpenLists;              // the latest opened last
  std::unordered_set<int> mListPresses;           // fingers whose press went to a list
};

}  // namespace engine
