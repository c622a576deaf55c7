#pragma once
// Deployment settings of the question store: where the version document and
// the four question files are downloaded from. Development builds download
// the test files, release builds the release files. An empty address means
// "not configured": the refresh logs that and downloads nothing.

#include <string>

namespace engine {
class Config;
}

struct QuestionBankAddresses {
  std::string versionUrl;      // a text body holding one decimal integer
  std::string englishTestUrl;  // question files (a JSON array of entries)
  std::string englishReleaseUrl;
  std::string hindiTestUrl;
  std::string hindiReleaseUrl;
};

// "questions_version_url", "questions_english_test_url",
// "questions_english_release_url", "questions_hindi_test_url",
// "questions_hindi_release_url".
void DefineContentSettings(engine::Config& config);

class ContentSettings {
 public:
  // Takes the addresses from a loaded configuration (start-up).
  static void ApplyConfig(const engine::Config& config);
  static const QuestionBankAddresses& Addresses();
  static void SetAddresses(const QuestionBankAddresses& addresses);
  // Back to no addresses (tests).
  static void Reset();
};
