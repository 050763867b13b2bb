// The speed test's figures when a subtest stops, and the speed-test entry of "NetworkLog".
#include <nlohmann/json.hpp>

#include "corvina/LogUtility/LogManager.h"
#include "corvina/NetworkSpeed/NetworkSpeedViewController.h"
#include "corvina/Utility/LocationManager.h"
#include "corvina/Utility/Utility.h"
#include "corvina/Utility/ViewHelpers.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/ndt7/NDT7Speed.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UILabel.h"

namespace corvina {

namespace ui = platform::ui;
namespace ndt7 = platform::ndt7;

// What a finished run hands on to its entry, taken on the main queue.
struct NetworkSpeedViewController::RunTexts {
  std::string testTime;
  std::string networkType;
  std::string download;
  std::string upload;
  std::string carrier;
};

namespace {

// An absent speed is formatted as 0 before " Mbps" is appended, so the entry always carries a
// figure.
std::string figureText(const std::optional<double>& speed) {
  return platform::text::swiftDouble(speed.value_or(0.0)) + " Mbps";
}

// Shows the figure with a short fade; a positive one in black.
void showFigure(ui::UILabel& label, double speed) {
  label.setText(platform::text::swiftDouble(speed));
  fadeTransition(label, 0.1);
  // Only a positive figure turns black; a zero keeps the label's current colour, such as the red
  // set by showFailure.
  if (speed > 0.0) label.setTextColor(ui::UIColor::black());
}

// Street, city, state, country and zip joined by ", ", without an empty street or zip.
std::string addressText(const LocationManager::Address& parts) {
  // Parts are looked up by their AddressType's raw value; a missing street or zip becomes empty
  // and is dropped, while a missing city, state or country shows "N/A".
  const auto part = [&](AddressType type, const char* missing) {
    const auto found = parts.find(std::string(rawValue(type)));
    return found != parts.end() ? found->second : std::string(missing);
  };
  const auto street = part(AddressType::Street, "");
  const auto zip = part(AddressType::ZipCode, "");
  std::vector<std::string> shown;
  if (!street.empty()) shown.push_back(street);
  for (const auto type : {AddressType::City, AddressType::State, AddressType::Country})
    shown.push_back(part(type, "N/A"));
  if (!zip.empty()) shown.push_back(zip);
  std::string text;
  // A separator goes before every piece but the first, e.g. no street with "Leeds", "N/A", "UK",
  // "LS1" gives "Leeds, N/A, UK, LS1".
  for (const auto& piece : shown) text += (text.empty() ? "" : ", ") + piece;
  return text;
}

}  // namespace

// While a subtest runs the results panel ignores touches; each stop hands on to the main queue
// through a weak pointer, so a freed screen is skipped.
void NetworkSpeedViewController::test(ndt7::NDT7TestKind, bool running) {
  viewSpeedTest->setUserInteractionEnabled(!running);
  if (running) return;
  platform::dispatch::mainQueue().async([weak = weakScreen()] { subtestStopped(weak); });
}

void NetworkSpeedViewController::subtestStopped(
    const std::weak_ptr<NetworkSpeedViewController>& weak) {
  auto self = weak.lock();
  if (!self) return;
  if (self->downloadSpeed) showFigure(*self->labelDownloadSpeed, *self->downloadSpeed);
  // The download figure shows whenever one exists, but only a stop that finds an upload figure
  // goes on to the location lookup and the log entry.
  if (!self->uploadSpeed) return;
  showFigure(*self->labelUploadSpeed, *self->uploadSpeed);
  const auto carrier = self->carrierName();
  // Copies what the entry needs from the screen now, so the location callbacks can finish it even
  // after the screen is gone.
  RunTexts texts{
      Utility::getFormattedTime(true), std::string(rawValue(self->netConnection.connType())),
      figureText(self->downloadSpeed), figureText(self->uploadSpeed), carrier.value_or("")};
  // Drops the strong reference before the asynchronous location query, so the pending callback
  // does not keep the screen alive.
  self.reset();
  LocationManager::Shared()->isLocationEnabled(
      [texts, weak](bool enabled) { locationAnswered(enabled, texts, weak); });
}

void NetworkSpeedViewController::locationAnswered(
    bool enabled, const RunTexts& texts, const std::weak_ptr<NetworkSpeedViewController>& weak) {
  // Both branches store the device location on a live screen before writing, since
  // writeSpeedTestEntry reads it back; the branch taken picks the Line_No value.
  if (!enabled) {
    if (auto self = weak.lock()) self->setDeviceLocation("N/A");
    writeSpeedTestEntry(texts, "550", weak);
    return;
  }
  LocationManager::Shared()->getAddressFromLocation(
      std::nullopt, [texts, weak](const LocationManager::Address& parts) {
        if (auto self = weak.lock()) self->setDeviceLocation(addressText(parts));
        writeSpeedTestEntry(texts, "527", weak);
      });
}

void NetworkSpeedViewController::writeSpeedTestEntry(
    const RunTexts& texts, const std::string& lineNumber,
    const std::weak_ptr<NetworkSpeedViewController>& weak) {
  std::string address;
  std::string server;
  std::string location;
  // Server and location texts stay empty when the screen is gone; the entry is logged either way,
  // and the server check runs only on a live screen.
  if (auto self = weak.lock()) {
    address = self->serverAddress();
    server = self->serverName();
    location = self->deviceLocation();
  }
  const nlohmann::json entry{{"ISP speed test", texts.testTime},
                             {"Description", "Conducted Speed Test"},
                             {"Test_DateTime", texts.testTime},
                             {"Download_Speed", texts.download},
                             {"Upload_Speed", texts.upload},
                             {"Network_Type", texts.networkType},
                             {"Device_Carrier", texts.carrier},
                             {"Device_Location", location},
                             {"Line_No", lineNumber},
                             {"ISP_Server_Address", address},
                             {"ISP_Server_Location", server}};
  CorvinaLogManager::shared().setISPSpeedTestLogs(entry);
  if (auto self = weak.lock()) self->testServerNetwork();
}

// Both strings are parsed in the POSIX locale and the current time zone; one that fails to parse
// counts as now, and the result is rhs minus lhs in seconds.
double NetworkSpeedViewController::getDateDiff(const std::string& lhs,
                                               const std::string& rhs) const {
  const auto now = platform::Clock::now();
  platform::text::DateFormatter formatter;
  formatter.setDateFormat("yyyy-MMM-dd HH:mm:ss ZZZ");
  formatter.setLocale("en_US_POSIX");
  formatter.setTimeZone(platform::text::TimeZone::current());
  const auto left = formatter.date(lhs).value_or(now);
  const auto right = formatter.date(rhs).value_or(now);
  return std::chrono::duration<double>(right - left).count();
}

}  // namespace corvina
