/*
 * Sets up a scene for UI tests and feeds it touch input frame by frame. The constructor loads an
 * empty scene and puts the shared canvas in it. Tests then hang elements under that canvas, or
 * under others made the same way, with each builder resting on the one before: a button is an
 * image, and an image is a plain rectangle.
 */
#pragma once
// A headless engine with one overlay canvas and builders for UI elements.

#include <string>

#include "engine/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UiTest : public EngineTest {
 protected:
  // 1080 × 1920 screen, canvas at constant scale 1: canvas units are pixels.
  UiTest() {
    // The scene has to be loaded first, because MakeCanvas creates its object in the active scene.
    LoadScene([](engine::Scene&) {});
    mCanvas = &MakeCanvas("Canvas", 0);
  }

  engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder) {
    auto& o = world().activeScene().CreateGameObject(name);
    o.AddComponent<engine::RectTransform>();
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
  }
  // A panel with its bottom-left corner at `position` (canvas units).
  engine::RectTransform& MakeElement(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                                     engine::Vector2 size) {
    auto& rect = parent.CreateChild(name).AddComponent<engine::RectTransform>();
    // With both anchors on the parent's bottom-left corner, the size delta is the element's full
    // size. Position {100, 200} with size {50, 40} covers x 100 to 150 and y 200 to 240.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
  }
  engine::Image& MakeImage(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                           engine::Vector2 size) {
    return MakeElement(name, parent, position, size).gameObject().AddComponent<engine::Image>();
  }
  engine::Button& MakeButton(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                             engine::Vector2 size) {
    engine::GameObject& o = MakeImage(name, parent, position, size).gameObject();
    return o.AddComponent<engine::Button>();
  }
  engine::GameObject& canvasObject() { return mCanvas->gameObject(); }
  engine::EventSystem& events() { return engine.System<engine::EventSystem>(); }

  // One frame with the finger down, one with it up.
  void Tap(int finger, engine::Vector2 down, engine::Vector2 up) {
    backend.PressPointer(finger, down);
    RunFrames(1);
    backend.ReleasePointer(finger, up);
    RunFrames(1);
  }

  engine::Canvas* mCanvas = nullptr;
};
