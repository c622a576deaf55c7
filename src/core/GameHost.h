#pragma once
// What every feature of the game scene may ask of the game that hosts it:
// change the screen, play a sound, translate a text, show a dialog, name
// the current player, and lend the component whose delayed calls and
// routines the feature runs. Each feature's own host (quiz/QuizHost.h,
// puzzle/PuzzleHost.h, ...) adds what it needs from the other features.
//
// The functions carry the names and signatures GameController has always
// had, so one function of the controller serves every host that declares
// it. Main thread only.

#include <functional>
#include <string>

#include "core/GameWindow.h"

class AudioManager;

namespace engine {
class Component;
class RectTransform;
class Text;
}  // namespace engine

class GameHost {
 public:
  // ---- Screens ----
  virtual GameWindow currentWindow() const = 0;
  // The screen about to be shown; activatePanel then announces it (WINDOW_CHANGED).
  virtual void SetCurrentWindow(GameWindow window) = 0;
  virtual void activatePanel(engine::RectTransform* panel) = 0;

  // ---- Sounds ----
  // The game's sound player, or nullptr when there is none (logged).
  virtual AudioManager* Sounds() const = 0;
  virtual void PlaySound(const std::string& name) = 0;
  virtual bool isMusicMuted() const = 0;

  // ---- Texts in the player's language ----
  virtual std::string getLocaleSpecificTranslation(const std::string& key) const = 0;
  virtual void setLocale() const = 0;
  // Sets a text from a translation key, in the display font of the language.
  virtual void ShowTranslatedText(engine::Text* text, const std::string& key) = 0;
  // Krutidev text (a Hindi translation) in the display font; other text in
  // the font the text had before.
  virtual void UseFontForText(engine::Text* text, bool krutidev) = 0;

  // ---- Dialogs ----
  virtual void ShowInfoDialog(const std::string& title, const std::string& msg, std::function<void()> okPressed = {},
                              std::function<void()> cancelPressed = {}) = 0;
  virtual void ShowTranslatedInfoDialog(const std::string& titleKey, const std::string& msgKey,
                                        std::function<void()> okPressed = {},
                                        std::function<void()> cancelPressed = {}) = 0;
  virtual void ShowTranslatedAnimatedInfoDialog(const std::string& titleKey, const std::string& msgKey, int animId,
                                                const std::string& okKey, const std::string& cancelKey,
                                                std::function<void()> okPressed = {},
                                                std::function<void()> cancelPressed = {}) = 0;
  virtual void CloseInfoDialog() = 0;

  // ---- The player ----
  virtual const std::string& CurrentPlayerName() const = 0;

  // The component whose delayed calls (Invoke, CancelInvoke), named methods
  // and routines a feature uses: they stop with the game scene.
  virtual engine::Component& Behaviour() = 0;
  // Makes `method` callable by name for that component's delayed calls.
  virtual void RegisterMethod(const std::string& methodName, std::function<void()> method) = 0;

 protected:
  ~GameHost() = default;
};
