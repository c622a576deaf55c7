#pragma once
// UTF-8 to code points and back, for the code that works on characters
// rather than bytes (the Hindi font conversion, and its tests).
//
// Decoding never fails: each maximal ill-formed subsequence (the Unicode
// recommendation for U+FFFD substitution) becomes one U+FFFD, the
// replacement character. Ill-formed are: bytes that cannot start a sequence
// (80..BF, C0, C1, F5..FF), overlong forms, surrogates (U+D800..U+DFFF),
// values above U+10FFFF, and sequences cut off by the end of the text or by
// a byte that cannot continue them. The byte that cut a sequence short is
// read again as the start of the next one.
//
// Encoding writes the shortest form of each code point. A value that is not
// a Unicode scalar value (a surrogate, or above U+10FFFF) is written as
// U+FFFD, so the result is always valid UTF-8.

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\xfffd';

std::string Utf8Encode(std::u32string_view text);
// Appends the encoding of one code point to `bytes`.
void Utf8Append(std::string& bytes, char32_t c);
std::u32string Utf8Decode(std::string_view bytes);

}  // namespace engine
