#include "shell/UnicodeToKrutidev.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/Utf8.h"

namespace {

constexpr char32_t kShortI = U'\x093f';  // ि, stored after its consonant, drawn before it
constexpr char32_t kHalant = U'\x094d';  // ्, joins a half consonant to the next one
constexpr char32_t kRa = U'\x0930';      // र, with a halant before a consonant: the reph
constexpr char32_t kFontShortI = U'f';   // the font's short-i code
constexpr char32_t kFontReph = U'Z';     // the font's reph code, drawn after its syllable
// Appended for the reph step so that its look-ahead always stays inside the text.
constexpr std::u32string_view kLookAheadPadding = U"  ";

bool IsSyllableSign(char32_t c) { return UnicodeToKrutidev::kSyllableSigns.find(c) != std::u32string_view::npos; }

// The steps below change the text in place. Each gives what its searches and
// replace-alls over the whole text (left to right, without overlaps) give,
// without making a new string for each of them.

// --- Quotes and nukta letters ------------------------------------------------

char32_t PrecomposedNuktaLetter(char32_t consonant) {
  for (const UnicodeToKrutidev::NuktaLetter& letter : UnicodeToKrutidev::nukta_letters)
    if (letter.consonant == consonant) return letter.precomposed;
  return 0;
}

// Straight quotes become opening and closing codes in turn (with an odd count
// the last one opens), and a consonant whose nukta the table drops followed
// by the nukta becomes its precomposed letter. One pass: neither can make or
// break the other.
void CurlQuotesAndComposeNuktaLetters(std::u32string& text) {
  bool apostropheOpen = false;
  bool quoteOpen = false;
  std::size_t out = 0;
  for (std::size_t in = 0; in < text.size(); ++in) {
    char32_t c = text[in];
    if (c == U'\'') {
      c = apostropheOpen ? U'*' : U'^';
      apostropheOpen = !apostropheOpen;
    } else if (c == U'"') {
      c = quoteOpen ? U'\x00df' : U'\x00de';
      quoteOpen = !quoteOpen;
    } else if (in + 1 < text.size() && text[in + 1] == UnicodeToKrutidev::kNukta) {
      if (const char32_t precomposed = PrecomposedNuktaLetter(c)) {
        c = precomposed;
        ++in;
      }
    }
    text[out++] = c;
  }
  text.resize(out);
}

// --- Short i ------------------------------------------------------------------

// Replace-all of a two-character sequence by another of the same length.
void ReplaceAllPairs(std::u32string& text, char32_t a, char32_t b, char32_t to0, char32_t to1) {
  for (std::size_t i = 0; i + 1 < text.size();) {
    if (text[i] == a && text[i + 1] == b) {
      text[i] = to0;
      text[i + 1] = to1;
      i += 2;
    } else {
      ++i;
    }
  }
}

// Replace-all of a three-character sequence by another of the same length.
void ReplaceAllTriples(std::u32string& text, const char32_t (&from)[3], const char32_t (&to)[3]) {
  for (std::size_t i = 0; i + 2 < text.size();) {
    if (text[i] == from[0] && text[i + 1] == from[1] && text[i + 2] == from[2]) {
      std::copy(std::begin(to), std::end(to), text.begin() + static_cast<std::ptrdiff_t>(i));
      i += 3;
    } else {
      ++i;
    }
  }
}

// Moves each short-i sign in front of its consonant as "f", and on in front
// of every half consonant before it, so that it stands before the whole
// conjunct. Each move is a replace-all, so it also moves the same pair
// elsewhere in the text. A sign with nothing before it (index 0), and a
// conjunct that begins with a bare halant at index 0, have no character to
// carry the "f" over: the sign, or the "f", stays where it is. Each pass
// removes at least one sign, so the loop ends.
void MoveShortISigns(std::u32string& text) {
  std::size_t p = text.find(kShortI);
  while (p != std::u32string::npos) {
    if (p == 0) {
      p = text.find(kShortI, 1);
      continue;
    }
    const char32_t consonant = text[p - 1];
    ReplaceAllPairs(text, consonant, kShortI, kFontShortI, consonant);
    std::size_t q = p - 1;  // where the "f" now stands
    while (q > 1 && text[q - 1] == kHalant) {
      const char32_t halfConsonant = text[q - 2];
      ReplaceAllTriples(text, {halfConsonant, kHalant, kFontShortI}, {kFontShortI, halfConsonant, kHalant});
      q -= 2;
    }
    p = text.find(kShortI, q + 1);
  }
}

// --- Half tra and reph --------------------------------------------------------

// Replace-all of `find` by the shorter-or-equal `replace`, moving the rest of
// the text up behind each replacement.
void ReplaceAllShrinking(std::u32string& text, std::u32string_view find, std::u32string_view replace) {
  std::size_t in = text.find(find);
  if (in == std::u32string::npos) return;
  std::size_t out = in;
  while (in < text.size()) {
    if (text[in] == find[0] && std::u32string_view(text).substr(in, find.size()) == find) {
      std::copy(replace.begin(), replace.end(), text.begin() + static_cast<std::ptrdiff_t>(out));
      out += replace.size();
      in += find.size();
    } else {
      text[out++] = text[in++];
    }
  }
  text.resize(out);
}

// Moves each reph (र् before a consonant) behind its syllable, the consonant
// with its signs, as "Z": a replace-all of the reph with that syllable,
// wherever it stands, and again from the first reph of the text. A text that
// begins with a reph keeps all of them in place for the table. Each pass
// shortens the text by at least one character, so the loop ends.
void MoveRephs(std::u32string& text) {
  constexpr char32_t kReph[] = {kRa, kHalant};
  std::u32string rephOverSyllable;  // र् and the syllable, as stored
  std::u32string syllableThenReph;  // the syllable, then the font's reph
  std::size_t p = text.find(kReph, 0, 2);
  while (p != std::u32string::npos && p > 0 && p + 2 < text.size()) {
    std::size_t syllableEnd = p + 3;
    while (syllableEnd < text.size() && IsSyllableSign(text[syllableEnd])) ++syllableEnd;
    rephOverSyllable.assign(text, p, syllableEnd - p);
    syllableThenReph.assign(text, p + 2, syllableEnd - p - 2);
    syllableThenReph.push_back(kFontReph);
    ReplaceAllShrinking(text, rephOverSyllable, syllableThenReph);
    p = text.find(kReph, 0, 2);
  }
}

// --- Substitution ------------------------------------------------------------

// The substitution step in one pass over the text, derived from the order of
// replacements (SubstitutionOrder).
//
// Done plainly, it is one replace-all per replacement, in order. Every font
// code a replacement writes is one that no replacement at or after it can
// match, alone or with its neighbours (the tests check that of the data), so
// each replacement only ever matches characters of the text as it was when
// the step began, and its first replace-all leaves none behind. The step
// then comes to this: of all the places where a replacement's sequence
// occurs in the text, take them in the order of the replacements and, for
// one replacement, from left to right, and keep each place whose characters
// no place kept before it has taken.
//
// Places that overlap form a cluster; no place reaches from one cluster into
// another, so each cluster is decided on its own. Most clusters are one
// syllable, and in most of them the first replacement to come covers the
// whole cluster.
class Substitution {
 public:
  Substitution() {
    const std::vector<UnicodeToKrutidev::Replacement>& order = UnicodeToKrutidev::SubstitutionOrder();
    struct BuildNode {
      std::uint16_t pass = kNoPass;
      std::vector<std::pair<char32_t, std::uint32_t>> children;
    };
    std::vector<BuildNode> tree(1);  // the root
    for (std::size_t pass = 0; pass < order.size(); ++pass) {
      const UnicodeToKrutidev::Replacement& replacement = order[pass];
      mFontCodes.push_back(engine::Utf8Encode(replacement.fontCodes));
      mLengths.push_back(static_cast<std::uint8_t>(replacement.unicode.size()));
      mLongest = std::max(mLongest, replacement.unicode.size());
      std::uint32_t node = 0;
      for (const char32_t c : replacement.unicode) {
        auto& children = tree[node].children;
        const auto found = std::find_if(children.begin(), children.end(), [c](const auto& e) { return e.first == c; });
        if (found != children.end()) {
          node = found->second;
        } else {
          const auto child = static_cast<std::uint32_t>(tree.size());
          children.emplace_back(c, child);
          tree.emplace_back();
          node = child;
        }
      }
      // A sequence given twice: only its first replacement can ever match.
      if (tree[node].pass == kNoPass) tree[node].pass = static_cast<std::uint16_t>(pass);
    }
    // Flattened: each node's children side by side in one array.
    for (const BuildNode& built : tree) {
      Node node;
      node.pass = built.pass;
      node.firstChild = static_cast<std::uint32_t>(mEdges.size());
      for (const auto& [c, child] : built.children) {
        if (&built == &tree[0] && c < kDenseRootSize) {
          mDenseRoot[c] = child;
        } else {
          mEdges.push_back({c, child});
        }
      }
      node.endChild = static_cast<std::uint32_t>(mEdges.size());
      mNodes.push_back(node);
    }
  }

  std::string Apply(std::u32string_view text) const {
    std::string out;
    out.reserve(text.size() * 2);
    std::vector<Place>& cluster = Scratch().cluster;
    std::size_t at = 0;
    while (at < text.size()) {
      cluster.clear();
      std::size_t end = FindPlaces(text, at, cluster);
      if (cluster.empty()) {  // nothing to replace here
        engine::Utf8Append(out, text[at++]);
        continue;
      }
      for (std::size_t next = at + 1; next < end; ++next) end = std::max(end, FindPlaces(text, next, cluster));
      const auto first = std::min_element(cluster.begin(), cluster.end());
      if (first->at == at && first->at + mLengths[first->pass] == end) {
        out += mFontCodes[first->pass];  // the first to come takes the whole cluster
      } else {
        Decide(text.substr(at, end - at), at, cluster, out);
      }
      at = end;
    }
    return out;
  }

 private:
  static constexpr std::uint16_t kNoPass = 0xffff;
  // The first character of a sequence is looked up directly up to the end of
  // the Devanagari block (where all but the curly quotes' sequences begin).
  static constexpr char32_t kDenseRootSize = 0x0980;

  struct Node {
    std::uint16_t pass = kNoPass;  // the replacement whose sequence ends here
    std::uint32_t firstChild = 0;  // children: mEdges[firstChild, endChild)
    std::uint32_t endChild = 0;
  };
  struct Edge {
    char32_t c;
    std::uint32_t node;
  };
  // A place where a replacement's sequence occurs; ordered as they are taken.
  struct Place {
    std::uint16_t pass;
    std::uint32_t at;  // index of the sequence's first character
    bool operator<(const Place& other) const { return pass != other.pass ? pass < other.pass : at < other.at; }
  };
  struct Buffers {
    std::vector<Place> cluster;
    std::vector<std::int32_t> owner;
  };
  // Reused by every call on this thread, so that a conversion allocates
  // little besides its result.
  static Buffers& Scratch() {
    thread_local Buffers buffers;
    return buffers;
  }

  // The node after `c` from `node`; 0 (the root) when there is none.
  std::uint32_t Child(std::uint32_t node, char32_t c) const {
    if (node == 0 && c < kDenseRootSize) return mDenseRoot[c];
    for (std::uint32_t e = mNodes[node].firstChild; e < mNodes[node].endChild; ++e)
      if (mEdges[e].c == c) return mEdges[e].node;
    return 0;
  }

  // Adds the places whose sequence begins at `at`; returns where the longest
  // of them ends (`at` + 1 when there is none).
  std::size_t FindPlaces(std::u32string_view text, std::size_t at, std::vector<Place>& places) const {
    std::size_t end = at + 1;
    std::uint32_t node = 0;
    for (std::size_t i = at; i < text.size() && i < at + mLongest; ++i) {
      node = Child(node, text[i]);
      if (node == 0) break;
      if (mNodes[node].pass == kNoPass) continue;
      places.push_back({mNodes[node].pass, static_cast<std::uint32_t>(at)});
      end = i + 1;
    }
    return end;
  }

  // The places of one cluster (`text`, starting at `offset` of the whole
  // text) taken in order, each only if its characters are still free.
  void Decide(std::u32string_view text, std::size_t offset, std::vector<Place>& places, std::string& out) const {
    constexpr std::int32_t kUntouched = -1;
    constexpr std::int32_t kTaken = -2;  // by the place that starts before it
    std::sort(places.begin(), places.end());
    std::vector<std::int32_t>& owner = Scratch().owner;  // by character: the pass starting there
    owner.assign(text.size(), kUntouched);
    for (const Place& place : places) {
      const std::size_t from = place.at - offset;
      const std::size_t to = from + mLengths[place.pass];
      if (std::any_of(owner.begin() + static_cast<std::ptrdiff_t>(from),
                      owner.begin() + static_cast<std::ptrdiff_t>(to), [](std::int32_t o) { return o != kUntouched; }))
        continue;
      owner[from] = place.pass;
      std::fill(owner.begin() + static_cast<std::ptrdiff_t>(from) + 1, owner.begin() + static_cast<std::ptrdiff_t>(to),
                kTaken);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (owner[i] == kUntouched) {
        engine::Utf8Append(out, text[i]);
      } else if (owner[i] != kTaken) {
        out += mFontCodes[static_cast<std::size_t>(owner[i])];
      }
    }
  }

  std::array<std::uint32_t, kDenseRootSize> mDenseRoot{};
  std::vector<Node> mNodes;
  std::vector<Edge> mEdges;
  std::vector<std::string> mFontCodes;  // by pass, UTF-8
  std::vector<std::uint8_t> mLengths;   // by pass, in characters
  std::size_t mLongest = 0;             // the longest sequence, in characters
};

}  // namespace

// clang-format off
const std::array<std::u32string_view, UnicodeToKrutidev::kTableSize> UnicodeToKrutidev::array_one = {
    U"\x2018",  //   0 '‘'
    U"\x2019",  //   1 '’'
    U"\x201c",  //   2 '“'
    U"\x201d",  //   3 '”'
    U"\x0028",  //   4 '('
    U"\x0029",  //   5 ')'
    U"\x007b",  //   6 '{'
    U"\x007d",  //   7 '}'
    U"\x003d",  //   8 '='
    U"\x0964",  //   9 '।'
    U"\x003f",  //  10 '?'
    U"\x002d",  //  11 '-'
    U"\x00b5",  //  12 'µ'
    U"\x0970",  //  13 '॰'
    U"\x002c",  //  14 ','
    U"\x002e",  //  15 '.'
    U"\x094d\x0020",  //  16 '् '
    U"\x0966",  //  17 '०'
    U"\x0967",  //  18 '१'
    U"\x0968",  //  19 '२'
    U"\x0969",  //  20 '३'
    U"\x096a",  //  21 '४'
    U"\x096b",  //  22 '५'
    U"\x096c",  //  23 '६'
    U"\x096d",  //  24 '७'
    U"\x096e",  //  25 '८'
    U"\x096f",  //  26 '९'
    U"\x0078",  //  27 'x'
    U"\x092b\x093c\x094d",  //  28 'फ़्'
    U"\x0915\x093c",  //  29 'क़'
    U"\x0916\x093c",  //  30 'ख़'
    U"\x0917\x093c",  //  31 'ग़'
    U"\x091c\x093c\x094d",  //  32 'ज़्'
    U"\x091c\x093c",  //  33 'ज़'
    U"\x0921\x093c",  //  34 'ड़'
    U"\x0922\x093c",  //  35 'ढ़'
    U"\x092b\x093c",  //  36 'फ़'
    U"\x092f\x093c",  //  37 'य़'
    U"\x0931",  //  38 'ऱ'
    U"\x0929",  //  39 'ऩ'
    U"\x0924\x094d\x0924\x094d",  //  40 'त्त्'
    U"\x0924\x094d\x0924",  //  41 'त्त'
    U"\x0915\x094d\x0924",  //  42 'क्त'
    U"\x0926\x0943",  //  43 'दृ'
    U"\x0915\x0943",  //  44 'कृ'
    U"\x0939\x094d\x0928",  //  45 'ह्न'
    U"\x0939\x094d\x092f",  //  46 'ह्य'
    U"\x0939\x0943",  //  47 'हृ'
    U"\x0939\x094d\x092e",  //  48 'ह्म'
    U"\x0939\x094d\x0930",  //  49 'ह्र'
    U"\x0939\x094d",  //  50 'ह्'
    U"\x0926\x094d\x0926",  //  51 'द्द'
    U"\x0915\x094d\x0937\x094d",  //  52 'क्ष्'
    U"\x0915\x094d\x0937",  //  53 'क्ष'
    U"\x0924\x094d\x0930\x094d",  //  54 'त्र्'
    U"\x0924\x094d\x0930",  //  55 'त्र'
    U"\x091c\x094d\x091e",  //  56 'ज्ञ'
    U"\x091b\x094d\x092f",  //  57 'छ्य'
    U"\x091f\x094d\x092f",  //  58 'ट्य'
    U"\x0920\x094d\x092f",  //  59 'ठ्य'
    U"\x0921\x094d\x092f",  //  60 'ड्य'
    U"\x0922\x094d\x092f",  //  61 'ढ्य'
    U"\x0926\x094d\x092f",  //  62 'द्य'
    U"\x0926\x094d\x0935",  //  63 'द्व'
    U"\x0936\x094d\x0930",  //  64 'श्र'
    U"\x091f\x094d\x0930",  //  65 'ट्र'
    U"\x0921\x094d\x0930",  //  66 'ड्र'
    U"\x0922\x094d\x0930",  //  67 'ढ्र'
    U"\x091b\x094d\x0930",  //  68 'छ्र'
    U"\x0915\x094d\x0930",  //  69 'क्र'
    U"\x092b\x094d\x0930",  //  70 'फ्र'
    U"\x0926\x094d\x0930",  //  71 'द्र'
    U"\x092a\x094d\x0930",  //  72 'प्र'
    U"\x0917\x094d\x0930",  //  73 'ग्र'
    U"\x0930\x0941",  //  74 'रु'
    U"\x0930\x0942",  //  75 'रू'
    U"\x094d\x0930",  //  76 '्र'
    U"\x0913",  //  77 'ओ'
    U"\x0914",  //  78 'औ'
    U"\x0906",  //  79 'आ'
    U"\x0905",  //  80 'अ'
    U"\x0908",  //  81 'ई'
    U"\x0907",  //  82 'इ'
    U"\x0909",  //  83 'उ'
    U"\x090a",  //  84 'ऊ'
    U"\x0910",  //  85 'ऐ'
    U"\x090f",  //  86 'ए'
    U"\x090b",  //  87 'ऋ'
    U"\x0915\x094d",  //  88 'क्'
    U"\x0915",  //  89 'क'
    U"\x0915\x094d\x0915",  //  90 'क्क'
    U"\x0916\x094d",  //  91 'ख्'
    U"\x0916",  //  92 'ख'
    U"\x0917\x094d",  //  93 'ग्'
    U"\x0917",  //  94 'ग'
    U"\x0918\x094d",  //  95 'घ्'
    U"\x0918",  //  96 'घ'
    U"\x0919",  //  97 'ङ'
    U"\x091a\x0948",  //  98 'चै'
    U"\x091a\x094d",  //  99 'च्'
    U"\x091a",  // 100 'च'
    U"\x091b",  // 101 'छ'
    U"\x091c\x094d",  // 102 'ज्'
    U"\x091c",  // 103 'ज'
    U"\x091d\x094d",  // 104 'झ्'
    U"\x091d",  // 105 'झ'
    U"\x091e",  // 106 'ञ'
    U"\x091f\x094d\x091f",  // 107 'ट्ट'
    U"\x091f\x094d\x0920",  // 108 'ट्ठ'
    U"\x091f",  // 109 'ट'
    U"\x0920",  // 110 'ठ'
    U"\x0921\x094d\x0921",  // 111 'ड्ड'
    U"\x0921\x094d\x0922",  // 112 'ड्ढ'
    U"\x0921",  // 113 'ड'
    U"\x0922",  // 114 'ढ'
    U"\x0923\x094d",  // 115 'ण्'
    U"\x0923",  // 116 'ण'
    U"\x0924\x094d",  // 117 'त्'
    U"\x0924",  // 118 'त'
    U"\x0925\x094d",  // 119 'थ्'
    U"\x0925",  // 120 'थ'
    U"\x0926\x094d\x0927",  // 121 'द्ध'
    U"\x0926",  // 122 'द'
    U"\x0927\x094d",  // 123 'ध्'
    U"\x0927",  // 124 'ध'
    U"\x0928\x094d",  // 125 'न्'
    U"\x0928",  // 126 'न'
    U"\x092a\x094d",  // 127 'प्'
    U"\x092a",  // 128 'प'
    U"\x092b\x094d",  // 129 'फ्'
    U"\x092b",  // 130 'फ'
    U"\x092c\x094d",  // 131 'ब्'
    U"\x092c",  // 132 'ब'
    U"\x092d\x094d",  // 133 'भ्'
    U"\x092d",  // 134 'भ'
    U"\x092e\x094d",  // 135 'म्'
    U"\x092e",  // 136 'म'
    U"\x092f\x094d",  // 137 'य्'
    U"\x092f",  // 138 'य'
    U"\x0930",  // 139 'र'
    U"\x0932\x094d",  // 140 'ल्'
    U"\x0932",  // 141 'ल'
    U"\x0933",  // 142 'ळ'
    U"\x0935\x094d",  // 143 'व्'
    U"\x0935",  // 144 'व'
    U"\x0936\x094d",  // 145 'श्'
    U"\x0936",  // 146 'श'
    U"\x0937\x094d",  // 147 'ष्'
    U"\x0937",  // 148 'ष'
    U"\x0938\x094d",  // 149 'स्'
    U"\x0938",  // 150 'स'
    U"\x0939",  // 151 'ह'
    U"\x0911",  // 152 'ऑ'
    U"\x0949",  // 153 'ॉ'
    U"\x094b",  // 154 'ो'
    U"\x094c",  // 155 'ौ'
    U"\x093e",  // 156 'ा'
    U"\x0940",  // 157 'ी'
    U"\x0941",  // 158 'ु'
    U"\x0942",  // 159 'ू'
    U"\x0943",  // 160 'ृ'
    U"\x0947",  // 161 'े'
    U"\x0948",  // 162 'ै'
    U"\x0902",  // 163 'ं'
    U"\x0901",  // 164 'ँ'
    U"\x0903",  // 165 'ः'
    U"\x0945",  // 166 'ॅ'
    U"\x093d",  // 167 'ऽ'
    U"\x094d\x0020",  // 168 '् '
    U"\x094d",  // 169 '्'
};

const std::array<std::u32string_view, UnicodeToKrutidev::kTableSize> UnicodeToKrutidev::array_two = {
    U"\x005e",  //   0 '^'
    U"\x002a",  //   1 '*'
    U"\x00de",  //   2 'Þ'
    U"\x00df",  //   3 'ß'
    U"\x00bc",  //   4 '¼'
    U"\x00bd",  //   5 '½'
    U"\x00bf",  //   6 '¿'
    U"\x00c0",  //   7 'À'
    U"\x00be",  //   8 '¾'
    U"\x0041",  //   9 'A'
    U"\x005c",  //  10 '\'
    U"\x0026",  //  11 '&'
    U"\x0026",  //  12 '&'
    U"\x0152",  //  13 'Œ'
    U"\x005d",  //  14 ']'
    U"\x002d",  //  15 '-'
    U"\x007e\x0020",  //  16 '~ '
    U"\x00e5",  //  17 'å'
    U"\x0192",  //  18 'ƒ'
    U"\x201e",  //  19 '„'
    U"\x2026",  //  20 '…'
    U"\x2020",  //  21 '†'
    U"\x2021",  //  22 '‡'
    U"\x02c6",  //  23 'ˆ'
    U"\x2030",  //  24 '‰'
    U"\x0160",  //  25 'Š'
    U"\x2039",  //  26 '‹'
    U"\x00db",  //  27 'Û'
    U"\x00b6",  //  28 '¶'
    U"\x0064",  //  29 'd'
    U"\x005b\x006b",  //  30 '[k'
    U"\x0078",  //  31 'x'
    U"\x0054",  //  32 'T'
    U"\x0074",  //  33 't'
    U"\x004d\x002b",  //  34 'M+'
    U"\x003c\x002b",  //  35 '<+'
    U"\x0051",  //  36 'Q'
    U"\x003b",  //  37 ';'
    U"\x006a",  //  38 'j'
    U"\x0075",  //  39 'u'
    U"\x00d9",  //  40 'Ù'
    U"\x00d9\x006b",  //  41 'Ùk'
    U"\x0044\x0072",  //  42 'Dr'
    U"\x2013",  //  43 '–'
    U"\x2014",  //  44 '—'
    U"\x00e0",  //  45 'à'
    U"\x00e1",  //  46 'á'
    U"\x00e2",  //  47 'â'
    U"\x00e3",  //  48 'ã'
    U"\x00ba\x007a",  //  49 'ºz'
    U"\x00ba",  //  50 'º'
    U"\x00ed",  //  51 'í'
    U"\x007b",  //  52 '{'
    U"\x007b\x006b",  //  53 '{k'
    U"\x00ab",  //  54 '«'
    U"\x003d",  //  55 '='
    U"\x004b",  //  56 'K'
    U"\x004e\x00ee",  //  57 'Nî'
    U"\x0056\x00ee",  //  58 'Vî'
    U"\x0042\x00ee",  //  59 'Bî'
    U"\x004d\x00ee",  //  60 'Mî'
    U"\x003c\x00ee",  //  61 '<î'
    U"\x007c",  //  62 '|'
    U"\x007d",  //  63 '}'
    U"\x004a",  //  64 'J'
    U"\x0056\x00aa",  //  65 'Vª'
    U"\x004d\x00aa",  //  66 'Mª'
    U"\x003c\x00aa\x00aa",  //  67 '<ªª'
    U"\x004e\x00aa",  //  68 'Nª'
    U"\x00d8",  //  69 'Ø'
    U"\x00dd",  //  70 'Ý'
    U"\x00e6",  //  71 'æ'
    U"\x00e7",  //  72 'ç'
    U"\x0078\x007a",  //  73 'xz'
    U"\x0023",  //  74 '#'
    U"\x003a",  //  75 ':'
    U"\x007a",  //  76 'z'
    U"\x0076\x006b\x0073",  //  77 'vks'
    U"\x0076\x006b\x0053",  //  78 'vkS'
    U"\x0076\x006b",  //  79 'vk'
    U"\x0076",  //  80 'v'
    U"\x0062\x005a",  //  81 'bZ'
    U"\x0062",  //  82 'b'
    U"\x006d",  //  83 'm'
    U"\x00c5",  //  84 'Å'
    U"\x002c\x0073",  //  85 ',s'
    U"\x002c",  //  86 ','
    U"\x005f",  //  87 '_'
    U"\x0044",  //  88 'D'
    U"\x0064",  //  89 'd'
    U"\x00f4",  //  90 'ô'
    U"\x005b",  //  91 '['
    U"\x005b\x006b",  //  92 '[k'
    U"\x0058",  //  93 'X'
    U"\x0078",  //  94 'x'
    U"\x003f",  //  95 '?'
    U"\x003f\x006b",  //  96 '?k'
    U"\x00b3",  //  97 '³'
    U"\x0070\x006b\x0053",  //  98 'pkS'
    U"\x0050",  //  99 'P'
    U"\x0070",  // 100 'p'
    U"\x004e",  // 101 'N'
    U"\x0054",  // 102 'T'
    U"\x0074",  // 103 't'
    U"\x00f7",  // 104 '÷'
    U"\x003e",  // 105 '>'
    U"\x00a5",  // 106 '¥'
    U"\x00ea",  // 107 'ê'
    U"\x00eb",  // 108 'ë'
    U"\x0056",  // 109 'V'
    U"\x0042",  // 110 'B'
    U"\x00ec",  // 111 'ì'
    U"\x00ef",  // 112 'ï'
    U"\x004d",  // 113 'M'
    U"\x003c",  // 114 '<'
    U"\x002e",  // 115 '.'
    U"\x002e\x006b",  // 116 '.k'
    U"\x0052",  // 117 'R'
    U"\x0072",  // 118 'r'
    U"\x0046",  // 119 'F'
    U"\x0046\x006b",  // 120 'Fk'
    U"\x0029",  // 121 ')'
    U"\x006e",  // 122 'n'
    U"\x002f",  // 123 '/'
    U"\x002f\x006b",  // 124 '/k'
    U"\x0055",  // 125 'U'
    U"\x0075",  // 126 'u'
    U"\x0049",  // 127 'I'
    U"\x0069",  // 128 'i'
    U"\x00b6",  // 129 '¶'
    U"\x0051",  // 130 'Q'
    U"\x0043",  // 131 'C'
    U"\x0063",  // 132 'c'
    U"\x0048",  // 133 'H'
    U"\x0048\x006b",  // 134 'Hk'
    U"\x0045",  // 135 'E'
    U"\x0065",  // 136 'e'
    U"\x00b8",  // 137 '¸'
    U"\x003b",  // 138 ';'
    U"\x006a",  // 139 'j'
    U"\x0059",  // 140 'Y'
    U"\x0079",  // 141 'y'
    U"\x0047",  // 142 'G'
    U"\x004f",  // 143 'O'
    U"\x006f",  // 144 'o'
    U"\x0027",  // 145 '''
    U"\x0027\x006b",  // 146 ''k'
    U"\x0022",  // 147 '"'
    U"\x0022\x006b",  // 148 '"k'
    U"\x004c",  // 149 'L'
    U"\x006c",  // 150 'l'
    U"\x0067",  // 151 'g'
    U"\x0076\x201a",  // 152 'v‚'
    U"\x201a",  // 153 '‚'
    U"\x006b\x0073",  // 154 'ks'
    U"\x006b\x0053",  // 155 'kS'
    U"\x006b",  // 156 'k'
    U"\x0068",  // 157 'h'
    U"\x0071",  // 158 'q'
    U"\x0077",  // 159 'w'
    U"\x0060",  // 160 '`'
    U"\x0073",  // 161 's'
    U"\x0053",  // 162 'S'
    U"\x0061",  // 163 'a'
    U"\x00a1",  // 164 '¡'
    U"\x0025",  // 165 '%'
    U"\x0057",  // 166 'W'
    U"\x00b7",  // 167 '·'
    U"\x007e\x0020",  // 168 '~ '
    U"\x007e",  // 169 '~'
};

// clang-format on

const std::array<UnicodeToKrutidev::NuktaLetter, 6> UnicodeToKrutidev::nukta_letters = {{
    {U'\x0915', U'\x0958'},
    {U'\x0916', U'\x0959'},
    {U'\x0917', U'\x095a'},
    {U'\x091c', U'\x095b'},
    {U'\x092b', U'\x095e'},
    {U'\x092f', U'\x095f'},
}};

const std::array<UnicodeToKrutidev::AddedEntry, 16> UnicodeToKrutidev::added_entries = {{
    // The nukta letters (composed above, or given precomposed) with the
    // font's nukta "+" under them, half forms first; after entry 27, which
    // would take the "x" of ग़.
    {28, {U"\x0958\x094d", U"D+"}},
    {28, {U"\x0959\x094d", U"[+"}},
    {28, {U"\x095a\x094d", U"X+"}},
    {28, {U"\x095b\x094d", U"T+"}},
    {28, {U"\x095e\x094d", U"\x00b6+"}},
    {28, {U"\x095f\x094d", U"\x00b8+"}},
    {28, {U"\x0958", U"d+"}},
    {28, {U"\x0959", U"[+k"}},  // the nukta under the bowl of ख, before its stem
    {28, {U"\x095a", U"x+"}},
    {28, {U"\x095b", U"t+"}},
    {28, {U"\x095c", U"M+"}},
    {28, {U"\x095d", U"<+"}},
    {28, {U"\x095e", U"Q+"}},
    {28, {U"\x095f", U";+"}},
    // A ra sign under a consonant with no conjunct code of its own (ब्रू
    // ब्रु), once the conjuncts with ra have had their entries: the ra
    // stroke, then the vowel sign, rather than a half consonant and रू.
    {74, {U"\x094d\x0930\x0941", U"zq"}},
    {74, {U"\x094d\x0930\x0942", U"zw"}},
}};

const std::vector<UnicodeToKrutidev::Replacement>& UnicodeToKrutidev::SubstitutionOrder() {
  static const std::vector<Replacement> order = [] {
    std::vector<Replacement> passes;
    passes.reserve(kTableSize + added_entries.size());
    for (std::size_t i = 0; i < kTableSize; ++i) {
      for (const AddedEntry& added : added_entries)
        if (added.before == i) passes.push_back(added.replacement);
      passes.push_back({array_one[i], array_two[i]});
    }
    return passes;
  }();
  return order;
}

std::string UnicodeToKrutidev::UnicodeToKrutiDev(const std::string& unicode_substring) {
  static const Substitution substitution;
  std::u32string text = engine::Utf8Decode(unicode_substring);
  CurlQuotesAndComposeNuktaLetters(text);
  MoveShortISigns(text);
  ReplaceAllShrinking(text, kHalfTra.unicode, kHalfTra.fontCodes);
  text.append(kLookAheadPadding);
  MoveRephs(text);
  text.resize(text.size() - std::min(text.size(), kLookAheadPadding.size()));
  return substitution.Apply(text);
}

std::string UnicodeToKrutidev::ReplaceFirstOccurrence(const std::string& Source, const std::string& Find,
                                                      const std::string& Replace) {
  if (Find.empty()) return Source;
  const std::size_t at = Source.find(Find);
  if (at == std::string::npos) return Source;
  std::string result = Source;
  result.replace(at, Find.size(), Replace);
  return result;
}
