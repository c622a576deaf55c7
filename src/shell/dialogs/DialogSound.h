#pragma once
// The click both dialogs play when one of their buttons is pressed.

class AudioManager;

namespace dialogsound {

inline constexpr const char* kButtonClick = "ButtonClick";

// Plays "ButtonClick" once on `audio`, or on the game's one manager when
// `audio` is null; with no manager at all it warns and stays silent.
void PlayButtonClick(AudioManager* audio);

}  // namespace dialogsound
