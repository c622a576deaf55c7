#pragma once
// Raised when a game operation (an ad, an achievement rule, a quiz component)
// is given a missing argument (a null callback, manager or scene object, an
// empty ad unit id). The message and ParamName() name the argument, e.g. "cb"
// or "mAdMgr.mAdMgrCb_Banner".

#include <stdexcept>
#include <string>

class ArgumentNullException : public std::invalid_argument {
 public:
  explicit ArgumentNullException(const std::string& paramName)
      : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), mParamName(paramName) {}
  const std::string& ParamName() const { return mParamName; }

 private:
  std::string mParamName;
};
