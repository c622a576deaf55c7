#pragma once
// A reader of JSON text one value at a time, straight into the game's
// records, for the large content files read at start (the map's point lists,
// the question banks): no tree of values is built, numbers are converted
// where they are read, texts without escapes are views into the text.
//
// It is strict: it accepts only what nlohmann::json::parse accepts, and reads
// each value as that tree would give it (a number as the tree's double, an
// integer only when the tree holds an integer). Anything it cannot read the
// same way -- malformed text, a byte-order mark, an integer too long for a
// double, a number beyond the double range, deep nesting -- throws
// `Declined`, and its callers then read the text with nlohmann's tree, whose
// message names what is wrong. Declining is never wrong, only slower; reading
// something the tree would read otherwise would be.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonPullReader {
 public:
  // The text is not read here: use the tree reader.
  struct Declined {};

  enum class Kind { Null, Boolean, Number, Text, Array, Object };

  // The text must outlive the reader.
  explicit JsonPullReader(std::string_view text);

  // The kind of the next value (white space skipped), without reading it.
  Kind Peek();

  // '{', then NextMember until it gives false (the '}' read). Each true
  // gives the member's key (valid until the next read) and reads its ':'.
  void BeginObject();
  bool NextMember(std::string_view& key);
  // '[', then NextElement before each element until it gives false (the ']' read).
  void BeginArray();
  bool NextElement();

  // A text (escapes decoded), valid until the next read.
  std::string_view ReadText();
  bool ReadBoolean();
  void ReadNull();
  // Any number, as the tree's get<double>().
  double ReadDouble();
  // An integer (no fraction, no exponent) from -2^31 to 2^31 - 1.
  std::int32_t ReadInt32();
  // Any number: the value when it is such an integer, none otherwise.
  std::optional<std::int32_t> ReadNumberIfInt32();
  // A whole array of numbers, each as ReadDouble or ReadInt32 reads it, in
  // one tight loop (the map's point and triangle lists). `values` is
  // replaced.
  void ReadDoubleArray(std::vector<double>& values);
  void ReadInt32Array(std::vector<int>& values);
  // Any value, checked as strictly as the rest.
  void Skip();
  // Nothing but white space is left.
  void Finish();

 private:
  // A number as scanned: ±digits × 10^exponent, the digits gathered while
  // scanning (exact while `significant` is at most 19).
  struct Number {
    std::string_view text;
    bool integral = true;  // no fraction and no exponent
    bool negative = false;
    std::uint64_t digits = 0;
    int significant = 0;  // digits from the first non-zero one
    int exponent = 0;     // the written one less the fraction's digits, capped at ±10000
  };
  void SkipWhiteSpace();
  char Next();  // the next byte past white space, not consumed; Declined at the end
  // An object or an array: its opening bracket, and the step to its next
  // item (false, past the closing bracket, when there is none).
  void Open(char bracket);
  bool NextItem(char closer);
  void Expect(char c);
  void ExpectLiteral(std::string_view literal);
  Number ScanNumber();
  bool ReadPlainDecimal(double& value);
  static std::optional<std::int64_t> IntegerOf(const Number& number);
  static std::optional<double> DoubleOf(const Number& number);
  static void RequireDoubleRange(const Number& number);
  template <class Value, class ReadOne>
  void ReadArray(std::vector<Value>& values, ReadOne readOne);
  void SkipValue(int depth);
  void DecodeEscape();

  static constexpr int kMaxDepth = 64;  // containers open at once; deeper is declined

  std::string_view mText;
  std::size_t mAt = 0;
  int mDepth = 0;                 // containers open
  bool mStarted[kMaxDepth] = {};  // per open container: an element or member was read
  std::string mScratch;           // a text with escapes, decoded
};
