#pragma once
// A choice among option texts (the language menu). `value` is the chosen
// index, always inside the options (0 when there are none). Changing it
// through SetValue or by choosing from the open list notifies
// onValueChanged once, and only when it really changes; SetValueWithoutNotify
// changes it silently. A click toggles the list open or shut; the list is
// state here, and the SDL backend draws it where OptionRowRect says. While
// it is open, the event system takes the next press: on a row it chooses
// that option, anywhere else it shuts the list (and reaches nothing else).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class Dropdown : public Selectable {
 public:
  // An option's text, its picture, and the font it is drawn in, in the list
  // and on the caption once chosen (empty: the caption's own font).
  struct OptionData {
    std::string text;
    std::shared_ptr<const Sprite> image;
    std::string fontName;
  };

  UiEvent<int> onValueChanged;

  const std::vector<OptionData>& options() const { return mOptions; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  int value() const { return mValue; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);

  // The text that shows the chosen option (optional).
  Text* captionText() const { return mCaptionText; }
  void SetCaptionText(Text* caption);
  void RefreshShownValue();

  bool IsExpanded() const { return mExpanded; }
  void Show();
  void Hide();
  // The player picks an option of the open list: sets the value and shuts
  // the list. False when the list is shut, the index is out of range or
  // the dropdown is not interactable.
  bool ChooseOption(int index);

  // Where the open list's row `row` lies, screen pixels (origin
  // bottom-left): rows of the dropdown's own size stacked below it. Empty
  // without a rect transform.
  Rect OptionRowRect(int row) const;
  // The row of the open list under the point; -1 for none (or a shut list).
  int OptionRowAt(Vector2 screenPixels) const;

  void OnPointerClick() override;

 protected:
  void OnDisable() override;

 private:
  int ClampValue(int value) const;
  bool Assign(int value);  // true when it changed

  std::vector<OptionData> mOptions;
  int mValue = 0;
  bool mExpanded = false;
  Text* mCaptionText = nullptr;
  std::optional<std::string> mCaptionFont;  // the caption's font before any option's
};

}  // namespace engine
