/*
 * Answers tag and label queries from the constant table; a label without a row gives false or 0.
 */
#include "content/PlaceKinds.h"

namespace PlaceKinds {

const PlaceKind* ForTag(std::string_view tag) {
  // Table order decides when a tag contains the words of two kinds.
  for (const PlaceKind& kind : kTable)
    if (kind.Tags(tag)) return &kind;
  return nullptr;
}

bool IsSelectable(std::string_view tag, QuestionLabel label) {
  const PlaceKind* kind = ForLabel(label);
  return kind && kind->Tags(tag);
}

bool QualifiesForDrag(std::string_view tag, std::string_view objectName, QuestionLabel label) {
  const PlaceKind* kind = ForLabel(label);
  if (!kind) return false;
  switch (kind->dragMatch) {
    case PlaceDragMatch::Tag:
      return kind->Tags(tag);
    case PlaceDragMatch::ObjectName:
      // Ignores the tag: "Ganga River" qualifies by its name alone.
      return objectName.find(kind->tagWord) != std::string_view::npos;
  }
  // Reached only by a dragMatch value outside the enumeration.
  return false;
}

int MaxShown(QuestionLabel label) {
  const PlaceKind* kind = ForLabel(label);
  return kind ? kind->markers.maxShown : 0;
}

}  // namespace PlaceKinds
