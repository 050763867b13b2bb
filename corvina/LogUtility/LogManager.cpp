#include "corvina/LogUtility/LogManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "corvina/LogUtility/LogAppender.h"
#include "corvina/Utility/Utility.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/PrettyJson.h"

namespace corvina {
namespace {

constexpr std::string_view kFileDatePattern = "d-MMM-YYYY";
constexpr std::string_view kTimeStampPattern = "yyyy-MMM-dd HH:mm:ss ZZZ";

// A log name becomes part of a file name; it must not reach another folder.
bool isPlainName(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::string getUTCFormateDate(std::chrono::system_clock::time_point date, std::string_view format) {
  platform::text::DateFormatter formatter;
  if (auto utc = platform::text::TimeZone::withAbbreviation("UTC")) formatter.setTimeZone(*utc);
  formatter.setDateFormat(std::string(format));
  return formatter.string(date);
}

CorvinaLogManager& CorvinaLogManager::shared() {
  static CorvinaLogManager* const instance = new CorvinaLogManager();
  return *instance;
}

std::filesystem::path CorvinaLogManager::logFolder() const {
  return platform::AppHome::shared().documents() / logRoute;
}

std::filesystem::path CorvinaLogManager::logFilePath(std::string_view name) const {
  const std::string date = getUTCFormateDate(platform::Clock::now(), kFileDatePattern);
  return logFolder() / (std::string(name) + "_" + date + ".txt");
}

std::string CorvinaLogManager::getFormattedTime() const {
  return getUTCFormateDate(platform::Clock::now(), kTimeStampPattern);
}

void CorvinaLogManager::dumpData(std::string_view strPath, std::string_view data) {
  const auto lock = LogAppender::lock();
  dumpLocked(strPath, data);
}

void CorvinaLogManager::dumpPieces(std::string_view strPath,
                                   const std::vector<std::string>& pieces) {
  const auto lock = LogAppender::lock();
  for (const auto& piece : pieces) dumpLocked(strPath, piece);
}

void CorvinaLogManager::dumpLocked(std::string_view strPath, std::string_view data) {
  if (!isPlainName(strPath)) {
    Utility::textPrint("Log name is not a plain file name: " + std::string(strPath));
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(logFolder(), error);
  if (error) platform::console::print("Couldn't create document directory");
  if (auto failure = LogAppender::append(logFilePath(strPath), data)) Utility::textPrint(*failure);
}

void CorvinaLogManager::dumpJson(std::string_view strPath, const nlohmann::json& entry) {
  std::string text;
  try {
    text = platform::text::prettyJson(entry);
  } catch (const std::exception& failure) {  // e.g. text that is not UTF-8
    Utility::textPrint(failure.what());
    return;
  }
  dumpData(strPath, text);
}

void CorvinaLogManager::logErrorDiagnosis(std::string_view screen, std::string_view desc,
                                          std::string_view line, std::string_view function) {
  nlohmann::json entry = nlohmann::json::object();
  entry[std::string(kTimeStampKey)] = getFormattedTime();
  entry["Screen"] = screen;
  entry["Description"] = desc;
  entry["Line_No"] = line;
  entry["Function"] = function;
  dumpJson(errorLog, entry);
}

void CorvinaLogManager::logErrorDiagnosis(const std::map<std::string, std::string>& strLog) {
  dumpJson(errorLog, nlohmann::json(strLog));
}

void CorvinaLogManager::logUserEvent(std::string_view eventName, std::string_view empCode,
                                     std::string_view employeeName) {
  std::string event(eventName);
  std::replace(event.begin(), event.end(), '_', ' ');
  std::string line = getFormattedTime();
  line.append("\t").append(empCode).append("\t").append(employeeName).append("\t");
  line.append(event).append("\n");
  dumpData(userJourney, line);
}

std::filesystem::path CorvinaLogManager::modifyLastPathComponentWith(
    std::string_view fileName, const std::filesystem::path& fileURL) {
  const auto renamed = fileURL.parent_path() / fileName;
  std::error_code error;
  if (!isPlainName(fileName) || fileName.empty()) {
    error = std::make_error_code(std::errc::invalid_argument);
  } else {
    std::filesystem::rename(fileURL, renamed, error);  // replaces an existing file
  }
  if (error) platform::console::print("File Changes failed");
  return renamed;
}

}  // namespace corvina
