#pragma once
// Gives the dialogs and the end-of-round banners their behaviours once
// their objects exist: the plain InfoDialog and the InfoDialogWithAnimation
// on "DialogCanvas", with every field pointing at its object and the
// buttons bound to the click handlers; TimeUpAnimation on
// "TimeupAnimation" and WellDoneAnimationState on "WellDoneAnimation".
// The buttons are bound here only: GameController's dialog handlers forward
// to the InfoDialog and bind nothing themselves.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class InfoDialog;
class InfoDialogWithAnimation;

namespace app {

struct DialogObjects;
struct EndAnimationObjects;

struct DialogBehaviours {
  InfoDialog* plain = nullptr;
  InfoDialogWithAnimation* animated = nullptr;
};

DialogBehaviours WireDialogs(const DialogObjects& objects);
void WireEndAnimations(const EndAnimationObjects& objects);

}  // namespace app
