#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// Raised by the audio manager, e.g. when it is asked for before it exists.
class AudioManagerException : public std::runtime_error {
 public:
  explicit AudioManagerException(const std::string& message, std::exception_ptr cause = nullptr)
      : std::runtime_error(message), mCause(std::move(cause)) {}
  const std::exception_ptr& cause() const { return mCause; }

 private:
  std::exception_ptr mCause;
};
