#pragma once
// A city of the catalogue. In the packaged file `Name` is the translation key
// (the name of the city's label object on the map); once loaded it is the
// name in the current language. `vector` is the label's position, local to
// the map's cities layer (world units).

#include <string>
#include <utility>

#include "engine/Math.h"

struct City {
  City() = default;
  City(std::string name, engine::Vector3 position) : Name(std::move(name)), vector(position) {}

  std::string Name;
  engine::Vector3 vector;
};
