#pragma once
// The places a question can be answered with, by kind, each with its id
// (content/PlaceKinds.h) and the name it shows in one language, in the map
// data's order; and the look-up from a question's answer to the id of the
// place it names. A state, park or river is a map object; a city or peak a
// place of its kind's catalogue, from which the quiz places the answer's
// marker.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/QuestionKind.h"

class PlaceDirectory {
 public:
  struct Place {
    std::string id;
    std::string shownName;
  };

  void Add(QuestionLabel label, std::string id, std::string shownName);
  // The places of a label's kind in the order added; none for a label without places.
  const std::vector<Place>& PlacesOf(QuestionLabel label) const;

  // The id of the place that a question of `label` with the answer text
  // `answer` asks for: the first place of the kind showing exactly that
  // name (line feeds at its end ignored, as the answer check ignores them).
  // For a city or peak this is also the place the catalogue's look-up puts
  // on the first marker (the whole name comes before a longer one holding
  // it). None when no place of the kind shows the answer.
  std::optional<std::string> IdForAnswer(QuestionLabel label, const std::string& answer) const;

 private:
  std::map<QuestionLabel, std::vector<Place>> mPlaces;
};
