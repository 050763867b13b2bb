/*
 * Pins the global state the log tests read (clock, locale, time zone and shared settings) for each
 * fixture's lifetime. Also provides small helpers that read and write whole files byte for byte.
 */
#include "tests/corvina/LogFixture.h"

#include <fstream>
#include <sstream>

#include "corvina/LogUtility/CommonParameters.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "platform/foundation/Clock.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"

namespace tests {

std::chrono::system_clock::time_point march5() {
  using namespace std::chrono;
  return sys_days{year{2024} / 3 / 5} + hours{14} + minutes{3} + seconds{27};
}

LogFixture::LogFixture() {
  // Log file names such as "_5-Mar-2024" and entry time stamps derive from this pinned moment.
  platform::Clock::setNowForTesting(march5());
  platform::text::setDefaultLocaleForTesting("en_US");
  platform::text::TimeZone::setCurrentForTesting(platform::text::TimeZone::utc());
  corvina::CommonParameters::sharedInstance().resetForTesting();
  corvina::CorvinaManager::sharedInstance().setPrintLog(true);
}

// Unpins the clock, locale and zone. The shared settings and the console switch are set afresh by
// each constructor instead.
LogFixture::~LogFixture() {
  platform::Clock::setNowForTesting(std::nullopt);
  platform::text::setDefaultLocaleForTesting(std::nullopt);
  platform::text::TimeZone::setCurrentForTesting(std::nullopt);
}

platform::ui::DeviceProfile iPhone13Profile() {
  platform::ui::DeviceProfile profile = platform::ui::DeviceProfile::notchedPhone();
  // 390 x 844 points at scale 3 gives 1170 x 2532 pixels, the resolution the report tests expect.
  profile.screenSize = {390, 844};
  profile.scale = 3;
  return profile;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  // Parent folders are made first, so a deep path needs no setup.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace tests
