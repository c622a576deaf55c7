#include "shell/dialogs/DialogSound.h"

#include "core/AudioManager.h"
#include "engine/Log.h"

namespace dialogsound {

void PlayButtonClick(AudioManager* audio) {
  if (audio) {
    audio->Play(kButtonClick, false);
    return;
  }
  try {
    AudioManager::getInstance().Play(kButtonClick, false);
  } catch (const AudioManagerException& e) {
    // A dialog still answers without its click (tests, or a scene without sound).
    engine::Log::Warning(std::string("Dialog: no click sound: ") + e.what());
  }
}

}  // namespace dialogsound
