/*
 * Holds the questions of the current language in memory and separately fetches newer files for
 * later use. setLocaleSpecificResources picks the names and LoadData fills mQuizDataList from
 * them, taking a stored download if it reads and passes ProblemsOfBank, else the packaged bank. A
 * refresh runs as coroutines: it compares the stored version with the one on the web and, if that
 * is higher, downloads both languages to files. It leaves the bank in memory alone; new questions
 * come into use with the next Start or language change.
 */
#include "content/QuizDataDAOImpl.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "content/ContentJson.h"
#include "content/ContentSettings.h"
#include "content/ContentStoredSettings.h"
#include "content/QuestionFile.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using engine::Log;

namespace {

// Filled on the main thread by the HTTP completion; the routine polls it.
struct PendingResponse {
  bool done = false;
  engine::HttpResponse response;
};

// The callback and the caller share ownership, so a response that arrives after the waiting
// routine is gone still has a place to be written. `done` is set last: once it is true, the
// response is complete.
std::shared_ptr<PendingResponse> Request(const std::string& url) {
  auto pending = std::make_shared<PendingResponse>();
  engine::Http::Shared().GetText(url, [pending](const engine::HttpResponse& response) {
    pending->response = response;
    pending->done = true;
  });
  return pending;
}

// "3 problems, the first: <where>: <message>" for a log line.
std::string DescribeProblems(const std::vector<LintProblem>& problems) {
  // front() needs at least one problem, so callers must test for an empty list first.
  return std::to_string(problems.size()) + (problems.size() == 1 ? " problem: " : " problems, the first: ") +
         problems.front().where + ": " + problems.front().message;
}

}  // namespace

QuizDataDAOImpl::QuizDataDAOImpl() {
  const QuestionBankAddresses& addresses = ContentSettings::Addresses();
  VersionURL = addresses.versionUrl;
  EnglishJsonFileTestUrl = addresses.englishTestUrl;
  EnglishJsonFileReleaseUrl = addresses.englishReleaseUrl;
  HindiJsonFileTestUrl = addresses.hindiTestUrl;
  HindiJsonFileReleaseUrl = addresses.hindiReleaseUrl;
  // This only chooses names; the bank stays empty until Start loads it.
  setLocaleSpecificResources(ENGLISH);
}

void QuizDataDAOImpl::Start() {
  const int stored = ContentStoredSettings::kUserSelectedLanguage.Get();
  setLocaleSpecificResources(stored != 0 ? HINDI : ENGLISH);
  LoadData();
}

// A later load replaces the entries, so pointers to them must not be kept across Start or a
// language change.
std::vector<QuizData>& QuizDataDAOImpl::getAllQuizData() { return mQuizDataList.mAllQuizData; }

// LoadData must follow, or the bank still holds the previous language. Both names change together,
// and LoadDownloadedCopy tells the language from mQuizDataFile.
void QuizDataDAOImpl::setLocaleSpecificResources(int language) {
  if (language == ENGLISH) {
    mQuizDataFile = EnglishQuizDataFileName;
    mQuizDataFileRes = "quizData";
  } else {
    mQuizDataFile = HindiQuizDataFileName;
    mQuizDataFileRes = "quizData_Hindi";
  }
}

void QuizDataDAOImpl::LanguageChangedListener(int lang) {
  setLocaleSpecificResources(lang);
  LoadData();
}

void QuizDataDAOImpl::LoadData() {
  const std::filesystem::path path = engine::DataFolder::PathFor(mQuizDataFile);
  Log::Info("LoadData loading from:" + path.string());
  std::error_code error;
  // If exists() fails it counts as no download, and the packaged bank is loaded.
  if (std::filesystem::exists(path, error) && LoadDownloadedCopy(path.string())) return;
  LoadPackagedBank();
}

std::vector<LintProblem> QuizDataDAOImpl::ProblemsOfBank(int language, const std::string& text,
                                                         const QuizDataList& parsed) {
  const bool english = language == ENGLISH;
  const LintBank bank{english ? "quizData" : "quizData_Hindi", english ? "English" : "Hindi", text};
  // A check that has been set replaces the standard one entirely. Otherwise the surroundings are
  // loaded at first need and kept, so later checks of either language reuse them.
  if (mBankCheck) return mBankCheck(bank);
  if (!mShippedSurroundings) mShippedSurroundings = std::make_shared<const LintContent>(LintContent::LoadShippedSurroundings());
  return ContentLint::CheckPlayableBank(*mShippedSurroundings, bank, &parsed);
}

bool QuizDataDAOImpl::LoadDownloadedCopy(const std::string& path) {
  const std::optional<std::string> text = engine::AtomicFile::Read(path);
  std::string reason = "it could not be read";
  if (text) {
    try {
      // The list is built aside and moved in only after the check, so a refused copy never becomes
      // the bank.
      QuizDataList list = QuestionFile::Parse(*text);
      const std::vector<LintProblem> problems =
          ProblemsOfBank(mQuizDataFile == EnglishQuizDataFileName ? ENGLISH : HINDI, *text, list);
      if (problems.empty()) {
        mQuizDataList = std::move(list);
        Log::Info("QuizDataDAOImpl:LoadData: Loaded quizData.json form downloaded file with:" +
                  std::to_string(mQuizDataList.mAllQuizData.size()) + " questions");
        return true;
      }
      reason = "it cannot serve the quiz: " + DescribeProblems(problems);
    } catch (const RecordFormatError& e) {
      reason = std::string("it is not a question file: ") + e.what();
    }
  }
  // Forgetting the version makes the next refresh download fresh copies.
  Log::Error("QuizDataDAOImpl:LoadData: the downloaded copy " + path + " is not used (" + reason +
             "); loading the packaged questions instead");
  // One number stands for both languages. At 0 it is below any positive web version, so both files
  // are fetched; a 7 left here against a 7 on the web would download nothing.
  ContentStoredSettings::kQuestionBankVersion.Set(0);
  return false;
}

void QuizDataDAOImpl::LoadPackagedBank() {
  const std::optional<std::string> text = engine::Resources::LoadText(mQuizDataFileRes);
  if (!text) {
    Log::Error("QuizDataDAOImpl:LoadData: the packaged questions \"" + mQuizDataFileRes + "\" are missing");
    // Emptied rather than left alone: after a language change the old questions would be in the
    // wrong language.
    mQuizDataList = {};
    return;
  }
  try {
    mQuizDataList = QuestionFile::Parse(*text);
  } catch (const RecordFormatError& e) {
    Log::Error("QuizDataDAOImpl:LoadData: the packaged questions \"" + mQuizDataFileRes + "\" do not read (" +
               e.what() + ")");
    mQuizDataList = {};
    return;
  }
  Log::Info("QuizDataDAOImpl:LoadData: Loaded quizData.json form Resources with:" +
            std::to_string(mQuizDataList.mAllQuizData.size()) + " questions");
}

void QuizDataDAOImpl::refreshQuizData() {
  Log::Info("refreshQuizData");
  StartCoroutine(GetQuestionsJsonFileFromWeb());
}

bool QuizDataDAOImpl::ParseVersion(const std::string& body, std::int32_t& version) {
  std::size_t begin = 0;
  std::size_t end = body.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(body[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(body[end - 1]))) --end;
  if (begin < end && body[begin] == '+') ++begin;  // from_chars takes '-' but not '+'
  if (begin == end) return false;
  std::int32_t parsed = 0;
  // The number must fill the whole remaining text: "+12" between spaces gives 12, "12.5" stops
  // early and is refused, and 99999999999 does not fit 32 bits. `version` is written only on
  // success.
  const auto [last, error] = std::from_chars(body.data() + begin, body.data() + end, parsed);
  if (error != std::errc() || last != body.data() + end) return false;
  version = parsed;
  return true;
}

engine::Routine QuizDataDAOImpl::GetQuestionsJsonFileFromWeb() {
  currentVer = ContentStoredSettings::kQuestionBankVersion.Get();
  Log::Info("Current version of quizData.json file:" + std::to_string(currentVer));
  if (VersionURL.empty()) {
    Log::Warning("QuizDataDAOImpl: no address is configured for the questions' version; nothing is downloaded");
    co_return;
  }
  const auto pending = Request(VersionURL);
  // The condition holds a plain pointer: `pending` outlives the wait, and
  // GCC 12 mishandles non-trivial captures in a co_await temporary.
  co_await engine::WaitUntil{[response = pending.get()] { return response->done; }};
  if (!pending->response.success) {
    Log::Warning("QuizDataDAOImpl: the questions' version could not be fetched: " + pending->response.error);
    co_return;
  }
  std::int32_t webVersion = 0;
  if (!ParseVersion(pending->response.Text(), webVersion)) {
    Log::Warning(
        "QuizDataDAOImpl: the questions' version from the web is not a decimal integer; nothing is downloaded");
    co_return;
  }
  // Kept in a member because downloadHindiJsonFile stores it later, when this routine may have
  // ended.
  mURLVersion = webVersion;
  Log::Info("Latest version of quizData.json from URL:" + std::to_string(mURLVersion));
  // With 7 stored, a 7 or 6 on the web downloads nothing. The downloads are started separately, so
  // one that fails does not stop the other.
  if (currentVer < mURLVersion) {
    StartCoroutine(downloadEnglishJsonFile());
    StartCoroutine(downloadHindiJsonFile());
  }
}

// The result goes out through `stored`, which must stay valid across the wait: it points into the
// caller's coroutine frame, which co_await keeps alive. It starts as false, so each early
// co_return reports failure.
engine::Routine QuizDataDAOImpl::DownloadQuestionFile(int language, bool* stored) {
  *stored = false;
  const bool english = language == ENGLISH;
  const bool development = engine::Application::IsDevelopmentBuild();
  const std::string languageName = english ? "English" : "Hindi";
  const std::string url = english ? (development ? EnglishJsonFileTestUrl : EnglishJsonFileReleaseUrl)
                                  : (development ? HindiJsonFileTestUrl : HindiJsonFileReleaseUrl);
  const std::string fileName = english ? EnglishQuizDataFileName : HindiQuizDataFileName;
  if (url.empty()) {
    Log::Warning("QuizDataDAOImpl: no address is configured for the " + languageName + " questions");
    co_return;
  }
  const auto pending = Request(url);
  // The condition holds a plain pointer: `pending` outlives the wait, and
  // GCC 12 mishandles non-trivial captures in a co_await temporary.
  co_await engine::WaitUntil{[response = pending.get()] { return response->done; }};
  if (!pending->response.success) {
    Log::Warning("QuizDataDAOImpl: the " + languageName +
                 " questions could not be downloaded: " + pending->response.error);
    co_return;
  }
  const std::string body = pending->response.Text();
  QuizDataList downloaded;
  try {
    downloaded = QuestionFile::Parse(body);
  } catch (const RecordFormatError& e) {
    Log::Error("QuizDataDAOImpl: the downloaded " + languageName + " questions are not a question file (" + e.what() +
               "); the stored copy is kept");
    co_return;
  }
  // Applies the same check as LoadDownloadedCopy before anything is written, so a bank that fails
  // it does not replace a usable stored copy.
  if (const std::vector<LintProblem> problems = ProblemsOfBank(language, body, downloaded); !problems.empty()) {
    Log::Error("QuizDataDAOImpl: the downloaded " + languageName + " questions cannot serve the quiz (" +
               DescribeProblems(problems) + "); the stored copy is kept");
    co_return;
  }
  // Stores the text as received and checked, not the parsed list written out again.
  if (!engine::AtomicFile::Write(engine::DataFolder::PathFor(fileName), body)) {
    Log::Error("QuizDataDAOImpl: the downloaded " + languageName + " questions could not be stored");
    co_return;
  }
  Log::Info(english ? "Downloaded English questions data from server" : "Downloaded Hindi questions data from server");
  *stored = true;
}

engine::Routine QuizDataDAOImpl::downloadEnglishJsonFile() {
  Log::Info("Downloading new quizData.json from server....");
  bool stored = false;
  co_await DownloadQuestionFile(ENGLISH, &stored);
}

// Once a web version of 8 is recorded here, the next refresh finds 8 < 8 false and downloads
// nothing until the web number rises or a refused copy resets the stored one to 0.
engine::Routine QuizDataDAOImpl::downloadHindiJsonFile() {
  Log::Info("Downloading new quizData.json from server....");
  bool stored = false;
  co_await DownloadQuestionFile(HINDI, &stored);
  // Only the Hindi file records the version: if it failed, the next refresh
  // downloads both files again.
  if (stored) ContentStoredSettings::kQuestionBankVersion.Set(mURLVersion);
}
