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
