/*
 * Renames an unreadable file to a free name beside it, then logs one error that tells whether the
 * rename worked.
 */
#include "services/UnreadableFile.h"

#include <system_error>

#include "engine/Log.h"

namespace services {

void MoveUnreadableFileAside(const std::filesystem::path& file, const std::string& logTag) {
  std::filesystem::path aside = file.string() + ".corrupt";
  // With "a.json.corrupt" taken, "a.json.corrupt2" is tried next, so earlier copies are kept.
  for (int number = 2; std::filesystem::exists(aside); ++number)
    aside = file.string() + ".corrupt" + std::to_string(number);
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  engine::Log::Error(
      logTag + ": " + file.filename().string() + " is unreadable" +
      (error ? "; could not move it aside: " + error.message() : "; moved to " + aside.filename().string()));
}

}  // namespace services
