#include "content/JsonPullReader.h"

#include <algorithm>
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
inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const std::size_t left = text.size() - at;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + at);
  const auto continuation = [&](std::size_t i) { return i < left && (bytes[i] & 0xC0) == 0x80; };
  const unsigned lead = bytes[0];
  if (lead < 0xC2) return 0;  // a continuation byte, or an overlong form of ASCII
  if (lead < 0xE0) return continuation(1) ? 2 : 0;
  if (lead < 0xF0) {
    if (!continuation(1) || !continuation(2)) return 0;
    if (lead == 0xE0 && bytes[1] < 0xA0) return 0;  // overlong
    if (lead == 0xED && bytes[1] > 0x9F) return 0;  // a surrogate
    return 3;
  }
  if (lead > 0xF4 || !continuation(1) || !continuation(2) || !continuation(3)) return 0;
  if (lead == 0xF0 && bytes[1] < 0x90) return 0;  // overlong
  if (lead == 0xF4 && bytes[1] > 0x8F) return 0;  // above U+10FFFF
  return 4;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A number with a fraction or an exponent, rounded to the nearest double
// as the tree reader's strtod does; none beyond the double range (the tree
// refuses an overflow) or below its normal range (left to the tree).
std::optional<double> FloatingNumber(std::string_view token) {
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
  // A local position: a store to the member could alias the text's bytes.
  const char* const text = mText.data();
  const std::size_t size = mText.size();
  std::size_t at = mAt;
  while (at < size) {
    const char c = text[at];
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') break;
    ++at;
  }
  mAt = at;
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

void JsonPullReader::Open(char bracket) {
  if (mDepth >= kMaxDepth) throw Declined{};
  Expect(bracket);
  mStarted[mDepth++] = false;
}

bool JsonPullReader::NextItem(char closer) {
  if (mDepth == 0) throw Declined{};
  const char c = Next();
  if (c == closer) {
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

void JsonPullReader::BeginObject() { Open('{'); }

bool JsonPullReader::NextMember(std::string_view& key) {
  if (!NextItem('}')) return false;
  if (Next() != '"') throw Declined{};
  key = ReadText();
  Expect(':');
  return true;
}

void JsonPullReader::BeginArray() { Open('['); }

bool JsonPullReader::NextElement() { return NextItem(']'); }

std::string_view JsonPullReader::ReadText() {
  Expect('"');
  const std::size_t start = mAt;
  const char* const text = mText.data();
  const std::size_t size = mText.size();
  bool escaped = false;
  while (true) {
    // A run of printable characters other than the quote and the backslash.
    std::size_t run = mAt;
    while (run < size) {
      const auto c = static_cast<unsigned char>(text[run]);
      if (c < 0x80) {
        if (c < 0x20 || c == '"' || c == '\\') break;
        ++run;
      } else {
        const std::size_t length = Utf8SequenceLength(mText, run);
        if (length == 0) throw Declined{};
        run += length;
      }
    }
    if (escaped) mScratch.append(text + mAt, run - mAt);
    mAt = run;
    if (mAt >= size) throw Declined{};
    const char c = text[mAt];
    if (c == '"') break;
    if (c != '\\') throw Declined{};  // a control character must be escaped
    if (!escaped) mScratch.assign(text + start, mAt - start);
    escaped = true;
    ++mAt;
    DecodeEscape();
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
  Next();
  // Locals, not members: they stay in registers through the digit loops.
  const char* const text = mText.data();
  const std::size_t size = mText.size();
  const std::size_t start = mAt;
  std::size_t at = mAt;
  bool negative = false;
  bool integral = true;
  std::uint64_t digits = 0;
  int significant = 0;
  int exponent = 0;
  const auto digit = [&] { return at < size && IsDigit(text[at]); };
  const auto take = [&] {
    const char c = text[at++];
    significant += (significant > 0 || c != '0') ? 1 : 0;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  };
  if (text[at] == '-') {
    negative = true;
    ++at;
  }
  if (!digit()) throw Declined{};
  if (text[at] == '0') {
    ++at;  // no more digits may follow: what does ends the number, and the next read declines
  } else {
    while (digit()) take();
  }
  if (at < size && text[at] == '.') {
    ++at;
    if (!digit()) throw Declined{};
    integral = false;
    while (digit()) {
      take();
      --exponent;
    }
  }
  if (at < size && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    integral = false;
    bool down = false;
    if (at < size && (text[at] == '+' || text[at] == '-')) down = text[at++] == '-';
    if (!digit()) throw Declined{};
    int written = 0;
    while (digit()) written = std::min(written * 10 + (text[at++] - '0'), 10000);
    exponent += down ? -written : written;
  }
  mAt = at;
  return {mText.substr(start, at - start), integral, negative, digits, significant, exponent};
}

std::optional<std::int64_t> JsonPullReader::IntegerOf(const Number& number) {
  if (!number.integral || number.significant > 18) return std::nullopt;
  const auto value = static_cast<std::int64_t>(number.digits);
  return number.negative ? -value : value;
}

// As the tree's get<double>(). An integer is held as one and converted:
// "-0" is 0, not -0.0; past 15 digits the conversion may round, and that is
// left to the tree. A decimal of at most 15 significant digits whose power
// of ten is at most 22 either way has two exact doubles for its digits and
// its power, so their one product or quotient is the correctly rounded
// value, as strtod's: most of the map's coordinates ("-18.3842") are read
// so. Any other number goes through the library's exact conversion.
std::optional<double> JsonPullReader::DoubleOf(const Number& number) {
  if (number.integral) {
    if (number.significant > 15) return std::nullopt;
    return static_cast<double>(*IntegerOf(number));
  }
  if (number.significant <= 15 && number.exponent >= -22 && number.exponent <= 22) {
    double value = static_cast<double>(number.digits);
    value = number.exponent < 0 ? value / kPowersOfTen[-number.exponent] : value * kPowersOfTen[number.exponent];
    return number.negative ? -value : value;
  }
  return FloatingNumber(number.text);
}

double JsonPullReader::ReadDouble() {
  const std::optional<double> value = DoubleOf(ScanNumber());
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
  const std::optional<std::int64_t> value = IntegerOf(number);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    RequireDoubleRange(number);
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

// The tree refuses a number beyond the double range (an integer too long
// for 64 bits is read as a double too).
void JsonPullReader::RequireDoubleRange(const Number& number) {
  if (IntegerOf(number)) return;
  if (!FloatingNumber(number.text)) throw Declined{};
}

// '[' number (',' number)* ']' or "[]", without the containers' bookkeeping.
template <class Value, class ReadOne>
void JsonPullReader::ReadArray(std::vector<Value>& values, ReadOne readOne) {
  values.clear();
  Expect('[');
  if (Next() == ']') {
    ++mAt;
    return;
  }
  while (true) {
    values.push_back(readOne());
    const char c = Next();
    ++mAt;
    if (c == ']') return;
    if (c != ',') throw Declined{};
  }
}

// The common form of a number in the map's lists, read in place:
// -?digits(.digits)? of at most 15 digits in all, followed by no exponent.
// False (nothing read) for any other form, which the full scan then reads.
bool JsonPullReader::ReadPlainDecimal(double& value) {
  const char* const begin = mText.data() + mAt;
  const char* const end = mText.data() + mText.size();
  const char* p = begin;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  if (p == end || !IsDigit(*p)) return false;
  std::uint64_t digits = 0;
  int count = 0;
  if (*p == '0') {
    ++p;
  } else {
    for (; p < end && IsDigit(*p); ++p, ++count) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  int fraction = 0;
  if (p < end && *p == '.') {
    ++p;
    for (; p < end && IsDigit(*p); ++p, ++fraction) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    if (fraction == 0) return false;
  }
  if (count + fraction > 15 || (p < end && (*p == 'e' || *p == 'E'))) return false;
  if (fraction == 0) {
    value = static_cast<double>(static_cast<std::int64_t>(digits));  // "-0" is 0, as the tree's integer
    if (negative) value = digits == 0 ? 0.0 : -value;
  } else {
    value = static_cast<double>(digits) / kPowersOfTen[fraction];
    if (negative) value = -value;
  }
  mAt += static_cast<std::size_t>(p - begin);
  return true;
}

void JsonPullReader::ReadDoubleArray(std::vector<double>& values) {
  ReadArray(values, [this] {
    double value = 0;
    SkipWhiteSpace();
    if (ReadPlainDecimal(value)) return value;
    const std::optional<double> scanned = DoubleOf(ScanNumber());
    if (!scanned) throw Declined{};
    return *scanned;
  });
}

void JsonPullReader::ReadInt32Array(std::vector<int>& values) {
  ReadArray(values, [this] {
    // Up to nine digits, without fraction or exponent: always an int32.
    SkipWhiteSpace();
    const char* const begin = mText.data() + mAt;
    const char* const end = mText.data() + mText.size();
    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    int value = 0;
    int count = 0;
    if (p < end && *p == '0') {
      ++p;
      count = 1;
    } else {
      for (; p < end && IsDigit(*p) && count < 9; ++p, ++count) value = value * 10 + (*p - '0');
    }
    // A tenth digit (or more), a fraction or an exponent: the full scan.
    if (count == 0 || (p < end && (*p == '.' || *p == 'e' || *p == 'E' || IsDigit(*p))))
      return ReadInt32();
    mAt += static_cast<std::size_t>(p - begin);
    return negative ? -value : value;
  });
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
