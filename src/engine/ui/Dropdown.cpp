/*
 * Keeps a chosen index, an open or shut list and a caption in step. Value changes from code and
 * from the list meet in Assign, which clamps, and only the notifying path goes on to call
 * listeners. Show and Hide report to the event system, which uses OptionRowAt and ChooseOption to
 * turn a press into a choice.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::SetOptions(std::vector<OptionData> options) {
  mOptions = std::move(options);
  // A shorter list can pull the index back without notifying: value 4 with three new options
  // becomes 2.
  mValue = ClampValue(mValue);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) mOptions.push_back({text, nullptr, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() { SetOptions({}); }

int Dropdown::ClampValue(int value) const {
  return mOptions.empty() ? 0 : std::clamp(value, 0, static_cast<int>(mOptions.size()) - 1);
}

bool Dropdown::Assign(int value) {
  const int clamped = ClampValue(value);
  if (clamped == mValue) return false;
  mValue = clamped;
  RefreshShownValue();
  return true;
}

void Dropdown::SetValue(int value) {
  if (Assign(value)) onValueChanged.Invoke(mValue);
}

void Dropdown::SetValueWithoutNotify(int value) { Assign(value); }

void Dropdown::SetCaptionText(Text* caption) {
  mCaptionText = caption;
  mCaptionFont.reset();
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!mCaptionText) return;
  // The caption's font is saved once, before an option can replace it, so a later option without a
  // font gets it back.
  if (!mCaptionFont) mCaptionFont = mCaptionText->fontName();
  if (mOptions.empty()) {
    mCaptionText->SetText({});
    return;
  }
  const OptionData& chosen = mOptions[static_cast<size_t>(mValue)];
  mCaptionText->SetText(chosen.text);
  mCaptionText->SetFontName(chosen.fontName.empty() ? *mCaptionFont : chosen.fontName);
}

void Dropdown::Show() {
  if (!IsInteractable()) return;
  mExpanded = true;
  if (Engine::HasCurrent()) Engine::Current().System<EventSystem>().ListOpened(*this);
}

void Dropdown::Hide() {
  if (!mExpanded) return;
  mExpanded = false;
  if (Engine::HasCurrent()) Engine::Current().System<EventSystem>().ListClosed(*this);
}

Rect Dropdown::OptionRowRect(int row) const {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return {};
  const Rect r = rect->screenRect();
  // With the dropdown at y 200 and height 40, row 0 starts at 160 and row 1 at 120.
  return {r.x, r.y - static_cast<float>(row + 1) * r.height, r.width, r.height};
}

int Dropdown::OptionRowAt(Vector2 screenPixels) const {
  if (!mExpanded) return -1;
  for (int row = 0; row < static_cast<int>(mOptions.size()); ++row) {
    const Rect r = OptionRowRect(row);
    // Top and right edges are excluded, so a point on the border of two rows belongs to the upper
    // one only.
    if (r.width > 0 && r.height > 0 && screenPixels.x >= r.xMin() && screenPixels.x < r.xMax() &&
        screenPixels.y >= r.yMin() && screenPixels.y < r.yMax())
      return row;
  }
  return -1;
}

bool Dropdown::ChooseOption(int index) {
  if (!mExpanded || !IsInteractable() || index < 0 || index >= static_cast<int>(mOptions.size())) return false;
  // Shut first, so listeners run with the list already closed.
  Hide();
  SetValue(index);
  return true;
}

void Dropdown::OnPointerClick() {
  if (mExpanded)
    Hide();
  else
    Show();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine
