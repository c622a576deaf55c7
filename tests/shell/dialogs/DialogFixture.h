#pragma once
// The game's two dialogs as the scene builds them (on "DialogCanvas", with
// their buttons bound), a sound table with "ButtonClick" on an audio device
// that writes down every clip it is asked to play, and a small translation
// table in English and Hindi, driven by headless frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/scene/DialogBuilder.h"
#include "core/AudioManager.h"
#include "engine/AtomicFile.h"
#include "engine/EngineFixture.h"
#include "engine/Localization.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/Translation.h"
#include "shell/dialogs/InfoDialog.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"

namespace dialogtest {

// Every clip any voice is asked to play, in order.
class RecordingAudioDevice : public engine::AudioDevice {
 public:
  std::unique_ptr<engine::AudioVoice> CreateVoice() override { return std::make_unique<Voice>(played); }
  int TimesPlayed(const std::string& clip) const {
    int count = 0;
    for (const std::string& name : played) count += name == clip ? 1 : 0;
    return count;
  }
  std::vector<std::string> played;

 private:
  class Voice : public engine::AudioVoice {
   public:
    explicit Voice(std::vector<std::string>& journal) : mJournal(journal) {}
    void Play(const engine::AudioClip& clip, float, float, bool) override { mJournal.push_back(clip.name); }
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    void SetVolume(float) override {}

   private:
    std::vector<std::string>& mJournal;
  };
};

class RecordingBackend : public engine::HeadlessBackend {
 public:
  engine::AudioDevice& Audio() override { return recorder; }
  RecordingAudioDevice recorder;
};

inline std::filesystem::path FreshFolder() {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("trivora-dialogs-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  return folder;
}

// What a caller does before it opens a dialog: every text looked up in the
// current language (Hindi converted for the display font).
struct LanguageCase {
  const char* language;
  const char* title;        // "buy_lives_title"
  const char* message;      // "buy_lives_prompt"
  const char* affirmative;  // "yes"
  const char* negative;     // "no"
};
inline const std::vector<LanguageCase>& LanguageCases() {
  static const std::vector<LanguageCase> cases = {
      {"English", "Out of lives!", "One gem for three lives?", "Yes", "No"},
      {"Hindi", "[ksysa", "Hkkjr", "gk\xc2\xa1", "ugha"},  // खेलें, भारत, हाँ, नहीं
  };
  return cases;
}

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    engine::Log::SetStderrEnabled(false);
    Write(
        "English.json",
        R"({"buy_lives_title": "Out of lives!", "buy_lives_prompt": "One gem for three lives?", "yes": "Yes", "no": "No"})");
    Write("Hindi.json", R"({"buy_lives_title": "खेलें", "buy_lives_prompt": "भारत", "yes": "हाँ", "no": "नहीं"})");
    mLocalization.SetTableFolder(mFolder);
  }
  ~DialogTest() override {
    std::filesystem::remove_all(mFolder);
    engine::Log::SetStderrEnabled(true);
  }

  void SetUp() override {
    engine.world().RegisterScene("Dialogs", [this](engine::Scene& scene) {
      Sound click;
      click.name = "ButtonClick";
      auto clip = std::make_shared<engine::AudioClip>();
      clip->name = "ButtonClick";
      clip->lengthSeconds = 0.2f;
      click.clip = clip;
      scene.CreateGameObject("AudioManager")
          .AddComponent<AudioManager>(std::vector<Sound>{click}, std::make_shared<engine::AudioMixerGroup>("Master"));
      mObjects = app::BuildDialogs(scene);
    });
    ASSERT_TRUE(engine.world().LoadSceneNow("Dialogs"));
    engine.RunFrame();
    ASSERT_NE(plain(), nullptr);
    ASSERT_NE(animated(), nullptr);
  }
  void TearDown() override { engine.world().Shutdown(); }

  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(engine::AtomicFile::Write(mFolder / name, text));
  }
  std::string Tr(const std::string& key) const { return mTranslation.getLocaleSpecificTranslation(key); }
  void UseLanguage(const char* language) { ASSERT_TRUE(mLocalization.SetLanguage(language)); }

  InfoDialog* plain() const { return mObjects.canvas->GetComponent<InfoDialog>(); }
  InfoDialogWithAnimation* animated() const { return mObjects.canvas->GetComponent<InfoDialogWithAnimation>(); }
  engine::GameObject& PlainPart(const std::string& path) const { return Part(*mObjects.dialog, path); }
  engine::GameObject& AnimatedPart(const std::string& path) const { return Part(*mObjects.animatedDialog, path); }
  static std::string TextOf(const engine::GameObject& object) { return object.GetComponent<engine::Text>()->text(); }
  // Clicks the button as a player would (false when it cannot be clicked:
  // hidden or not interactable).
  static bool Click(engine::GameObject& button) { return button.GetComponent<engine::Button>()->Press(); }
  int clicksPlayed() const { return backend.recorder.TimesPlayed("ButtonClick"); }

  engine::ScopedLogCapture log;
  RecordingBackend backend;
  engine::Engine engine{backend};
  app::DialogObjects mObjects;

 private:
  static engine::GameObject& Part(engine::GameObject& panel, const std::string& path) {
    engine::GameObject* part = panel.FindChild("Window/" + path);
    if (!part) throw std::runtime_error("no dialog part " + path);
    return *part;
  }

  const std::filesystem::path mFolder = FreshFolder();
  engine::Localization mLocalization;
  engine::Settings mSettings{mFolder / "settings.json"};
  Translation mTranslation{mLocalization, mSettings};
};

}  // namespace dialogtest
