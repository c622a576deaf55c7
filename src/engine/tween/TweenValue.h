#pragma once
// The arithmetic a value tween needs, for each kind of value it can drive:
// float, Vector2, Vector3 (world units or pixels) and Color (0..1, may
// overshoot while an elastic or back ease swings past the end).

#include <cmath>

#include "engine/Math.h"

namespace engine::tweenvalue {

inline float Add(float a, float b) { return a + b; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float Subtract(float a, float b) { return a - b; }
inline Vector2 Subtract(Vector2 a, Vector2 b) { return a - b; }
inline Vector3 Subtract(Vector3 a, Vector3 b) { return a - b; }
inline Color Subtract(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

inline float Scale(float v, float s) { return v * s; }
inline Vector2 Scale(Vector2 v, float s) { return v * s; }
inline Vector3 Scale(Vector3 v, float s) { return v * s; }
inline Color Scale(Color v, float s) { return {v.r * s, v.g * s, v.b * s, v.a * s}; }

// Snapping to whole units (pixel-exact UI moves); colours are never snapped.
inline float Snap(float v) { return std::round(v); }
inline Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
inline Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
inline Color Snap(Color v) { return v; }

}  // namespace engine::tweenvalue
