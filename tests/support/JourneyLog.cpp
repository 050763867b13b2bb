/*
 * Reads the user journey log file and keeps the text after the last tab of each line, with
 * underscores turned back into spaces. A line without a tab is kept whole, and a missing file
 * gives an empty list.
 */
#include "tests/support/JourneyLog.h"

#include <sstream>

#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/PrivateFiles.h"

namespace tests {

std::vector<std::string> journeyTexts() {
  const auto file =
      corvina::CorvinaLogManager::shared().logFilePath(corvina::CorvinaLogManager::userJourney);
  std::istringstream lines(platform::readWholeFile(file).value_or(""));
  std::vector<std::string> texts;
  for (std::string line; std::getline(lines, line);) {
    // time, employee code, user name, then the event with "_" for blanks
    const auto at = line.rfind('\t');
    std::string text = at == std::string::npos ? line : line.substr(at + 1);
    for (char& c : text) {
      if (c == '_') c = ' ';
    }
    texts.push_back(text);
  }
  return texts;
}

}  // namespace tests
