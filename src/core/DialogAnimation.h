#pragma once
// The illustrations of the game's animated dialog, by the number a feature
// passes when it asks for one (GameHost::ShowTranslatedAnimatedInfoDialog's
// animId; any other number shows none). The dialog itself
// (shell/dialogs/InfoDialogWithAnimation) shows them.

namespace dialog {

enum Animation : int {
  TouchAndHold = 0,  // how to answer on the map
  Like = 1,          // whether the player likes the game
  Level_1_Gem = 2,   // the gem of each level, for the offer of lives
  Level_2_Gem = 3,
  Level_3_Gem = 4,
};

}  // namespace dialog
