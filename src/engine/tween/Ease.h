#pragma once
// Easing curves with the names, order and parameter conventions of the
// tweening library the game was designed against (DOTween), so that a
// curve named in the game's design behaves as its designers saw it.
//
// Parameters:
//   overshootOrAmplitude  Back: the overshoot (1.70158 gives ~10 %).
//                         Elastic: the amplitude (below 1 counts as 1).
//                         Flash family: the number of flashes.
//   period                Elastic: the period as a fraction of the tween's
//                         duration; 0 picks the library's default (0.3, and
//                         0.45 for InOutElastic).
//                         Flash family: -1..1, how the flashes weaken (<0)
//                         or strengthen (>0) over time; 0 keeps them equal.
//
// Every curve maps 0 to 0 and 1 to 1 except the Flash family: those end
// where their last flash ends, which is 1 only for an odd whole number of
// flashes (an even number ends at 0, the default 1.70158 "flashes" ends at
// about 0.089). A tween still lands exactly on its end value when it
// completes (see Tweener), so a panel eased in-flash arrives where it should.

namespace engine {

enum class Ease {
  Unset,  // the default of whoever applies it (tweeners: OutQuad, sequences: Linear)
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

// The library's defaults for a tween whose ease parameters are not given.
constexpr float kDefaultEaseOvershootOrAmplitude = 1.70158f;
constexpr float kDefaultEasePeriod = 0.0f;

// The eased fraction at `fraction` (0..1) of a tween's duration.
float EvaluateEase(Ease ease, float fraction, float overshootOrAmplitude = kDefaultEaseOvershootOrAmplitude,
                   float period = kDefaultEasePeriod);

// The ease's name as the game writes it ("OutElastic"); "Unset" for an unknown value.
const char* EaseName(Ease ease);

}  // namespace engine
