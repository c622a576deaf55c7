#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// Raised by the achievement registry and the rules, e.g. when one is asked
// for before it exists ("Instance not yet initialized").
class AchievementsManagerException : public std::runtime_error {
 public:
  AchievementsManagerException() : std::runtime_error("AchievementsManagerException") {}
  explicit AchievementsManagerException(const std::string& message, std::exception_ptr cause = nullptr)
      : std::runtime_error(message), mCause(std::move(cause)) {}
  const std::exception_ptr& cause() const { return mCause; }

 private:
  std::exception_ptr mCause;
};
