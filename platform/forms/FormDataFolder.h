#pragma once

#include <filesystem>
#include <string_view>

#include "platform/foundation/FileLock.h"
#include "platform/json/JsonFwd.h"

namespace platform::forms {

// The forms engine's files: JSON documents in "FormData" under the app home's application
// support folder, so they outlive the process and a person can read them.
class FormDataFolder {
 public:
  static constexpr std::string_view pendingWorkFile = "PendingOfflineWork.json";
  static constexpr std::string_view offlineUnitsFile = "OfflineUnits.json";
  static constexpr std::string_view launchesFile = "Launches.json";

  // The folder of the current app home (it need not exist yet).
  static std::filesystem::path path();

  // The document of that name, or `fallback` when it is missing or can't be read. One that is
  // damaged (not JSON, or not of the fallback's kind) is kept aside first and said on the console,
  // so that writing the fallback back loses nothing.
  static json::Value read(std::string_view name, const json::Value& fallback);
  // Writes the document whole (private file, replaced atomically); false when it could not.
  static bool write(std::string_view name, const json::Value& document);
  // The lock the writers of these files hold across processes; its file lies beside the folder,
  // so that erasing the folder leaves it.
  static FileLock lock(FileLock::Mode mode);
  // Removes everything in the folder; false when something stayed.
  static bool eraseAll();
};

}  // namespace platform::forms
