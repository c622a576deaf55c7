/*
 * Turns each accepted event into one JSON line appended to a file. LogEvent checks the name and
 * builds the parameter object before it takes the lock, to keep the locked part short. Under the
 * mutex it then tests the collection flag, reads the clock, writes the line and logs the event. A
 * bad event name drops the whole event, while a bad parameter is dropped or cut on its own.
 */
#include "services/firebase/analytics/EmbeddedAnalytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "services/firebase/analytics/AnalyticsEventRules.h"

namespace services {
namespace {

nlohmann::json ParametersAsJson(const std::string& eventName, const AnalyticsParameters& parameters) {
  // Made an object explicitly because a default json value is null, and an event without
  // parameters must still record {}.
  nlohmann::json object = nlohmann::json::object();
  for (const AnalyticsParameter& parameter : parameters) {
    // Counts the names kept so far: refused parameters take no place, and a repeated name
    // overwrites its earlier value without adding to the size.
    if (object.size() == AnalyticsEventRules::kMaxParameters) {
      engine::Log::Warning("Analytics: " + eventName + ": more than 25 parameters; the rest are dropped");
      break;
    }
    if (const std::string problem = AnalyticsEventRules::NameProblem(parameter.name); !problem.empty()) {
      engine::Log::Warning("Analytics: " + eventName + ": parameter \"" + parameter.name + "\" dropped: " + problem);
      continue;
    }
    if (const auto* whole = std::get_if<std::int64_t>(&parameter.value)) {
      object[parameter.name] = *whole;
    } else if (const auto* number = std::get_if<double>(&parameter.value)) {
      object[parameter.name] = *number;  // not-a-number and infinities become null, as JSON has no spelling
    } else {
      const std::string& text = std::get<std::string>(parameter.value);
      const std::string cut = AnalyticsEventRules::CutTextValue(text);
      if (cut.size() != text.size())
        engine::Log::Warning("Analytics: " + eventName + ": parameter \"" + parameter.name + "\" cut to 100 bytes");
      object[parameter.name] = cut;
    }
  }
  return object;
}

}  // namespace

EmbeddedAnalytics::EmbeddedAnalytics(AnalyticsSettings settings, const std::filesystem::path& dataFolder, Clock clock)
    : mFile(dataFolder / kFileName), mClock(std::move(clock)), mCollectionEnabled(settings.collectionEnabled) {}

std::int64_t EmbeddedAnalytics::SystemClock() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(engine::WallClock::Now().time_since_epoch())
      .count();
}

void EmbeddedAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  // LogEvent reads the flag under the same mutex, so an event already being written is finished
  // before the flag changes.
  std::lock_guard lock(mMutex);
  mCollectionEnabled = enabled;
}

void EmbeddedAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  // Checked before the flag is read, so a bad name is warned about even while collection is off.
  if (const std::string problem = AnalyticsEventRules::NameProblem(name); !problem.empty()) {
    engine::Log::Warning("Analytics: event \"" + name + "\" dropped: " + problem);
    return;
  }
  const nlohmann::json parameterObject = ParametersAsJson(name, parameters);

  // The clock is read under the lock: it need not be thread-safe, and the
  // times in the file never go backwards from one line to the next.
  std::lock_guard lock(mMutex);
  if (!mCollectionEnabled) return;
  // Each inner pair starts with a text, which makes the library build an object rather than an
  // array.
  const nlohmann::json line{{"event", name}, {"parameters", parameterObject}, {"time_ms", mClock()}};
  // Replacement of invalid UTF-8 keeps one bad text from losing the line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // Opened anew for each event; append mode keeps the earlier lines, and binary mode keeps the
  // line end a single byte.
  std::ofstream file(mFile, std::ios::binary | std::ios::app);
  if (!file) {
    engine::Log::Error("Analytics: cannot open " + mFile.string() + " to record \"" + name + "\"");
    return;
  }
  // Still under the lock: lines from several threads never interleave.
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a failure such as a full disk shows in the stream state tested
  // next.
  file.close();
  if (!file) engine::Log::Error("Analytics: could not record \"" + name + "\" in " + mFile.string());
  engine::Log::Info("Analytics: event " + name +
                    (parameterObject.empty()
                         ? std::string()
                         : " " + parameterObject.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

}  // namespace services
