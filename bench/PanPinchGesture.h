#pragma once
// A player looking around the map during a quiz question, as the fingers
// touch a 1080 × 1920 phone screen at 60 frames a second: a swipe at the
// whole-country view, a pinch into the north, pans of different lengths
// and speeds at that zoom, a pinch half way out, more pans, a pinch in
// again, and back out to the whole country. Each frame of the sequence says
// where each finger is (none, one or two); fingers accelerate and slow down
// as a hand does (smoothstep), and between strokes no finger touches.
//
// Screen pixels, origin at the bottom left (as the game's input reads
// them); the strokes keep to the map between the interface's top and
// bottom bars.

#include <cmath>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace pan_pinch {

struct Frame {
  std::optional<engine::Vector2> finger0;
  std::optional<engine::Vector2> finger1;
};

struct Stroke {
  enum class Kind { Rest, Pan, Pinch };
  Kind kind;
  int frames;
  engine::Vector2 from;  // pan: where the finger starts; pinch: the point between the fingers
  engine::Vector2 to;    // pan: where it ends
  float fromDistance;    // pinch: the fingers' distance, pixels
  float toDistance;
  float angleDegrees;  // pinch: the line through both fingers
};

inline Stroke Rest(int frames) { return {Stroke::Kind::Rest, frames, {}, {}, 0, 0, 0}; }
inline Stroke Pan(int frames, engine::Vector2 from, engine::Vector2 to) {
  return {Stroke::Kind::Pan, frames, from, to, 0, 0, 0};
}
inline Stroke Pinch(int frames, engine::Vector2 centre, float fromDistance, float toDistance, float angleDegrees) {
  return {Stroke::Kind::Pinch, frames, centre, centre, fromDistance, toDistance, angleDegrees};
}

inline const std::vector<Stroke>& Strokes() {
  static const std::vector<Stroke> strokes = {
      Rest(6),
      // At the whole country: a quick swipe the view's bounds mostly hold back.
      Pan(18, {760, 1000}, {420, 1080}),
      Rest(8),
      // Into the north: fingers spreading over half a second.
      Pinch(32, {560, 1250}, 260, 820, 35),
      Rest(6),
      // Looking around at that zoom: a slow pan, two quick ones, a long diagonal.
      Pan(40, {540, 900}, {640, 1350}),
      Rest(5),
      Pan(14, {800, 1100}, {380, 1040}),
      Rest(4),
      Pan(14, {360, 1000}, {760, 1120}),
      Rest(6),
      Pan(36, {300, 1450}, {820, 700}),
      Rest(8),
      // Half way out, then south along the coast.
      Pinch(24, {540, 1000}, 780, 480, -20),
      Rest(5),
      Pan(30, {540, 700}, {520, 1420}),
      Rest(4),
      Pan(22, {680, 1300}, {420, 760}),
      Rest(6),
      // Close in on a small state, nudge it under the finger, out to the whole country.
      Pinch(28, {620, 980}, 300, 900, 80),
      Rest(4),
      Pan(16, {620, 980}, {520, 1060}),
      Rest(4),
      Pinch(36, {540, 1000}, 900, 220, 10),
      Rest(12),
  };
  return strokes;
}

inline float Smoothstep(float t) { return t * t * (3 - 2 * t); }

// Every frame of the sequence, in order.
inline std::vector<Frame> Frames() {
  std::vector<Frame> frames;
  for (const Stroke& stroke : Strokes()) {
    for (int i = 0; i < stroke.frames; ++i) {
      const float t = stroke.frames > 1 ? Smoothstep(static_cast<float>(i) / static_cast<float>(stroke.frames - 1)) : 1;
      Frame frame;
      if (stroke.kind == Stroke::Kind::Pan) {
        frame.finger0 = engine::Vector2::Lerp(stroke.from, stroke.to, t);
      } else if (stroke.kind == Stroke::Kind::Pinch) {
        const float half = (stroke.fromDistance + (stroke.toDistance - stroke.fromDistance) * t) / 2;
        const float rad = stroke.angleDegrees * engine::kDegToRad;
        const engine::Vector2 arm{half * std::cos(rad), half * std::sin(rad)};
        frame.finger0 = stroke.from - arm;
        frame.finger1 = stroke.from + arm;
      }
      frames.push_back(frame);
    }
  }
  return frames;
}

}  // namespace pan_pinch
