/*
 * Turns each frame's touches into presses and clicks on UI controls. A touch is matched to the
 * topmost graphic under it and from there to the nearest control at or above; the control is
 * remembered by finger id until the touch ends, and a click needs the same control at both ends.
 * Open dropdown lists are asked before any canvas. Canvases, controls and lists are kept as plain
 * pointers, so they have to be reported here when they go.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SceneOrder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

EventSystem& EventSystem::Current() { return Engine::Current().System<EventSystem>(); }

void EventSystem::AddCanvas(Canvas& canvas) {
  if (std::find(mCanvases.begin(), mCanvases.end(), &canvas) == mCanvases.end()) mCanvases.push_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
  mCanvases.erase(std::remove(mCanvases.begin(), mCanvases.end(), &canvas), mCanvases.end());
}

void EventSystem::Forget(const Selectable& selectable) {
  // The map holds raw pointers that later touches call through, so entries of a departing control
  // must go. Several fingers can hold the same control, hence the full scan.
  for (auto it = mPresses.begin(); it != mPresses.end();)
    it = it->second == &selectable ? mPresses.erase(it) : std::next(it);
  std::erase_if(mOpenLists, [&](const Dropdown* d) { return static_cast<const Selectable*>(d) == &selectable; });
}

void EventSystem::ListOpened(Dropdown& dropdown) {
  // Removing first keeps one entry per list and moves a reopened one to the top.
  std::erase(mOpenLists, &dropdown);
  mOpenLists.push_back(&dropdown);
}

void EventSystem::ListClosed(const Dropdown& dropdown) {
  std::erase_if(mOpenLists, [&](const Dropdown* d) { return d == &dropdown; });
}

void EventSystem::PressOnOpenList(Vector2 screenPixels) {
  Dropdown* top = mOpenLists.back();
  const int row = top->OptionRowAt(screenPixels);
  // Every other list shuts; the top one chooses the row (which shuts it) or shuts.
  const std::vector<Dropdown*> open = mOpenLists;
  // Loops over a copy because Hide calls back into ListClosed, which erases from mOpenLists.
  for (Dropdown* dropdown : open)
    if (dropdown != top) dropdown->Hide();
  // Choosing fails when the dropdown is no longer interactable; the list still has to shut then,
  // or it would keep taking presses.
  if (row < 0 || !top->ChooseOption(row)) top->Hide();
}

std::vector<Canvas*> EventSystem::RootCanvasesTopFirst() const {
  std::vector<std::pair<Canvas*, SceneOrder>> roots;
  for (Canvas* canvas : mCanvases)
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.emplace_back(canvas, SceneOrder::Of(*canvas));
  // Scene order is taken once per canvas before sorting and only decides between equal sorting
  // orders.
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder() != b.first->sortingOrder()) return a.first->sortingOrder() > b.first->sortingOrder();
    return a.second > b.second;
  });
  std::vector<Canvas*> sorted;
  sorted.reserve(roots.size());
  for (auto& entry : roots) sorted.push_back(entry.first);
  return sorted;
}

Graphic* EventSystem::TopmostIn(const GameObject& object, Vector2 screenPixels) {
  // An inactive object rules out its whole subtree, so its children are not searched.
  if (!object.activeInHierarchy() || object.IsDestroyed()) return nullptr;
  // Back to front reversed: later children first, then the object itself.
  const auto& children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Graphic* hit = TopmostIn(**it, screenPixels)) return hit;
  const auto& components = object.components();
  for (auto it = components.rbegin(); it != components.rend(); ++it)
    if (auto* graphic = dynamic_cast<Graphic*>(it->get()); graphic && graphic->Raycast(screenPixels)) return graphic;
  return nullptr;
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPixels) const {
  for (Canvas* canvas : RootCanvasesTopFirst())
    if (Graphic* hit = TopmostIn(canvas->gameObject(), screenPixels)) return hit;
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  const Input& input = Engine::Current().input();
  if (fingerId == kMousePointerId) return IsPointerOverUI(input.mousePosition());
  // The press may have shut the list already, so mOpenLists no longer tells; the remembered finger
  // keeps the answer true until its touch ends.
  if (mListPresses.contains(fingerId)) return true;
  for (const Touch& touch : input.touches())
    if (touch.fingerId == fingerId) return IsPointerOverUI(touch.position);
  return false;
}

Selectable* EventSystem::pressedBy(int fingerId) const {
  const auto it = mPresses.find(fingerId);
  return it == mPresses.end() ? nullptr : it->second;
}

Selectable* EventSystem::ControlFor(Graphic* graphic) {
  if (!graphic) return nullptr;
  // The search stops at the nearest control even if it is not interactable, so a disabled button
  // inside a larger control blocks the press instead of passing it up.
  for (const GameObject* o = &graphic->gameObject(); o; o = o->parent())
    if (Selectable* control = o->GetComponent<Selectable>()) return control;
  return nullptr;
}

bool EventSystem::Click(Button& button) { return button.Press(); }

bool EventSystem::Click(std::string_view nameOrPath) {
  GameObject* object = Engine::Current().world().Find(nameOrPath);
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button) {
    Log::Warning("Click: no active button named '" + std::string(nameOrPath) + "'.");
    return false;
  }
  if (!button->Press()) {
    Log::Warning("Click: button '" + std::string(nameOrPath) + "' is not interactable.");
    return false;
  }
  return true;
}

void EventSystem::OnFrame(FramePhase phase) {
  if (phase == FramePhase::AfterInput) DispatchTouches();
}

void EventSystem::DispatchTouches() {
  for (const Touch& touch : Engine::Current().input().touches()) {
    switch (touch.phase) {
      case TouchPhase::Began: {
        // If a finger id begins again while a press is still recorded for it, the old control is
        // released first so that it does not stay pressed.
        if (Selectable* previous = pressedBy(touch.fingerId)) previous->SetPressed(false);
        mPresses.erase(touch.fingerId);
        mListPresses.erase(touch.fingerId);
        if (!mOpenLists.empty()) {
          mListPresses.insert(touch.fingerId);
          PressOnOpenList(touch.position);
          break;
        }
        Selectable* control = ControlFor(RaycastTopmost(touch.position));
        if (control && control->IsInteractable()) {
          mPresses[touch.fingerId] = control;
          control->SetPressed(true);
        }
        break;
      }
      case TouchPhase::Ended: {
        mListPresses.erase(touch.fingerId);
        Selectable* pressed = pressedBy(touch.fingerId);
        if (!pressed) break;
        // Forgotten before the click, so a listener asking pressedBy sees no press; the click goes
        // on through the local pointer.
        mPresses.erase(touch.fingerId);
        pressed->SetPressed(false);
        if (ControlFor(RaycastTopmost(touch.position)) == pressed && pressed->IsInteractable())
          pressed->OnPointerClick();
        break;
      }
      case TouchPhase::Canceled:
        mListPresses.erase(touch.fingerId);
        if (Selectable* pressed = pressedBy(touch.fingerId)) pressed->SetPressed(false);
        mPresses.erase(touch.fingerId);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        break;
    }
  }
}

}  // namespace engine
