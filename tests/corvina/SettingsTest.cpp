/*
 * Checks the small shared pieces of the logging library: enum texts and raw-value parsing, a fresh
 * configuration's defaults, how CommonParameters copies its setters into the framework globals,
 * the manager's print switch and delegate ownership, and local time formatting in a fixed zone.
 * The manager is a shared singleton, so tests that flip its print switch or set its delegate put
 * them back before they end.
 */
#include <gtest/gtest.h>

#include "corvina/LogUtility/CommonParameters.h"
#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/LogUtility/Enumerations.h"
#include "corvina/Utility/Utility.h"
#include "platform/foundation/Console.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"
#include "tests/corvina/LogFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace tests {
namespace {

using namespace corvina;

TEST(EnumerationsTest, TextsAndRawValues) {
  EXPECT_EQ(traceTypeString(LOG_TRACE_TYPE::EXCEPTION), "Exception");
  EXPECT_EQ(traceTypeString(*fromRawValue<LOG_TRACE_TYPE>(1)), "API");
  EXPECT_EQ(severityString(*fromRawValue<SEVERITY_TYPE>(3)), "CRITICAL");
  EXPECT_EQ(severityString(SEVERITY_TYPE::HIGH), "HIGH");
  EXPECT_EQ(errorMessageString(*fromRawValue<ERROR_MESSAGE>(0)), "ERROR");
  EXPECT_EQ(errorMessageString(ERROR_MESSAGE::INFO), "INFO");

  // Raw values past the last case, and negative ones, give no value.
  EXPECT_FALSE(fromRawValue<LOG_TRACE_TYPE>(3));
  EXPECT_FALSE(fromRawValue<SEVERITY_TYPE>(4));
  EXPECT_FALSE(fromRawValue<ERROR_MESSAGE>(2));
  EXPECT_FALSE(fromRawValue<ERROR_MESSAGE>(-1));

  EXPECT_EQ(productNameFromRawValue("Kestrelwick"), ProductName::Kestrelwick);
  EXPECT_EQ(rawValue(ProductName::Kestrelwick), "Kestrelwick");
  // Product names parse only with exact case, and an unknown name also gives no value.
  EXPECT_FALSE(productNameFromRawValue("kestrelwick"));
  EXPECT_FALSE(productNameFromRawValue("tallowmere"));
}

TEST(CorvinaConfigurationTest, FreshConfigurationIsEmpty) {
  const CorvinaConfiguration fresh;
  EXPECT_TRUE(fresh.localizationDetails.empty());
  EXPECT_TRUE(fresh.addressDetails.empty());
  EXPECT_FALSE(fresh.testNetworkUrl || fresh.productName || fresh.serverDateFormat);
  EXPECT_FALSE(fresh.dismissViewController);
  EXPECT_FALSE(fresh.isLocationPermissionEnabled);
  // sharedInstance hands back the same object on each call.
  EXPECT_EQ(&CorvinaConfiguration::sharedInstance(), &CorvinaConfiguration::sharedInstance());
  EXPECT_STREQ(StringConstants::NETWORK_SPEED_VIEW_CONTROLLER, "NetworkSpeedViewController");
}

class CommonParametersTest : public LogFixture {
 protected:
  CommonParameters& parameters = CommonParameters::sharedInstance();
};

// Reading a member does not read the globals, so the two can disagree until a setter runs, as the
// empty prefix beside the globals' own prefix shows. Each setter then writes its value through to
// the globals.
TEST_F(CommonParametersTest, MembersAndFrameworkValuesDifferUntilTheFirstWrite) {
  EXPECT_EQ(parameters.logTxtFilePrefix(), "");
  EXPECT_EQ(frameworkGlobals().LOG_TXT_FILE_PREFIX, "Orlendale");
  EXPECT_EQ(parameters.fileName(), "Tallowmere_Log_iOS.txt");
  EXPECT_TRUE(parameters.mobileView());
  EXPECT_EQ(frameworkGlobals().TIME_ZONE_OFFSET_VALUE, "19800");
  EXPECT_EQ(frameworkGlobals().DEFAULT_LOG_TXT_FILE, "log.txt");

  parameters.setLogTxtFilePrefix("Tallowmere+");
  parameters.setModuleCode("TALMR|QLMR");
  parameters.setMobileView(false);
  EXPECT_EQ(parameters.logTxtFilePrefix(), "Tallowmere+");
  const auto globals = frameworkGlobals();
  EXPECT_EQ(globals.LOG_TXT_FILE_PREFIX, "Tallowmere+");
  EXPECT_EQ(globals.MODULE_CODE, "TALMR|QLMR");
  EXPECT_FALSE(globals.MOBILE_VIEW);
}

TEST_F(CommonParametersTest, WritingTheSameValueStillCopiesIt) {
  // Globals and member now disagree. Setting the member to true must still write true through, so
  // a setter does not skip the write when the value looks unchanged.
  updateFrameworkGlobals([](FrameworkGlobals& g) { g.MOBILE_VIEW = false; });
  parameters.setMobileView(true);
  EXPECT_TRUE(frameworkGlobals().MOBILE_VIEW);
}

using CorvinaManagerTest = LogFixture;

TEST_F(CorvinaManagerTest, TextPrintFollowsTheSwitchPlainPrintDoesNot) {
  ConsoleCapture console;
  Utility::textPrint("shown");
  // textPrint is silenced by the switch, while console::print ignores it. Turning the switch back
  // on leaves the shared manager as other tests expect it.
  CorvinaManager::sharedInstance().setPrintLog(false);
  Utility::textPrint("hidden");
  platform::console::print("plain");
  CorvinaManager::sharedInstance().setPrintLog(true);
  EXPECT_EQ(console.lines(), (std::vector<std::string>{"shown", "plain"}));
}

TEST_F(CorvinaManagerTest, UserLogDelegateIsHeldStrongly) {
  struct Recorder : UserLogDelegate {
    void sendReportEmail() override {}
    void didSelectBack() override {}
  };
  auto delegate = std::make_shared<Recorder>();
  std::weak_ptr<Recorder> watch = delegate;
  // The manager keeps a strong reference, so the delegate outlives the test's own pointer until it
  // is replaced with nullptr.
  CorvinaManager::sharedInstance().setUserLogDelegate(delegate);
  delegate.reset();
  EXPECT_FALSE(watch.expired());
  CorvinaManager::sharedInstance().setUserLogDelegate(nullptr);
  EXPECT_TRUE(watch.expired());
}

class UtilityTimeTest : public LogFixture {
 protected:
  UtilityTimeTest() {
    // A zone with a half-hour offset makes both the local offset and the zone name visible in the
    // output.
    platform::text::TimeZone::setCurrentForTesting(
        platform::text::TimeZone::withIdentifier("Asia/Kolkata"));
  }
};

TEST_F(UtilityTimeTest, FormattedLocalTimeWithAndWithoutZoneName) {
  // The flag only appends the zone identifier after the offset.
  EXPECT_EQ(Utility::getFormattedTime(false), "2024-Mar-05 19:33:27 +0530");
  EXPECT_EQ(Utility::getFormattedTime(true), "2024-Mar-05 19:33:27 +0530 Asia/Kolkata");
}

TEST_F(UtilityTimeTest, ServerTimeReadAsUtcAndWrittenLocallyInEnglish) {
  // A French default locale must not change the English month abbreviation.
  platform::text::setDefaultLocaleForTesting("fr_FR");
  const std::string format = "yyyy-MM-dd'T'HH:mm:ss";
  // The input is read as UTC and shown in local time: 08:33:07 plus 5:30 gives 14:03:07 +0530.
  EXPECT_EQ(Utility::getDateAsString("2024-03-05T08:33:07", format),
            "2024-Mar-05 14:03:07 +0530 Asia/Kolkata");
  // Empty input, or input that does not match the format, gives an empty string.
  EXPECT_EQ(Utility::getDateAsString("", format), "");
  EXPECT_EQ(Utility::getDateAsString("05/03/2024", format), "");
}

}  // namespace
}  // namespace tests
