#pragma once
// A scene with one object ("Box") to tween, a colour target on it and a
// stand-in rect transform, driven by headless frames of 1/60 s.

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

class Tint : public engine::Component, public engine::ColorTarget {
 public:
  engine::Color color() const override { return mColor; }
  void SetColor(engine::Color c) override { mColor = c; }

 private:
  engine::Color mColor = engine::Color::White();
};

// What the UI's rect transform offers a tween: an anchored position in pixels.
class AnchoredBox : public engine::Component {
 public:
  engine::Vector2 anchoredPosition() const { return mPosition; }
  void SetAnchoredPosition(engine::Vector2 p) { mPosition = p; }

 private:
  engine::Vector2 mPosition{};
};

class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    LoadScene([this](engine::Scene& s) {
      mBox = &s.CreateGameObject("Box");
      mTint = &mBox->AddComponent<Tint>();
      mRect = &mBox->AddComponent<AnchoredBox>();
    });
    RunFrames(1);
  }

 public:
  engine::GameObject& box() { return *mBox; }
  engine::Transform& boxTransform() { return mBox->transform(); }
  Tint& tint() { return *mTint; }
  AnchoredBox& rect() { return *mRect; }
  engine::TweenManager& tweens() { return engine.System<engine::TweenManager>(); }
  // Records callbacks by name, in order.
  engine::Tween::Callback Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }

  std::vector<std::string> journal;

 private:
  engine::GameObject* mBox = nullptr;
  Tint* mTint = nullptr;
  AnchoredBox* mRect = nullptr;
};

}  // namespace tweentest
