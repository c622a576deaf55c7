#pragma once
// What the main menu asks of the rest of the game: the players' store, the
// other screens it leads to, the achievement check of every visit, the
// answer-ad button it resets, and the map's names that follow the language.

#include "core/GameHost.h"

class Model;

class MainMenuHost : public GameHost {
 public:
  virtual Model* model() const = 0;
  virtual void showChoosePlayModeMenu() = 0;
  virtual void ReturnToMenu() = 0;
  virtual void showSigninScreen() = 0;
  virtual void SigninScr_SigninBtnClicked() = 0;
  virtual void CheckForAchievements() = 0;
  // Nothing to reveal by ad until a rewarded ad loads again.
  virtual void DisableAnswerAdButton() = 0;
  // The cities' and peaks' catalogues follow the language now chosen.
  virtual void CataloguesLanguageChanged() = 0;
  // The map's names in the language now chosen.
  virtual void updateObjectNamesForLocale() = 0;

 protected:
  ~MainMenuHost() = default;
};
