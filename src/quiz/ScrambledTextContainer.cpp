#include "quiz/ScrambledTextContainer.h"

#include "ads/ArgumentNullException.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"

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
}

int ScrambledTextContainer::tileCount() const {
  int count = 0;
  while (gameObject().FindChild(TileName(count))) ++count;
  return count;
}

void ScrambledTextContainer::UseFont(engine::Text& text, bool krutidev) {
  // Krutidev codes are Latin-1 characters that only the display font draws
  // as Devanagari.
  const auto latin = mLatinFontOf.find(&text);
  if (krutidev) {
    const std::string latinFont = latin == mLatinFontOf.end() ? text.fontName() : latin->second;
    if (latin == mLatinFontOf.end()) mLatinFontOf.emplace(&text, latinFont);
    text.SetFontName(GameController::HindiDisplayFontFor(latinFont));
  } else if (latin != mLatinFontOf.end()) {
    text.SetFontName(latin->second);
    mLatinFontOf.erase(latin);
  }
}
