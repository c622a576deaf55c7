/*
 * Turns a correct-answer record into a JSON object and rebuilds it from a line of text. Reading
 * goes from the strictest reader to the most general: the compact scan for the layout ToJson
 * produces, the flat scan for other simple objects, then the full parser. A refused line yields no
 * record rather than a half-filled one.
 */
#include "achievements/RightAnswerData.h"

#include "achievements/RecordJson.h"

nlohmann::ordered_json RightAnswerData::ToJson() const {
  nlohmann::ordered_json object;
  object["mCorrectAns"] = mCorrectAns;
  object["mQuestion"] = mQuestion;
  // Enumerations go out as integers because the readers accept nothing else for an enum field.
  object["mGrade"] = static_cast<int>(mGrade);
  object["mLabel"] = static_cast<int>(mLabel);
  object["mType"] = static_cast<int>(mType);
  return object;
}

std::optional<RightAnswerData> RightAnswerData::FromJsonTree(const std::string& line) {
  const nlohmann::json object = record_json::ParseObject(line);
  if (!object.is_object()) return std::nullopt;
  RightAnswerData data;
  using record_json::Read;
  if (!Read(object, "mCorrectAns", data.mCorrectAns) || !Read(object, "mQuestion", data.mQuestion) ||
      !Read(object, "mGrade", data.mGrade) || !Read(object, "mLabel", data.mLabel) ||
      !Read(object, "mType", data.mType))
    return std::nullopt;
  return data;
}

std::optional<RightAnswerData> RightAnswerData::FromJson(std::string_view line) {
  using record_json::ReadMember;
  // Kept between calls to reuse its storage. Its views point into the line, so they hold only
  // during this call.
  thread_local std::vector<record_json::FlatMember> members;
  // The line as ToJson writes it: each member in its place.
  static constexpr std::string_view kKeys[] = {"mCorrectAns", "mQuestion", "mGrade", "mLabel", "mType"};
  if (record_json::ScanCompactObject(line, kKeys, std::size(kKeys), members)) {
    RightAnswerData data;
    if (ReadMember(members[0], data.mCorrectAns) && ReadMember(members[1], data.mQuestion) &&
        ReadMember(members[2], data.mGrade) && ReadMember(members[3], data.mLabel) &&
        ReadMember(members[4], data.mType))
      return data;
    return std::nullopt;
  }
  // An escaped quote in the question, for example, makes both scans give up and sends the line to
  // the full parser.
  if (!record_json::ScanFlatObject(line, members)) return FromJsonTree(std::string(line));
  RightAnswerData data;
  for (const record_json::FlatMember& member : members) {
    const std::string_view key = member.key;
    bool ok = true;
    if (key == "mCorrectAns") ok = ReadMember(member, data.mCorrectAns);
    else if (key == "mQuestion") ok = ReadMember(member, data.mQuestion);
    else if (key == "mGrade") ok = ReadMember(member, data.mGrade);
    else if (key == "mLabel") ok = ReadMember(member, data.mLabel);
    else if (key == "mType") ok = ReadMember(member, data.mType);
    if (!ok) return std::nullopt;
  }
  return data;
}
