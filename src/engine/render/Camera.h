#pragma once
// The orthographic camera: it looks down the z axis at its transform's
// position (rotation about z honoured), showing orthographicSize world
// units above and below its centre and as much to the sides as the
// screen's aspect allows. Screen points are pixels with the origin at the
// bottom-left and y up, as engine::Input gives them; z carries the depth
// from the camera (world z = camera z + depth).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first camera, in scene order, that is enabled, on an active object
  // and tagged "MainCamera"; nullptr when there is none.
  static Camera* main();

  // Only orthographic projection exists; game code that asks keeps its
  // intent readable.
  bool orthographic() const { return true; }
  // Half the view height, world units.
  float orthographicSize() const { return mOrthographicSize; }
  void SetOrthographicSize(float halfHeightWorldUnits) { mOrthographicSize = halfHeightWorldUnits; }
  Color backgroundColor() const { return mBackgroundColor; }
  void SetBackgroundColor(Color color) { mBackgroundColor = color; }

  // Screen size in pixels (the backend's drawable size) and width / height.
  Vector2 pixelSize() const;
  float aspect() const;

  Vector3 ScreenToWorldPoint(Vector3 screenPixels) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screenPixels) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;

  // The world box the screen shows (around the rotated view when the
  // camera is rotated).
  Rect visibleWorldRect() const;

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  float mOrthographicSize = 5.0f;
  Color mBackgroundColor = Color::FromBytes(49, 77, 121, 0);
  bool mRegistered = false;
};

}  // namespace engine
