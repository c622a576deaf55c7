// The puzzle's error type in its four forms.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "puzzle/PuzzleException.h"

namespace {

TEST(PuzzleException, TheFourFormsKeepTheirMessage) {
  EXPECT_STREQ(PuzzleException().what(), "Exception of type 'PuzzleException' was thrown.");
  EXPECT_STREQ(PuzzleException("no pieces").what(), "no pieces");
  const std::exception_ptr cause = std::make_exception_ptr(std::runtime_error("cause"));
  const PuzzleException wrapped("outer", cause);
  EXPECT_STREQ(wrapped.what(), "outer");
  // Two exception pointers are equal only when they refer to the same exception object, so this
  // checks that the cause itself is kept. Without a cause the pointer is null.
  EXPECT_EQ(wrapped.InnerException(), cause);
  EXPECT_EQ(PuzzleException("x").InnerException(), nullptr);
}

TEST(PuzzleException, TheSerializedFormCarriesTheMessageOnly) {
  const PuzzleException original("Instance not yet initialized");
  // The text is compared exactly, so key order and the absence of spaces belong to the format.
  EXPECT_EQ(original.ToSerialized(), R"({"ClassName":"PuzzleException","Message":"Instance not yet initialized"})");
  EXPECT_STREQ(PuzzleException::FromSerialized(original.ToSerialized()).what(), "Instance not yet initialized");
}

// Among the refused inputs are valid JSON of the wrong shape: an array, another class name, a
// missing message and a message that is a number.
TEST(PuzzleException, AnythingElseIsRefusedAsSerializedForm) {
  for (const char* text : {"", "not json", "[]", R"({"ClassName":"SigninMgrException","Message":"m"})",
                           R"({"ClassName":"PuzzleException"})", R"({"ClassName":"PuzzleException","Message":3})"}) {
    EXPECT_THROW(PuzzleException::FromSerialized(text), std::invalid_argument) << text;
  }
}

}  // namespace
