#pragma once
// A peak of the catalogue, shaped like City: the translation key (then the
// translated name) and the label's position in the mountains layer (world units).

#include <string>
#include <utility>

#include "engine/Math.h"

struct Mountain {
  Mountain() = default;
  Mountain(std::string name, engine::Vector3 position) : Name(std::move(name)), vector(position) {}

  std::string Name;
  engine::Vector3 vector;
};
