#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// Raised by the achievement test harness, e.g. when it is asked for before
// it exists ("Instance not yet initialized").
class TestManagerException : public std::runtime_error {
 public:
  TestManagerException() : std::runtime_error("TestManagerException") {}
  explicit TestManagerException(const std::string& message, std::exception_ptr cause = nullptr)
      : std::runtime_error(message), mCause(std::move(cause)) {}
  const std::exception_ptr& cause() const { return mCause; }

 private:
  std::exception_ptr mCause;
};
