#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Text.h"

namespace engine {

void Dropdown::SetOptions(std::vector<OptionData> options) {
  mOptions = std::move(options);
  mValue = ClampValue(mValue);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) mOptions.push_back({text, nullptr});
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
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!mCaptionText) return;
  mCaptionText->SetText(mOptions.empty() ? std::string{} : mOptions[static_cast<size_t>(mValue)].text);
}

void Dropdown::Show() {
  if (IsInteractable()) mExpanded = true;
}

void Dropdown::Hide() { mExpanded = false; }

bool Dropdown::ChooseOption(int index) {
  if (!mExpanded || !IsInteractable() || index < 0 || index >= static_cast<int>(mOptions.size())) return false;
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
