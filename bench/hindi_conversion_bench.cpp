// The Hindi display conversion beside its plain peer, in the same run: the
// game's UnicodeToKrutidev against the plain step-by-step conversion the
// tests check it with (tests/shell/PlainUnicodeToKrutidev.h), on every Hindi
// text of the game (translations, place names, the question bank) and on
// random words. One iteration converts the whole set once; items per second
// count texts. Beside them, the cache the translation lookup converts
// through: a caption looked up again (from memory) and a clock whose text is
// new at every lookup (converted, kept, the oldest forgotten), against
// converting the same text each time.
//
//   build/hindi_conversion_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Utf8.h"
#include "shell/PlainUnicodeToKrutidev.h"  // tests/shell
#include "shell/RandomHindiText.h"         // tests/shell
#include "shell/UnicodeToKrutidev.h"
#include "shell/UnicodeToKrutidevCache.h"

namespace {

const std::vector<std::string>& GameTexts() {
  static const std::vector<std::string> texts = [] {
    const std::string path = std::string(TRIVORA_ASSET_DIR) + "/../tests/shell/data/krutidev_words.tsv";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> list;
    std::string line;
    while (std::getline(file, line)) {
      if (!line.empty() && line[0] != '#') list.push_back(line.substr(0, line.find('\t')));
    }
    return list;
  }();
  return texts;
}

const std::vector<std::string>& RandomWords() {
  static const std::vector<std::string> words = [] {
    random_hindi::TextMaker maker(20261225);
    std::vector<std::string> list;
    for (int i = 0; i < 2000; ++i) list.push_back(maker.Word());
    return list;
  }();
  return words;
}

template <std::string (*Convert)(std::string_view)>
void ConvertAll(benchmark::State& state, const std::vector<std::string>& texts) {
  std::size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      std::string converted = Convert(text);
      benchmark::DoNotOptimize(converted);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

std::string Game(std::string_view text) { return UnicodeToKrutidev::UnicodeToKrutiDev(std::string(text)); }
std::string Plain(std::string_view text) { return plain_krutidev::UnicodeToKrutiDev(text); }

void BM_GameTexts_Game(benchmark::State& state) { ConvertAll<Game>(state, GameTexts()); }
void BM_GameTexts_Plain(benchmark::State& state) { ConvertAll<Plain>(state, GameTexts()); }
void BM_RandomWords_Game(benchmark::State& state) { ConvertAll<Game>(state, RandomWords()); }
void BM_RandomWords_Plain(benchmark::State& state) { ConvertAll<Plain>(state, RandomWords()); }
BENCHMARK(BM_GameTexts_Game);
BENCHMARK(BM_GameTexts_Plain);
BENCHMARK(BM_RandomWords_Game);
BENCHMARK(BM_RandomWords_Plain);

const std::string& Caption() {
  static const std::string caption = engine::Utf8Encode(U"राजस्थान की राजधानी कौन सी है?");
  return caption;
}

void BM_Caption_Convert(benchmark::State& state) {
  for (auto _ : state) {
    std::string converted = UnicodeToKrutidev::UnicodeToKrutiDev(Caption());
    benchmark::DoNotOptimize(converted);
  }
}
void BM_Caption_Cache(benchmark::State& state) {
  UnicodeToKrutidevCache cache;
  for (auto _ : state) {
    std::string converted = cache.UnicodeToKrutiDev(Caption());
    benchmark::DoNotOptimize(converted);
  }
}
BENCHMARK(BM_Caption_Convert);
BENCHMARK(BM_Caption_Cache);

// "समय 1:59" and so on: a new text at every lookup.
std::vector<std::string> ClockTexts() {
  std::vector<std::string> texts;
  for (int tenth = 0; tenth < 1200; ++tenth) {
    texts.push_back(engine::Utf8Encode(U"\x0938\x092e\x092f ") + std::to_string(tenth / 600) + ":" +
                    std::to_string(tenth / 10 % 60) + "." + std::to_string(tenth % 10));
  }
  return texts;
}

void BM_Clock_Convert(benchmark::State& state) {
  const std::vector<std::string> texts = ClockTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string converted = UnicodeToKrutidev::UnicodeToKrutiDev(texts[i++ % texts.size()]);
    benchmark::DoNotOptimize(converted);
  }
}
void BM_Clock_Cache(benchmark::State& state) {
  const std::vector<std::string> texts = ClockTexts();  // more than the cache keeps
  UnicodeToKrutidevCache cache;
  std::size_t i = 0;
  for (auto _ : state) {
    std::string converted = cache.UnicodeToKrutiDev(texts[i++ % texts.size()]);
    benchmark::DoNotOptimize(converted);
  }
}
BENCHMARK(BM_Clock_Convert);
BENCHMARK(BM_Clock_Cache);

}  // namespace
