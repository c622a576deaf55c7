// Writes tools/content/place_kinds.py, the authoring tools' copy of the
// game's table of place kinds (src/content/PlaceKinds.h), so that the Python
// tools and the game never disagree on a label, a tag, a layer or a file.
//
//   write_place_kinds FILE     (tools/check-generated.sh place-kinds compares
//                               its output with the committed copy)

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "content/EnumNames.h"
#include "content/PlaceKinds.h"

namespace {

// Gives a Python literal: a null pointer becomes None without quotes, while an empty string
// becomes "". The text is copied between the quotes unescaped, so table strings must hold no
// double quote, backslash or line break.
std::string Quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "None"; }

// Expects a finite value and returns a literal that Python reads as a float.
std::string Number(float value) {
  char buffer[32];
  // Without a precision argument, to_chars gives the shortest digits that read back as the same
  // float, whatever the locale: 0.1f gives 0.1, not the longer digits of its double value. It
  // writes no terminator, so the string is built up to result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // Python would read bare digits as an int, so 25 becomes 25.0; 0.5 and 1e+10 already read as
  // floats and stay as they are.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

const char* Bool(bool value) { return value ? "True" : "False"; }

// The returned text carries its own Python quotes, so it is streamed without Quoted. Every value
// other than Tag comes out as "object name", so a new enumerator needs its own case here.
const char* DragMatch(PlaceDragMatch match) { return match == PlaceDragMatch::Tag ? "\"tag\"" : "\"object name\""; }

// Works like DragMatch: quotes included, and every value but ShownName falls to the look-up text.
const char* AnswerMatch(PlaceAnswerMatch match) {
  return match == PlaceAnswerMatch::ShownName ? "\"shown name\"" : "\"catalogue look-up\"";
}

std::string PythonSource() {
  std::ostringstream out;
  // The raw string ends at the first closing parenthesis directly followed by a double quote, so
  // the docstring must avoid that pair.
  out << R"("""The kinds of place a question is answered with, one row per label.

Written by tools/content/write_place_kinds.cpp from the game's own table
(src/content/PlaceKinds.h); never edit it by hand. tools/check-generated.sh
place-kinds fails when this copy is stale.

label, label_name     Question.Label value and name
word                  how a message names one place of the kind
tag                   the tag word of the kind's map objects (matched by "contains")
layer                 the map layer object holding them, under "Map"
physics_layer         the physics layer of their colliders
map_file, map_member  the file under assets/map listing them, and its array (None: a catalogue)
always_shown          the layer stays on between questions
highlight_in_place    a picked place is recoloured where it lies, not grown
drag_match            how the drag question tells a place of the kind: "tag" or "object name"
answer_match          how an answer finds its place: "shown name" or "catalogue look-up"
catalogue, list_member, saved_file, max_shown, min_distance
                      the labelled markers: packaged catalogue, its list member, the
                      authoring export, labels per question, world units between labels
minimum_per_grade     questions of the kind every grade holds
outside_state_tolerance
                      world units a place may lie outside its state or course
"""
from collections import namedtuple

PlaceKind = namedtuple("PlaceKind", [
    "label", "label_name", "word", "tag", "layer", "physics_layer", "map_file", "map_member",
    "always_shown", "highlight_in_place", "drag_match", "answer_match", "catalogue", "list_member",
    "saved_file", "max_shown", "min_distance", "minimum_per_grade", "outside_state_tolerance"])

KINDS = (
)";
  // Rows keep the order of PlaceKinds::All(). The keywords must match the namedtuple's field list
  // above exactly, since a missing or unknown one raises TypeError when Python imports the module.
  // The comma after each row keeps KINDS a tuple of rows even if there is just one.
  for (const PlaceKind& kind : PlaceKinds::All()) {
    out << "    PlaceKind(label=" << static_cast<int>(kind.label) << ", label_name=\"" << EnumName(kind.label)
        << "\", word=" << Quoted(kind.word) << ", tag=" << Quoted(kind.tagWord) << ",\n"
        << "              layer=" << Quoted(kind.layerObject) << ", physics_layer=" << kind.physicsLayer
        << ", map_file=" << Quoted(kind.mapFile) << ", map_member=" << Quoted(kind.mapMember) << ",\n"
        << "              always_shown=" << Bool(kind.alwaysShown) << ", highlight_in_place=" << Bool(kind.highlightInPlace)
        << ", drag_match=" << DragMatch(kind.dragMatch) << ",\n"
        << "              answer_match=" << AnswerMatch(kind.answerMatch) << ", catalogue=" << Quoted(kind.markers.catalogue)
        << ", list_member=" << Quoted(kind.markers.listMember) << ",\n"
        << "              saved_file=" << Quoted(kind.markers.savedFile) << ", max_shown=" << kind.markers.maxShown
        << ", min_distance=" << Number(kind.markers.minDistance) << ",\n"
        << "              minimum_per_grade=" << kind.lint.minimumPerGrade
        << ", outside_state_tolerance=" << Number(kind.lint.outsideStateTolerance) << "),\n";
  }
  // The leading parenthesis closes KINDS. Both dictionaries need unique keys, as a repeated label
  // or name would keep only its last row.
  out << R"()

BY_LABEL = {kind.label: kind for kind in KINDS}
BY_NAME = {kind.label_name: kind for kind in KINDS}
)";
  return out.str();
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 when the file cannot be written and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_place_kinds FILE\n";
    return 2;
  }
  // Binary mode keeps line ends as plain \n on Windows too, so the bytes do not depend on the
  // platform.
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << PythonSource();
  // A failed open also shows up here, because the stream stays in its failed state and the
  // insertion above writes nothing.
  if (!file) {
    std::cerr << "write_place_kinds: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
