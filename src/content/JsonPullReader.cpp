#include "content/JsonPullReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cstdlib>
#endif

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence that starts at `at` (a byte
// of 0x80 or more), or 0 when it is not one: no overlong forms, no
// surrogates, nothing above U+10FFFF -- the same table the tree reader uses.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
  const auto in = [](unsigned value, unsigned low, unsigned high) { return value >= low && value <= high; };
  const unsigned lead = byte(0);
  if (in(lead, 0xC2, 0xDF)) return in(byte(1), 0x80, 0xBF) ? 2 : 0;
  if (in(lead, 0xE0, 0xEF)) {
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : 0xBF;
    return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
  }
  if (in(lead, 0xF0, 0xF4)) {
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
    return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// An integer token of at most 18 digits (always within 64 bits).
std::optional<std::int64_t> SmallInteger(std::string_view token) {
  const bool negative = token.front() == '-';
  const std::size_t first = negative ? 1 : 0;
  if (token.size() - first > 18) return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t i = first; i < token.size(); ++i) value = value * 10 + (token[i] - '0');
  return negative ? -value : value;
}

// A decimal of at most 15 significant digits whose power of ten is at most
// 22 either way: both are exact doubles, so their one product or quotient is
// the correctly rounded value, the same as strtod's. Most of the map's
// coordinates ("-18.3842") are read so. None for any other number.
std::optional<double> ShortDecimal(std::string_view token) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t at = 0;
  const bool negative = token[at] == '-';
  if (negative) ++at;
  std::uint64_t digits = 0;
  int significant = 0;
  int exponent = 0;
  const auto take = [&](char c) {
    if (significant > 0 || c != '0') ++significant;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  };
  for (; at < token.size() && IsDigit(token[at]); ++at) take(token[at]);
  if (at < token.size() && token[at] == '.')
    for (++at; at < token.size() && IsDigit(token[at]); ++at) {
      take(token[at]);
      --exponent;
    }
  if (significant > 15) return std::nullopt;
  if (at < token.size()) {  // the exponent: [eE][+-]?digits
    ++at;
    const bool down = token[at] == '-';
    if (token[at] == '+' || token[at] == '-') ++at;
    int written = 0;
    for (; at < token.size(); ++at) {
      written = written * 10 + (token[at] - '0');
      if (written > 400) return std::nullopt;
    }
    exponent += down ? -written : written;
  }
  if (exponent < -22 || exponent > 22) return std::nullopt;
  double value = static_cast<double>(digits);
  value = exponent < 0 ? value / kPowers[-exponent] : value * kPowers[exponent];
  return negative ? -value : value;
}

// A number with a fraction or an exponent, rounded to the nearest double
// as the tree reader's strtod does; none beyond the double range (the tree
// refuses an overflow) or below its normal range (left to the tree).
std::optional<double> FloatingNumber(std::string_view token) {
  if (const std::optional<double> value = ShortDecimal(token)) return value;
#ifdef __EMSCRIPTEN__
  // The browser build's C++ library has no floating from_chars.
  char buffer[64];
  if (token.size() >= sizeof buffer) return std::nullopt;
  token.copy(buffer, token.size());
  buffer[token.size()] = '\0';
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(buffer, &end);
  if (errno != 0 || end != buffer + token.size() || !std::isfinite(value)) return std::nullopt;
  return value;
#else
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) return std::nullopt;
  return value;
#endif
}

}  // namespace

JsonPullReader::JsonPullReader(std::string_view text) : mText(text) {
  // The tree reader skips a byte-order mark; this one leaves such a file to it.
  if (!mText.empty() && static_cast<unsigned char>(mText.front()) == 0xEF) throw Declined{};
}

void JsonPullReader::SkipWhiteSpace() {
  while (mAt < mText.size()) {
    const char c = mText[mAt];
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
    ++mAt;
  }
}

char JsonPullReader::Next() {
  SkipWhiteSpace();
  if (mAt >= mText.size()) throw Declined{};
  return mText[mAt];
}

void JsonPullReader::Expect(char c) {
  if (Next() != c) throw Declined{};
  ++mAt;
}

void JsonPullReader::ExpectLiteral(std::string_view literal) {
  if (mText.substr(mAt, literal.size()) != literal) throw Declined{};
  mAt += literal.size();
}

JsonPullReader::Kind JsonPullReader::Peek() {
  const char c = Next();
  switch (c) {
    case '{':
      return Kind::Object;
    case '[':
      return Kind::Array;
    case '"':
      return Kind::Text;
    case 't':
    case 'f':
      return Kind::Boolean;
    case 'n':
      return Kind::Null;
    default:
      if (c == '-' || IsDigit(c)) return Kind::Number;
      throw Declined{};
  }
}

void JsonPullReader::BeginObject() {
  if (mDepth >= kMaxDepth) throw Declined{};
  Expect('{');
  mStarted[mDepth++] = false;
}

bool JsonPullReader::NextMember(std::string_view& key) {
  if (mDepth == 0) throw Declined{};
  const char c = Next();
  if (c == '}') {
    ++mAt;
    --mDepth;
    return false;
  }
  if (mStarted[mDepth - 1]) {
    if (c != ',') throw Declined{};
    ++mAt;
  }
  mStarted[mDepth - 1] = true;
  if (Next() != '"') throw Declined{};
  key = ReadText();
  Expect(':');
  return true;
}

void JsonPullReader::BeginArray() {
  if (mDepth >= kMaxDepth) throw Declined{};
  Expect('[');
  mStarted[mDepth++] = false;
}

bool JsonPullReader::NextElement() {
  if (mDepth == 0) throw Declined{};
  const char c = Next();
  if (c == ']') {
    ++mAt;
    --mDepth;
    return false;
  }
  if (mStarted[mDepth - 1]) {
    if (c != ',') throw Declined{};
    ++mAt;
  }
  mStarted[mDepth - 1] = true;
  return true;
}

std::string_view JsonPullReader::ReadText() {
  Expect('"');
  const std::size_t start = mAt;
  const char* const text = mText.data();
  const std::size_t size = mText.size();
  bool escaped = false;
  while (true) {
    // The plain run: printable ASCII without quote or backslash.
    std::size_t run = mAt;
    while (run < size) {
      const auto c = static_cast<unsigned char>(text[run]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      ++run;
    }
    if (escaped) mScratch.append(text + mAt, run - mAt);
    mAt = run;
    if (mAt >= size) throw Declined{};
    const auto c = static_cast<unsigned char>(text[mAt]);
    if (c == '"') break;
    if (c < 0x20) throw Declined{};  // a control character must be escaped
    if (c == '\\') {
      if (!escaped) mScratch.assign(text + start, mAt - start);
      escaped = true;
      ++mAt;
      DecodeEscape();
      continue;
    }
    const std::size_t length = Utf8SequenceLength(mText, mAt);
    if (length == 0) throw Declined{};
    if (escaped) mScratch.append(text + mAt, length);
    mAt += length;
  }
  const std::string_view read = escaped ? std::string_view(mScratch) : mText.substr(start, mAt - start);
  ++mAt;  // the closing quote
  return read;
}

// After the backslash.
void JsonPullReader::DecodeEscape() {
  if (mAt >= mText.size()) throw Declined{};
  const char c = mText[mAt++];
  switch (c) {
    case '"':
    case '\\':
    case '/':
      mScratch += c;
      return;
    case 'b':
      mScratch += '\b';
      return;
    case 'f':
      mScratch += '\f';
      return;
    case 'n':
      mScratch += '\n';
      return;
    case 'r':
      mScratch += '\r';
      return;
    case 't':
      mScratch += '\t';
      return;
    case 'u':
      break;
    default:
      throw Declined{};
  }
  const auto hex4 = [this]() -> std::uint32_t {
    if (mAt + 4 > mText.size()) throw Declined{};
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexValue(mText[mAt++]);
      if (digit < 0) throw Declined{};
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
  };
  std::uint32_t codePoint = hex4();
  if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) throw Declined{};  // a low surrogate alone
  if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
    if (mText.substr(mAt, 2) != "\\u") throw Declined{};
    mAt += 2;
    const std::uint32_t low = hex4();
    if (low < 0xDC00 || low > 0xDFFF) throw Declined{};
    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(mScratch, codePoint);
}

bool JsonPullReader::ReadBoolean() {
  const char c = Next();
  if (c == 't') {
    ExpectLiteral("true");
    return true;
  }
  if (c == 'f') {
    ExpectLiteral("false");
    return false;
  }
  throw Declined{};
}

void JsonPullReader::ReadNull() {
  if (Next() != 'n') throw Declined{};
  ExpectLiteral("null");
}

JsonPullReader::Number JsonPullReader::ScanNumber() {
  const char first = Next();
  const std::size_t start = mAt;
  const auto digits = [this] {
    const std::size_t from = mAt;
    while (mAt < mText.size() && IsDigit(mText[mAt])) ++mAt;
    if (mAt == from) throw Declined{};
  };
  if (first == '-') ++mAt;
  if (mAt < mText.size() && mText[mAt] == '0') {
    ++mAt;
  } else {
    digits();
  }
  bool integral = true;
  if (mAt < mText.size() && mText[mAt] == '.') {
    ++mAt;
    digits();
    integral = false;
  }
  if (mAt < mText.size() && (mText[mAt] == 'e' || mText[mAt] == 'E')) {
    ++mAt;
    if (mAt < mText.size() && (mText[mAt] == '+' || mText[mAt] == '-')) ++mAt;
    digits();
    integral = false;
  }
  return {mText.substr(start, mAt - start), integral};
}

double JsonPullReader::ReadDouble() {
  const Number number = ScanNumber();
  if (number.integral) {
    // The tree holds an integer and converts it: "-0" is 0, not -0.0. Past
    // 15 digits the conversion may round; left to the tree.
    const std::size_t digits = number.text.size() - (number.text.front() == '-' ? 1 : 0);
    const std::optional<std::int64_t> value = digits <= 15 ? SmallInteger(number.text) : std::nullopt;
    if (!value) throw Declined{};
    return static_cast<double>(*value);
  }
  const std::optional<double> value = FloatingNumber(number.text);
  if (!value) throw Declined{};
  return *value;
}

std::int32_t JsonPullReader::ReadInt32() {
  const std::optional<std::int32_t> value = ReadNumberIfInt32();
  if (!value) throw Declined{};
  return *value;
}

std::optional<std::int32_t> JsonPullReader::ReadNumberIfInt32() {
  const Number number = ScanNumber();
  const std::optional<std::int64_t> value = number.integral ? SmallInteger(number.text) : std::nullopt;
  if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max()) {
    RequireDoubleRange(number);
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

// The tree refuses a number beyond the double range (an integer too long
// for 64 bits is read as a double too).
void JsonPullReader::RequireDoubleRange(const Number& number) {
  if (number.integral && SmallInteger(number.text)) return;
  if (!FloatingNumber(number.text)) throw Declined{};
}

void JsonPullReader::Skip() { SkipValue(0); }

void JsonPullReader::SkipValue(int depth) {
  switch (Peek()) {
    case Kind::Null:
      ReadNull();
      return;
    case Kind::Boolean:
      ReadBoolean();
      return;
    case Kind::Number:
      RequireDoubleRange(ScanNumber());
      return;
    case Kind::Text:
      ReadText();
      return;
    case Kind::Array:
      if (depth >= kMaxDepth) throw Declined{};
      BeginArray();
      while (NextElement()) SkipValue(depth + 1);
      return;
    case Kind::Object: {
      if (depth >= kMaxDepth) throw Declined{};
      BeginObject();
      std::string_view key;
      while (NextMember(key)) SkipValue(depth + 1);
      return;
    }
  }
}

void JsonPullReader::Finish() {
  SkipWhiteSpace();
  if (mDepth != 0 || mAt != mText.size()) throw Declined{};
}
