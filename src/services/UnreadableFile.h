#pragma once
// What the embedded services do with a store file they cannot read: move it
// aside (to "<file>.corrupt", numbered when taken) so that it can be looked
// at later, and log it as an error with the service's tag; the service then
// starts empty. The file's contents are never logged.

#include <filesystem>
#include <string>

namespace services {

void MoveUnreadableFileAside(const std::filesystem::path& file, const std::string& logTag);

}  // namespace services
