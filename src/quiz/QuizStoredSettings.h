#pragma once
// The quiz's stored settings: the first-time flags of a round and the
// request for a rating.

#include "engine/StoredSetting.h"

struct QuizStoredSettings {
  // 0 until the first round has been played, then 1.
  static constexpr engine::StoredSetting<int> kFirstRound{"FIRST_ROUND", 0, {0, 1}};
  // -1 until the long-press tip was shown once, then 1.
  static constexpr engine::StoredSetting<int> kLongpressTipShown{"LONGPRESS_TIP_SHOWN", -1};
  // -1 until the player was asked for a rating, then 1.
  static constexpr engine::StoredSetting<int> kRatingRequested{"RATING_REQUESTED", -1};
};
