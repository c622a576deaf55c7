#pragma once
// The question store: holds the bank of the current language in memory and
// keeps the downloaded copies of both banks in the data folder up to date.
// A load prefers the downloaded copy over the packaged bank; a refresh reads
// a version number from the web and, when it is higher than the stored one,
// downloads both question files, which take effect at the next load.
//
// Copies are checked before they are trusted, the way the content lint
// checks the shipped banks (ContentLint::CheckPlayableBank: every grade can
// build a round, every answer is a place on the map): a downloaded body that
// fails is never written, and a stored copy that no longer passes is logged
// as an error and the packaged bank is loaded instead (the stored version is
// reset so that the next refresh fetches fresh copies). The game therefore
// never starts without questions it can ask.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentLint.h"
#include "content/ContentStoredSettings.h"
#include "content/QuizDataDAO.h"
#include "content/QuizDataList.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class QuizDataDAOImpl : public engine::Component, public QuizDataDAO {
 public:
  static constexpr int ENGLISH = 0;
  static constexpr int HINDI = 1;

  // The addresses come from ContentSettings at creation.
  QuizDataDAOImpl();

  std::vector<QuizData>& getAllQuizData() override;
  void refreshQuizData() override;
  void LanguageChangedListener(int lang) override;

  // ENGLISH picks "quizData.json" / "quizData"; anything else the Hindi pair.
  void setLocaleSpecificResources(int language);
  // Replaces the bank in memory with the current language's bank.
  void LoadData();

  // The refresh's routines; each waits for its HTTP request on the main thread.
  engine::Routine GetQuestionsJsonFileFromWeb();
  engine::Routine downloadEnglishJsonFile();
  engine::Routine downloadHindiJsonFile();

  // What keeps a question file from standing in for the packaged bank of its
  // language; no problems: it may. Default: CheckPlayableBank against the
  // shipped map, catalogues, tables and pictures (read once, when first needed).
  using BankCheck = std::function<std::vector<LintProblem>(const LintBank& bank)>;
  void SetBankCheck(BankCheck check) { mBankCheck = std::move(check); }

  // Reads a version document: one decimal integer, white space around it allowed.
  static bool ParseVersion(const std::string& body, std::int32_t& version);

  QuizDataList mQuizDataList;
  const std::string EnglishQuizDataFileName = "quizData.json";
  const std::string HindiQuizDataFileName = "quizData_Hindi.json";
  std::string VersionURL;
  const std::string VERSION_KEY = ContentStoredSettings::kQuestionBankVersion.key();
  std::int32_t currentVer = 0;
  std::string EnglishJsonFileTestUrl;
  std::string EnglishJsonFileReleaseUrl;
  std::string HindiJsonFileTestUrl;
  std::string HindiJsonFileReleaseUrl;
  std::int32_t mURLVersion = 0;
  std::string mQuizDataFile;
  std::string mQuizDataFileRes;
  const std::string USER_SELECTED_LANGUAGE = ContentStoredSettings::kUserSelectedLanguage.key();

 protected:
  void Start() override;

 private:
  // Downloads the question file of ENGLISH or HINDI and stores it if it
  // reads; `*stored` tells whether it was. (Only trivial parameters: GCC 12
  // destroys class-type coroutine arguments built in a co_await twice.)
  engine::Routine DownloadQuestionFile(int language, bool* stored);
  bool LoadDownloadedCopy(const std::string& path);
  void LoadPackagedBank();
  // The problems of `text` (read as `parsed`) as the question file of ENGLISH or HINDI.
  std::vector<LintProblem> ProblemsOfBank(int language, const std::string& text, const QuizDataList& parsed);

  BankCheck mBankCheck;
  std::shared_ptr<const LintContent> mShippedSurroundings;  // loaded by the default check
};
