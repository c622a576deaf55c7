/*
 * Builds a profile whose counts are zero and whose list of shown questions is empty; IsFresh
 * judges by the values alone, so a profile built at MEDIUM is not fresh.
 */
#include "content/Player.h"

#include <utility>

Player::Player(std::string name, Level level, std::string photo_url)
    : mName(std::move(name)), mLevel(level), mPhoto_url(std::move(photo_url)) {}

std::string Player::getPlayerLevelAsString() const {
  switch (mLevel) {
    case Level::BEGINNER:
      return "beginner";
    case Level::MEDIUM:
      return "intermediate";
    case Level::EXPERT:
      return "expert";
  }
  return "";
}

bool Player::IsFresh() const {
  return mHighScore == 0 && mGoldCoins == 0 && mGem1Count == 0 && mGem2Count == 0 && mGem3Count == 0 &&
         mLevel == Level::BEGINNER && mQuestionsShown.empty();
}
