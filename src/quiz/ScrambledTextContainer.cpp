/*
 * Lays letter strings onto tiles that already stand in the scene, matching each letter to its tile
 * by name rather than by child order. The static entry point finds or adds the component on the
 * row, then hands over to the member function, which fills the tiles and has them centred. The
 * measured pitch and the remembered fonts stay in the component from one filling to the next.
 */
#include "quiz/ScrambledTextContainer.h"

#include "core/ArgumentNullException.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/LocalizedText.h"

std::string ScrambledTextContainer::TileName(int index) { return "Button (" + std::to_string(index + 1) + ")"; }

void ScrambledTextContainer::setTextInContainer(const Scrambler::Tiles& tiles, engine::GameObject* container,
                                                bool krutidevFont) {
  if (!container) throw ArgumentNullException("container");
  auto* row = container->GetComponent<ScrambledTextContainer>();
  if (!row) row = &container->AddComponent<ScrambledTextContainer>();
  row->setTextInContainer(tiles, krutidevFont);
}

void ScrambledTextContainer::setTextInContainer(const Scrambler::Tiles& tiles, bool krutidevFont) {
  engine::Log::Info("setTextInContainer:" + Scrambler::Join(tiles));
  engine::GameObject& row = gameObject();
  // Clears what a longer earlier answer left showing, since the loop below touches only the tiles
  // it fills.
  for (const auto& tile : row.children()) tile->SetActive(false);
  for (size_t i = 0; i < tiles.size(); ++i) {
    engine::GameObject* tile = row.FindChild(TileName(static_cast<int>(i)));
    if (!tile) continue;
    if (auto* text = tile->GetComponentInChildren<engine::Text>(true)) {
      text->SetText(tiles[i]);
      UseFont(*text, krutidevFont);
    }
    tile->SetActive(true);
  }
  CentreShownTiles(static_cast<int>(tiles.size()));
}

void ScrambledTextContainer::CentreShownTiles(int shown) {
  // The row has room for the longest answer; a shorter one stands in the
  // middle of it, under the question, not at its left end.
  engine::GameObject* first = gameObject().FindChild(TileName(0));
  engine::GameObject* second = gameObject().FindChild(TileName(1));
  auto* firstRect = first ? first->GetComponent<engine::RectTransform>() : nullptr;
  auto* secondRect = second ? second->GetComponent<engine::RectTransform>() : nullptr;
  // The spacing is measured between the first two tiles, so a row lacking either keeps its
  // positions, as does an empty answer.
  if (!firstRect || !secondRect || shown <= 0) return;
  // Measured before the loop below first moves a tile, then reused, so rounding from repeated
  // placement cannot creep into the spacing.
  if (mPitch == 0) mPitch = secondRect->anchoredPosition().x - firstRect->anchoredPosition().x;
  // Tiles are spread evenly about x = 0. With a pitch of 100, three tiles stand at -100, 0 and
  // 100, and four at -150, -50, 50 and 150.
  const float start = -mPitch * static_cast<float>(shown - 1) / 2;
  for (int i = 0; i < shown; ++i) {
    engine::GameObject* tile = gameObject().FindChild(TileName(i));
    auto* rect = tile ? tile->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    rect->SetAnchoredPosition({start + mPitch * static_cast<float>(i), rect->anchoredPosition().y});
  }
}

int ScrambledTextContainer::tileCount() const {
  int count = 0;
  while (gameObject().FindChild(TileName(count))) ++count;
  return count;
}

// The map lookup adds an empty entry the first time a text is seen; passing that same slot on each
// call lets a later filling find the font an earlier one stored.
void ScrambledTextContainer::UseFont(engine::Text& text, bool krutidev) {
  // Krutidev codes are Latin-1 characters that only the display font draws
  // as Devanagari: the rule every translated text follows.
  LocalizedText::UseDisplayFont(text, krutidev, mLatinFontOf[&text]);
}
