/*
 * Checks what happens when a file the app keeps on disk has been damaged. The damage can be broken
 * text, a link to a device, a named pipe, or a file past the size bound. `damages` builds each
 * kind of damage, and `keptAside` finds the copies moved beside a file under a ".damaged-" name.
 * The tests cover three levels: the low-level `readKeptFile`, then each kept JSON document read
 * through the component that uses it, then files the app only appends to. Each case makes its
 * damage inside a fresh `TempHome` before console capture starts, so the first captured line is
 * the one the component printed about that damage.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>

#include "corvina/LogUtility/LogManager.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/forms/FormDataFolder.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/KeptFile.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/location/DeviceLocationState.h"
#include "platform/media/CameraSettings.h"
#include "platform/ndt7/NDT7Settings.h"
#include "platform/notifications/NotificationState.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::KeptFile;
using platform::forms::FormDataFolder;
using platform::forms::FormManager;

// What can stand where a kept file should: written text, or something that is no file at all.
struct Damage {
  // Shown in SCOPED_TRACE, and compared by text in the appended-file test to pick out the
  // oversized case.
  const char* name;
  // Gets the full path of the file and builds the damage there, clearing the place first.
  std::function<void(const fs::path&)> make;
  // True only for the three text cases; the first and last tests skip these, since text is
  // readable bytes to a plain reader and to an appender.
  bool keepsText;  // the text written, to compare with what is kept aside
  // Left empty for the damages that are not text.
  std::string text;
};

// Makes way for a new `file`: its folder is there, nothing stands in its place.
void clear(const fs::path& file) {
  // Creates the folder so the damage can be made in a home where the owning component has not yet
  // made it.
  fs::create_directories(file.parent_path());
  // fs::remove takes away a symlink itself and not its target, so a device linked by an earlier
  // case is never touched.
  fs::remove(file);
}

// Writes `text` as the whole content of `file`, replacing whatever stood there.
void writeText(const fs::path& file, const std::string& text) {
  clear(file);
  // Binary mode writes the bytes unchanged, embedded zero bytes included; the temporary stream is
  // flushed and closed at the end of the statement.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// For a document that is an array, or (`array` false) an object.
std::vector<Damage> damages(bool array) {
  // Damage whose content is written text, kept for comparison with the copy moved aside.
  const auto text = [](const char* name, std::string content) {
    return Damage{name, [content](const fs::path& file) { writeText(file, content); }, true,
                  content};
  };
  // Damage where a symlink to `device` stands in the file's place, so a naive read would see an
  // endless or blocking stream.
  const auto linkTo = [](const char* name, const char* device) {
    return Damage{name,
                  [device](const fs::path& file) {
                    clear(file);
                    fs::create_symlink(device, file);
                  },
                  false,
                  {}};
  };
  // "the wrong kind" is valid JSON of the other shape (an object where an array is kept, an array
  // where an object is), so only a type check catches it. The random-bytes string is built with an
  // explicit length of 7 so its embedded zero byte stays in.
  return {
      text("a syntax error", R"({"device": false, "torch": false,})"),
      text("random bytes", std::string("\x8f\x01\xfe{\x00[\x7f", 7)),
      text("the wrong kind", array ? R"({"items": ["U-1"]})" : R"(["U-1"])"),
      linkTo("/dev/zero in its place", "/dev/zero"),
      linkTo("/dev/urandom in its place", "/dev/urandom"),
      {"a pipe in its place",
       [](const fs::path& file) {
         clear(file);
         // ASSERT inside the lambda returns only from the lambda. Opening a FIFO blocks until the
         // other end is opened, which is why readers and appenders are checked against it.
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
       },
       false,
       {}},
      {"a file past the bound",
       [](const fs::path& file) {
         clear(file);
         std::ofstream(file) << "[";
         // Grows the file with zero bytes to one byte past platform::keptFileLimit, so it starts
         // with "[" but is too large to be read whole.
         fs::resize_file(file, platform::keptFileLimit + 1);
       },
       false,
       {}},
  };
}

// The files beside `file` that hold a damaged copy of it.
std::vector<fs::path> keptAside(const fs::path& file) {
  std::vector<fs::path> found;
  // Looks only at direct siblings in the same folder, not below it.
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    // The prefix includes the full file name, so a copy of "Camera.json" matches only as
    // "Camera.json.damaged-…" and never as a copy of another file.
    if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
      found.push_back(entry.path());
  }
  return found;
}

TEST(KeptFileTest, OnlyARegularFileWithinTheBoundIsRead) {
  tests::TempHome home;
  const auto file = home.path() / "kept.json";
  writeText(file, "[1]");
  // The whole file is within the default bound, so it is read and its content is given back
  // exactly.
  EXPECT_EQ(platform::readKeptFile(file).outcome, KeptFile::Outcome::read);
  EXPECT_EQ(platform::readKeptFile(file).content, "[1]");
  // A bound of 2 against the 3-byte "[1]" gives tooLarge rather than a cut-off read.
  EXPECT_EQ(platform::readKeptFile(file, 2).outcome, KeptFile::Outcome::tooLarge);
  EXPECT_EQ(platform::readKeptFile(home.path() / "none").outcome, KeptFile::Outcome::missing);
  // A folder in the way is never taken for a damaged file.
  EXPECT_EQ(platform::readKeptFile(home.path()).outcome, KeptFile::Outcome::failed);
  // Only the non-text damages: each must be reported as damaged with no content. readWholeFile
  // must give no value for it either, so the two readers agree.
  for (const auto& damage : damages(true)) {
    if (damage.keepsText) continue;
    SCOPED_TRACE(damage.name);
    // Takes away the previous case's file or link before the next damage is made.
    fs::remove(file);
    damage.make(file);
    const auto kept = platform::readKeptFile(file);
    EXPECT_TRUE(kept.damaged());
    EXPECT_TRUE(kept.content.empty());
    EXPECT_FALSE(platform::readWholeFile(file));
  }
}

// A file the app keeps and a person may edit, and what the app does with it: read it and, for
// most, write it again.
struct KeptDocument {
  // Used in the trace and to label the case.
  const char* name;
  // Picks which shape "the wrong kind" damage uses for this document.
  bool array;
  // A function, so the path is worked out after each case's TempHome exists and lies under it.
  std::function<fs::path()> file;
  // The ordinary entry point that reads the document. For some documents it only reads, and
  // Launches.json is read with an empty array as its default.
  std::function<void()> readAndWrite;
};

// Seven documents, each paired with the call a running app would make on it.
const KeptDocument keptDocuments[] = {
    {"PendingOfflineWork.json", true,
     [] { return FormDataFolder::path() / FormDataFolder::pendingWorkFile; },
     [] { FormManager::sharedInstance().queueOfflineWork("Inspection for U-1"); }},
    {"Launches.json", true, [] { return FormDataFolder::path() / FormDataFolder::launchesFile; },
     [] { FormDataFolder::read(FormDataFolder::launchesFile, json::array()); }},
    {"OfflineUnits.json", false,
     [] { return FormDataFolder::path() / FormDataFolder::offlineUnitsFile; },
     [] { FormManager::sharedInstance().offlineUnits(); }},
    {"Camera.json", false, [] { return platform::media::CameraSettings::file(); },
     [] { platform::media::CameraSettings::load().save(); }},
    {"Location.json", false, [] { return platform::location::DeviceLocationState::file(); },
     [] { platform::location::DeviceLocationState::load().save(); }},
    {"SpeedTestSettings.json", false,
     [] { return platform::AppHome::shared().preferences() / "SpeedTestSettings.json"; },
     [] { platform::ndt7::NDT7DiscoverySettings::load(); }},
    {"Notifications/state.json", false,
     [] { return platform::notifications::NotificationState::folder() / "state.json"; },
     [] {
       platform::notifications::NotificationState::update(
           [](json& state) { state["deviceToken"] = "new"; });
     }},
};

TEST(KeptFileTest, ADamagedFileIsKeptAsideAndSaidBeforeAnythingIsWrittenInItsPlace) {
  for (const auto& document : keptDocuments) {
    // Every document meets every damage, text ones included; unlike appended files, kept documents
    // must parse as the right kind.
    for (const auto& damage : damages(document.array)) {
      SCOPED_TRACE(std::string(document.name) + ", " + damage.name);
      tests::TempHome home;
      // The shared FormManager outlives each TempHome, so it is reset for every case before the
      // damaged file is made.
      FormManager::sharedInstance().resetForTesting();
      const auto file = document.file();
      // Damage is made before capture starts, so the capture holds only what the component printed
      // while reading.
      damage.make(file);
      tests::ConsoleCapture console;
      document.readAndWrite();

      const auto aside = keptAside(file);
      // Exactly one copy: the damaged file is moved aside once, not copied again on a later write
      // in the same call.
      ASSERT_EQ(aside.size(), 1u);
      if (damage.keepsText) {
        // Text damage must be kept byte for byte, so a person can recover what they wrote.
        EXPECT_EQ(platform::readWholeFile(aside[0]), damage.text) << "kept as it was";
      }
      const auto lines = console.lines();
      ASSERT_FALSE(lines.empty());
      // The first line printed names both the damaged path and where it went, before any other
      // output.
      EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
      // Whatever was written in its place is a document of its own.
      if (fs::exists(file)) {
        EXPECT_TRUE(fs::is_regular_file(file));
        // Parsing with exceptions off gives a discarded value on failure, so this checks the new
        // content is whole JSON.
        EXPECT_FALSE(
            json::parse(platform::readWholeFile(file).value_or(""), nullptr, false).is_discarded());
      }
    }
  }
}

// A file that parses but has one member of the wrong type is reported and read as if that member
// were absent. The rest of the file is still used, and nothing is moved aside.
TEST(KeptFileTest, AMemberOfTheWrongTypeIsSaidAndReadAsAbsent) {
  struct Case {
    const char* name;
    std::function<fs::path()> file;
    std::string text;
    std::function<bool()> readAsAbsent;
    const char* member;
  };
  const Case cases[] = {
      {"Camera.json", [] { return platform::media::CameraSettings::file(); },
       R"({"device": "yes", "torch": false})",
       [] {
         const auto settings = platform::media::CameraSettings::load();
         // A device member read as absent gives true, while torch still comes from the file as
         // false.
         return settings.device && !settings.torch;
       },
       "device"},
      {"Location.json", [] { return platform::location::DeviceLocationState::file(); },
       R"({"servicesEnabled": "yes", "authorization": "denied"})",
       [] {
         // Absent means on; the rest of the file still counts.
         const auto state = platform::location::DeviceLocationState::load();
         return state.servicesEnabled &&
                state.authorization == platform::location::CLAuthorizationStatus::denied;
       },
       "servicesEnabled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tests::TempHome home;
    // Writes the file only after the case's home exists, so the path lies under it.
    writeText(c.file(), c.text);
    tests::ConsoleCapture console;
    EXPECT_TRUE(c.readAsAbsent());
    const auto lines = console.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(c.file().string()), std::string::npos) << lines[0];
    // The message names the offending member in double quotes.
    EXPECT_NE(lines[0].find(std::string("\"") + c.member + "\""), std::string::npos) << lines[0];
    // A wrong member is not treated as a damaged file, so no copy appears beside it.
    EXPECT_TRUE(keptAside(c.file()).empty());
  }
}

// A file the app appends to, how an entry goes in, and whether one it wrote can be read back.
struct AppendedFile {
  // Shown in the trace, next to the damage's name.
  const char* name;
  // Like KeptDocument::file, it is worked out after the case's home exists.
  std::function<fs::path()> file;
  // Adds one entry through the owning component.
  std::function<void()> append;
  // Reads back through the same component and checks that exactly the entry just added is there.
  std::function<bool()> readBack;
};

const AppendedFile appendedFiles[] = {
    {"Analytics/events.jsonl",
     [] { return platform::AppHome::shared().root() / "Analytics" / "events.jsonl"; },
     [] {
       // Collection is turned on first so the single event is recorded and collectedEvents can
       // find it.
       platform::analytics::AnalyticsClient::shared().setAnalyticsCollectionEnabled(true);
       platform::analytics::AnalyticsClient::shared().logEvent("HomeView", json::object());
     },
     [] {
       const auto events = platform::analytics::AnalyticsClient::shared().collectedEvents();
       return events.size() == 1 && events[0].name == "HomeView";
     }},
    {"Notifications/requests.jsonl",
     [] { return platform::notifications::NotificationState::folder() / "requests.jsonl"; },
     [] {
       auto& center = platform::notifications::UserNotificationCenter::current();
       center.add({"AppNotification", {"Title", "Body", false, std::nullopt}, 1.0, false});
       // Waits for the center's pending work, so the file has been written before the test looks
       // at it.
       center.waitForCompletionsForTesting();
     },
     [] {
       const auto requests =
           platform::notifications::UserNotificationCenter::current().recordedRequests();
       return requests.size() == 1 && requests[0].identifier == "AppNotification";
     }},
    {"today's UserJourneyLog",
     [] {
       auto& logs = corvina::CorvinaLogManager::shared();
       // The path comes from the log manager, so the test checks the same dated file it writes.
       return logs.logFilePath(corvina::CorvinaLogManager::userJourney);
     },
     [] { corvina::CorvinaLogManager::shared().logUserEvent("Opened_Home", "E1001", "J M"); },
     [] {
       const auto file = corvina::CorvinaLogManager::shared().logFilePath(
           corvina::CorvinaLogManager::userJourney);
       // Looks for the event name with a space where logUserEvent was given an underscore.
       return platform::readWholeFile(file).value_or("").find("Opened Home") != std::string::npos;
     }},
};

// Runs `action`; when it still waits on the pipe at `file` after a while, that fails, and the
// pipe is opened from the other end to let it finish.
void expectNoWaitOnPipe(const fs::path& file, const std::function<void()>& action) {
  // Runs the action on its own thread so a blocking open of a FIFO cannot hang the test's own
  // thread.
  auto done = std::async(std::launch::async, action);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return;
  // Records the failure but goes on, because the future must still finish before it is destroyed.
  ADD_FAILURE() << "still waiting on " << file;
  // Opening the read end without blocking lets a writer stuck in open() go on. Without this,
  // done.wait() and the future's destructor would wait forever.
  const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
  done.wait();
  // Closed only if the open succeeded; a failed open returns a negative descriptor.
  if (reader >= 0) ::close(reader);
}

TEST(KeptFileTest, AnAppendedFileReplacedByAPipeOrADeviceIsKeptAsideAndStartedAnew) {
  for (const auto& appended : appendedFiles) {
    for (const auto& damage : damages(true)) {
      // An oversized file still reaches the loop below, where it is handled on its own.
      if (damage.keepsText) continue;  // text of any kind is appended to
      SCOPED_TRACE(std::string(appended.name) + ", " + damage.name);
      tests::TempHome home;
      const auto file = appended.file();
      damage.make(file);
      tests::ConsoleCapture console;
      expectNoWaitOnPipe(file, appended.append);

      const auto aside = keptAside(file);
      // Name comparison, since Damage carries no kind field.
      if (std::string(damage.name) == "a file past the bound") {
        // Large is no damage for a file that only grows: the entry went on its end.
        EXPECT_TRUE(aside.empty());
        continue;
      }
      // Pipes and device links must be moved aside once, and a fresh regular file started in their
      // place.
      ASSERT_EQ(aside.size(), 1u);
      const auto lines = console.lines();
      ASSERT_FALSE(lines.empty());
      EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
      EXPECT_TRUE(fs::is_regular_file(file));
      // The new entry lands in the fresh file and is readable, so the append was not lost to the
      // old pipe or device.
      EXPECT_TRUE(appended.readBack());
    }
  }
}

}  // namespace
