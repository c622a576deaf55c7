// Every Hindi text the game shows, converted for the Hindi display font, is
// drawn with glyphs that font has: the whole Hindi translation table and every
// question, clue and answer of the Hindi question bank.

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Utf8.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

const std::filesystem::path kAssets = TRIVORA_ASSET_DIR;

nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

class SdlHindiGlyphsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    font = TTF_OpenFont((kAssets / "Fonts/TrivoraDevaDisplay-Regular.ttf").string().c_str(), 48);
    ASSERT_NE(font, nullptr) << TTF_GetError();
  }
  void TearDown() override {
    if (font) TTF_CloseFont(font);
    TTF_Quit();
  }

  // "where: text (U+XXXX missing)" for every code of the converted text the font lacks.
  std::vector<std::string> MissingGlyphs(const std::string& where, const std::string& unicode) const {
    std::vector<std::string> missing;
    std::set<char32_t> reported;
    for (char32_t code : engine::Utf8Decode(UnicodeToKrutidev::UnicodeToKrutiDev(unicode))) {
      if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) || !reported.insert(code).second) continue;
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
      missing.push_back(where + ": " + unicode + " (" + hex + " missing)");
    }
    return missing;
  }

  TTF_Font* font = nullptr;
};

TEST_F(SdlHindiGlyphsTest, TheProbeFindsACodeTheFontLacks) {
  // ऌ has no entry in the conversion, so it reaches the font as it is.
  EXPECT_EQ(MissingGlyphs("probe", "\u090c").size(), 1u);
  EXPECT_TRUE(MissingGlyphs("probe", "\u0918\u095c\u093f\u092f\u093e\u0932").empty());  // घड़ियाल
}

TEST_F(SdlHindiGlyphsTest, EveryHindiTextOfTheGameHasItsGlyphs) {
  std::vector<std::string> missing;
  auto add = [&](const std::string& where, const std::string& text) {
    for (std::string& line : MissingGlyphs(where, text)) missing.push_back(std::move(line));
  };
  std::size_t texts = 0;
  const nlohmann::json table = ReadJson(kAssets / "localization/Hindi.json");
  const nlohmann::json bank = ReadJson(kAssets / "Resources/quizData_Hindi.json");
  for (const auto& [key, value] : table.items()) {
    if (!value.is_string()) continue;
    add("Hindi.json " + key, value.get<std::string>());
    ++texts;
  }
  for (const auto& entry : bank) {
    const std::string where = "quizData_Hindi " + std::to_string(entry["mId"].get<int>());
    const auto& question = entry["mQuestion"];
    for (const char* member : {"mQuestionText", "mFirstClue", "mSecondClue", "mThirdClue"})
      add(where + " " + member, question[member].get<std::string>());
    add(where + " mAnswerText", entry["mAnswer"]["mAnswerText"].get<std::string>());
    texts += 5;
  }
  ASSERT_GT(texts, 2000u) << "the table and the bank were not read";
  std::string report;
  for (const std::string& line : missing) report += line + "\n";
  EXPECT_TRUE(missing.empty()) << report;
}

}  // namespace
