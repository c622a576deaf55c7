#pragma once
// The smallest scene the pan-and-zoom camera works in: the event bus, the
// main camera with PanAndZoomDetailed, a map picture the size of India's
// and a UI canvas with a panel along the bottom of the screen. The window is
// the desktop's 540 × 960 portrait one.
//
// After SetUp the camera looks at the origin with size 10, so that one world
// unit is 48 pixels (960 pixels show 20 units), the quiz screen is showing
// and mouse mode is off (the touch rules as a phone plays them); tests that
// want the mouse turn it on.

#include <string>
#include <vector>

#include "camera/PanAndZoomDetailed.h"
#include "core/GameEvents.h"
#include "engine/EngineFixture.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameController.h"

// What the five hooks heard.
struct HookJournal {
  std::vector<engine::Vector2> starts, ends, taps, swipes;
  std::vector<std::pair<float, float>> pinches;
};

class CameraTest : public EngineTest {
 protected:
  static constexpr engine::Vector2 kScreen{540, 960};
  static constexpr float kPixelsPerUnit = 48;  // at size 10 on 960 pixels
  // The map picture: India with half a unit of sea around it (world units).
  static constexpr engine::Rect kPicture{-21.7236f, -22.4006f, 43.4472f, 44.8012f};
  // The bottom strip of the screen (pixels) that a UI panel covers.
  static constexpr float kPanelTopPixels = 100;

  void SetUp() override {
    backend.SetScreenSize(kScreen);
    LoadScene([this](engine::Scene& scene) { Build(scene); });
    RunFrames(1);  // Start: the fit to the picture
    pan->useMouse = false;
    SetView(10, {0, 0});
    GameEvents::Raise(GameEvents::WindowChanged{GameController::Windows::GAME_SCREEN});
    Listen();
  }

  void Build(engine::Scene& scene) {
    scene.CreateGameObject("EventManager").AddComponent<EventManager>();
    engine::GameObject& picture = scene.CreateGameObject("Background");
    background = &picture.AddComponent<engine::SpriteRenderer>();
    background->SetSprite(engine::Sprite::FromMesh("Background",
                                                   {{kPicture.xMin(), kPicture.yMin()},
                                                    {kPicture.xMax(), kPicture.yMin()},
                                                    {kPicture.xMax(), kPicture.yMax()},
                                                    {kPicture.xMin(), kPicture.yMax()}},
                                                   {0, 1, 2, 0, 2, 3}));
    engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(PanAndZoomDetailed::kMaxOrthoSize);  // the default view, as the game scene sets it
    pan = &cameraObject.AddComponent<PanAndZoomDetailed>();
    pan->background = background;

    engine::GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& panel = canvasObject.CreateChild("BottomPanel").AddComponent<engine::RectTransform>();
    panel.SetAnchors({0, 0}, {0, 0});
    panel.SetPivot({0, 0});
    panel.SetSizeDelta({kScreen.x, kPanelTopPixels});
    panel.gameObject().AddComponent<engine::Image>();
  }

  void Listen() {
    pan->onStartTouch.Subscribe([this](engine::Vector2 p) { heard.starts.push_back(p); });
    pan->onEndTouch.Subscribe([this](engine::Vector2 p) { heard.ends.push_back(p); });
    pan->onTap.Subscribe([this](engine::Vector2 p) { heard.taps.push_back(p); });
    pan->onSwipe.Subscribe([this](engine::Vector2 d) { heard.swipes.push_back(d); });
    pan->onPinch.Subscribe([this](float o, float n) { heard.pinches.emplace_back(o, n); });
  }

  void SetView(float size, engine::Vector2 centre) {
    camera->SetOrthographicSize(size);
    camera->transform().SetPosition({centre.x, centre.y, -10});
  }
  engine::Vector2 CameraXY() const { return engine::Vector2(camera->transform().position()); }

  // Each input takes effect in the next frame, which these run.
  void Press(int finger, engine::Vector2 at) {
    backend.PressPointer(finger, at);
    RunFrames(1);
  }
  void Move(int finger, engine::Vector2 to) {
    backend.MovePointer(finger, to);
    RunFrames(1);
  }
  void Release(int finger, engine::Vector2 at) {
    backend.ReleasePointer(finger, at);
    RunFrames(1);
  }

  engine::SpriteRenderer* background = nullptr;
  engine::Camera* camera = nullptr;
  PanAndZoomDetailed* pan = nullptr;
  HookJournal heard;
};
