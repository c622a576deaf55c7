// A caption that follows the language: its key's translation in English,
// converted for the display font and drawn in it in Hindi, back in its own
// font in English; a key without a text shows the key; hidden captions catch
// up when shown; the scene kit's button and title factories attach one to
// captions made from a translation and to no other.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/scene/UiKit.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/LocalizedText.h"

namespace {

using engine::Localization;

// The fixture's captions are bold, as the game's buttons and titles are.
constexpr const char* kDisplayFont = GameController::kHindiDisplayFontBold;

// Krutidev codes of the fixture's Hindi texts (see the Hindi conversion's own tests).
constexpr const char* kPlayInHindi = "[ksysa";                    // खेलें
constexpr const char* kMissingKeyInHindi = "ne\u00dbt_bo\u00db";  // "next_box", converted like any Hindi text

class LocalizedTextTest : public ::testing::Test {
 protected:
  LocalizedTextTest() {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::create_directories(mFolder);
    Write("English.json", R"({"play": "Play", "quit": "Quit?"})");
    Write("Hindi.json", R"json({"play": "खेलें"})json");
    Localization::Shared().SetLanguage(Localization::kEnglish);
    Localization::Shared().SetTableFolder(mFolder);
  }
  ~LocalizedTextTest() override {
    mEngine.world().Shutdown();
    Localization::Shared().SetLanguage(Localization::kEnglish);
    Localization::Shared().SetTableFolder(mPackagedTables);
    std::filesystem::remove_all(mFolder);
    engine::Log::SetStderrEnabled(true);
  }

  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(engine::AtomicFile::Write(mFolder / name, text));
  }

  // Builds the scene, lets `build` add to it, and wakes it.
  void LoadScene(const std::function<void(engine::Scene&)>& build) {
    mEngine.world().RegisterScene("S", build);
    ASSERT_TRUE(mEngine.world().LoadSceneNow("S"));
    mEngine.RunFrame();
  }
  // A text in `font` with a LocalizedText for `key`.
  static engine::GameObject& AddCaption(engine::Scene& scene, const std::string& name, const std::string& key,
                                        const std::string& font) {
    engine::GameObject& object = scene.CreateGameObject(name);
    object.AddComponent<engine::Text>().SetFontName(font);
    object.AddComponent<LocalizedText>(key);
    return object;
  }
  engine::Text& TextOf(const std::string& name) { return *mEngine.world().Find(name)->GetComponent<engine::Text>(); }

  const std::filesystem::path mPackagedTables = Localization::Shared().TableFolder();
  const std::filesystem::path mFolder =
      std::filesystem::temp_directory_path() /
      ("trivora-localized-text-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
  engine::ScopedLogCapture mLog;
  engine::HeadlessBackend mBackend;
  engine::Engine mEngine{mBackend};
};

TEST_F(LocalizedTextTest, FollowsEveryLanguageChangeInTextAndFont) {
  LoadScene([](engine::Scene& scene) {
    AddCaption(scene, "Play", "play", app::ui::kFontBold);
    AddCaption(scene, "Quit", "quit", app::ui::kFontRegular);
    AddCaption(scene, "Missing", "next_box", app::ui::kFontBold);
  });
  struct Expected {
    const char* caption;
    const char* text;
    const char* font;
  };
  struct Step {
    const char* language;
    std::vector<Expected> captions;
  };
  const std::vector<Step> steps = {
      {Localization::kEnglish,
       {{"Play", "Play", app::ui::kFontBold},
        {"Quit", "Quit?", app::ui::kFontRegular},
        {"Missing", "next_box", app::ui::kFontBold}}},
      {Localization::kHindi,
       {{"Play", kPlayInHindi, kDisplayFont},
        // only English has it: the key, in the display font's regular cut like its Latin font
        {"Quit", "quit", GameController::kHindiDisplayFont},
        {"Missing", kMissingKeyInHindi, kDisplayFont}}},
      // Each text gets back the font it had, not one for all.
      {Localization::kEnglish,
       {{"Play", "Play", app::ui::kFontBold},
        {"Quit", "Quit?", app::ui::kFontRegular},
        {"Missing", "next_box", app::ui::kFontBold}}},
      {Localization::kHindi, {{"Play", kPlayInHindi, kDisplayFont}}},
  };
  for (const Step& step : steps) {
    Localization::Shared().SetLanguage(step.language);
    for (const Expected& c : step.captions) {
      SCOPED_TRACE(std::string(step.language) + " " + c.caption);
      EXPECT_EQ(TextOf(c.caption).text(), c.text);
      EXPECT_EQ(TextOf(c.caption).fontName(), c.font);
    }
  }
}

TEST_F(LocalizedTextTest, ACaptionMadeInHindiIsShownConvertedFromTheStart) {
  Localization::Shared().SetLanguage(Localization::kHindi);
  LoadScene([](engine::Scene& scene) { AddCaption(scene, "Play", "play", app::ui::kFontBold); });
  EXPECT_EQ(TextOf("Play").text(), kPlayInHindi);
  EXPECT_EQ(TextOf("Play").fontName(), kDisplayFont);
  Localization::Shared().SetLanguage(Localization::kEnglish);
  EXPECT_EQ(TextOf("Play").text(), "Play");
  EXPECT_EQ(TextOf("Play").fontName(), app::ui::kFontBold);
}

TEST_F(LocalizedTextTest, AHiddenCaptionCatchesUpWhenShown) {
  LoadScene([](engine::Scene& scene) { AddCaption(scene, "Play", "play", app::ui::kFontBold); });
  engine::GameObject& play = *mEngine.world().Find("Play");
  const engine::Text& text = TextOf("Play");  // found while shown
  struct Step {
    const char* what;
    bool active;
    const char* language;
    const char* text;
    const char* font;
  };
  const std::vector<Step> steps = {
      {"hidden: no change", false, Localization::kHindi, "Play", app::ui::kFontBold},
      {"shown: caught up", true, Localization::kHindi, kPlayInHindi, kDisplayFont},
      {"hidden again", false, Localization::kEnglish, kPlayInHindi, kDisplayFont},
      {"shown again", true, Localization::kEnglish, "Play", app::ui::kFontBold},
      {"shown: follows", true, Localization::kHindi, kPlayInHindi, kDisplayFont},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The language first, then the object: a hidden caption must not hear it.
    if (!step.active) play.SetActive(false);
    Localization::Shared().SetLanguage(step.language);
    play.SetActive(step.active);
    EXPECT_EQ(text.text(), step.text);
    EXPECT_EQ(text.fontName(), step.font);
  }
}

TEST_F(LocalizedTextTest, ADestroyedCaptionStopsListening) {
  LoadScene([](engine::Scene& scene) {
    AddCaption(scene, "Gone", "play", app::ui::kFontBold);
    AddCaption(scene, "Kept", "play", app::ui::kFontBold);
  });
  engine::GameObject::Destroy(mEngine.world().Find("Gone"));
  mEngine.RunFrame();
  ASSERT_EQ(mEngine.world().Find("Gone"), nullptr);
  // Would reach freed memory if the destroyed caption still listened.
  Localization::Shared().SetLanguage(Localization::kHindi);
  EXPECT_EQ(TextOf("Kept").text(), kPlayInHindi);
}

TEST_F(LocalizedTextTest, ANewKeyIsShownAtOnceAndFollowsTheLanguage) {
  LoadScene([](engine::Scene& scene) { AddCaption(scene, "Caption", "quit", app::ui::kFontRegular); });
  auto& caption = *mEngine.world().Find("Caption")->GetComponent<LocalizedText>();
  caption.SetKey("play");
  EXPECT_EQ(caption.key(), "play");
  EXPECT_EQ(TextOf("Caption").text(), "Play");
  Localization::Shared().SetLanguage(Localization::kHindi);
  EXPECT_EQ(TextOf("Caption").text(), kPlayInHindi);
}

TEST_F(LocalizedTextTest, WithoutATextItWarnsAndShowsNothing) {
  LoadScene([](engine::Scene& scene) { scene.CreateGameObject("Bare").AddComponent<LocalizedText>("play"); });
  EXPECT_TRUE(mLog.HasLine("LocalizedText: no Text on Bare for the key play"));
}

TEST(LocalizedTextDisplayFontTest, RemembersTheLatinFontOnceAndGivesItBack) {
  // Each step switches (true) or not (false) and names the font after it.
  struct Step {
    bool krutidev;
    const char* font;
  };
  struct Case {
    const char* what;
    const char* latin;  // the text's font before any switch
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"never switched: its own font", "NotoSans-Bold", {{false, "NotoSans-Bold"}, {false, "NotoSans-Bold"}}},
      {"switched and back", "NotoSans-Bold", {{true, kDisplayFont}, {false, "NotoSans-Bold"}}},
      // A second Hindi showing must not take the display font for the Latin one.
      {"Hindi twice", "NotoSans-Bold", {{true, kDisplayFont}, {true, kDisplayFont}, {false, "NotoSans-Bold"}}},
      {"back and forth",
       "NotoSans-Bold",
       {{true, kDisplayFont}, {false, "NotoSans-Bold"}, {true, kDisplayFont}, {false, "NotoSans-Bold"}}},
      // A regular text gets the regular cut of the display font, a bold one the bold cut.
      {"regular text, regular cut",
       "NotoSans-Regular",
       {{true, GameController::kHindiDisplayFont},
        {true, GameController::kHindiDisplayFont},
        {false, "NotoSans-Regular"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Text text;
    text.SetFontName(c.latin);
    std::optional<std::string> latinFont;
    for (const Step& step : c.steps) {
      LocalizedText::UseDisplayFont(text, step.krutidev, latinFont);
      EXPECT_EQ(text.fontName(), step.font);
      EXPECT_EQ(latinFont.has_value(), step.krutidev);
    }
  }
}

// ---- The scene kit's factories ----

TEST_F(LocalizedTextTest, TranslatedCaptionsAndTitlesFollowTheLanguageGivenOnesStay) {
  LoadScene([](engine::Scene& scene) {
    engine::GameObject& canvas = app::ui::CreateRootCanvas(scene, "Canvas", 0);
    const app::ui::UiRect rect = app::ui::UiRect::Centered({}, {300, 100});
    app::ui::CreateButton(canvas, "Translated", rect, app::ui::ButtonStyle::Green, app::ui::Tr("play"));
    app::ui::CreateButton(canvas, "Given", rect, app::ui::ButtonStyle::Blue, "Test");
    app::ui::CreateTitleRibbon(canvas, "TranslatedTitle", rect, app::ui::Tr("quit"));
    app::ui::CreateTitleRibbon(canvas, "GivenTitle", rect, std::string("Trivora"));
  });
  struct Case {
    const char* path;
    const char* key;  // nullptr: no LocalizedText
    const char* english;
    const char* hindi;
  };
  const std::vector<Case> cases = {
      {"Canvas/Translated/Text", "play", "Play", kPlayInHindi},
      {"Canvas/Given/Text", nullptr, "Test", "Test"},
      {"Canvas/TranslatedTitle/TitleText", "quit", "Quit?", "quit"},
      {"Canvas/GivenTitle/TitleText", nullptr, "Trivora", "Trivora"},
  };
  Localization::Shared().SetLanguage(Localization::kHindi);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::GameObject& caption = *mEngine.world().Find(c.path);
    const auto* localized = caption.GetComponent<LocalizedText>();
    ASSERT_EQ(localized != nullptr, c.key != nullptr);
    if (localized) {
      EXPECT_EQ(localized->key(), c.key);
    }
    EXPECT_EQ(caption.GetComponent<engine::Text>()->text(), c.hindi);
    EXPECT_EQ(caption.GetComponent<engine::Text>()->fontName() == kDisplayFont, c.key != nullptr);
  }
  Localization::Shared().SetLanguage(Localization::kEnglish);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const engine::Text& text = *mEngine.world().Find(c.path)->GetComponent<engine::Text>();
    EXPECT_EQ(text.text(), c.english);
    EXPECT_EQ(text.fontName(), app::ui::kFontBold);
  }
}

TEST_F(LocalizedTextTest, ACaptionOnAHiddenScreenIsConvertedBeforeItIsFirstShown) {
  Localization::Shared().SetLanguage(Localization::kHindi);
  const engine::Text* text = nullptr;
  LoadScene([&text](engine::Scene& scene) {
    engine::GameObject& canvas = app::ui::CreateRootCanvas(scene, "Canvas", 0);
    engine::GameObject& screen = app::ui::CreateScreen(canvas, "Hidden", false, false);
    screen.SetActive(false);
    engine::GameObject& play = app::ui::CreateButton(screen, "Play", app::ui::UiRect::Centered({}, {300, 100}),
                                                     app::ui::ButtonStyle::Green, app::ui::Tr("play"));
    text = play.FindChild("Text")->GetComponent<engine::Text>();
  });
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), kPlayInHindi);
  EXPECT_EQ(text->fontName(), kDisplayFont);
}

}  // namespace
