// The demo data set and what the service makes of it outside the screens' main roads: versions,
// language packs, the offline list, device tokens, e-mail resends, passwords, broken data.
#include <filesystem>
#include <fstream>

#include "app/model/AppVersionsDetails.h"
#include "app/model/LocalizationDetails.h"
#include "devserver/PasswordHash.h"
#include "platform/foundation/BuildInfo.h"
#include "tests/devserver/DemoFixture.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using namespace tallowmere;

// Adds nothing to the shared fixture; tests that need a token sign in themselves.
class DemoData : public DemoServiceTest {};

// No token is sent. Only the active version for TallowmereiOS comes back, and it must equal the
// build's version.
TEST_F(DemoData, TheActiveVersionIsTheAppsOwnSoTheSplashScreenGoesOn) {
  const auto reply = demo.post("AppConfig/GetAppVersions",
                               body({{"IsActive", "true"}, {"AppPlatform", "TallowmereiOS"}}));
  ASSERT_EQ(reply.status, 200);
  const AppVersionsDetails versions(*reply.json);
  ASSERT_EQ(versions.appVersions.size(), 1u) << "inactive versions are left out";
  EXPECT_EQ(versions.appVersions[0].versionId, platform::build::kVersion);

  const auto other = demo.post("AppConfig/GetAppVersions",
                               body({{"IsActive", "true"}, {"AppPlatform", "OtherPlatform"}}));
  EXPECT_EQ(AppVersionsDetails(*other.json).appVersions.size(), 0u);
}

TEST_F(DemoData, TwoLanguagePacksAndOnlyWhatChangedSinceTheLastSync) {
  // Folds the entries into a key-to-text map, so a repeated key keeps its last value.
  const auto pack = [this](const std::string& language, const std::string& lastSync) {
    const auto reply = demo.post("Localization/GetLocalizationData",
                                 body({{"LanguageCode", language}, {"LastSyncDate", lastSync}}));
    EXPECT_EQ(reply.status, 200);
    std::map<std::string, std::string> texts;
    for (const auto& entry : LocalizationDetails::parseLocalizations(*reply.json)) {
      texts[entry.resourceKey] = entry.resourceValue;
    }
    return texts;
  };
  const auto english = pack("en-US", "");
  const auto french = pack("fr-CA", "");
  ASSERT_FALSE(english.empty());
  EXPECT_EQ(english.size(), french.size());
  EXPECT_EQ(english.at("Error"), "Error");
  EXPECT_EQ(french.at("Error"), "Erreur");
  // A last sync date in the future means nothing has changed, so nothing comes back; an unknown
  // language also gives nothing.
  EXPECT_TRUE(pack("fr-CA", "2099-01-01T00:00:00").empty());
  EXPECT_TRUE(pack("xx-XX", "").empty());
}

TEST_F(DemoData, TheOfflineListHoldsTheUsersCompaniesAndTheirServiceCentres) {
  // aleclerc (E1002, default company 300) sees only company 300 and its service centres.
  const auto token = demo.signIn("aleclerc");
  const auto reply = demo.post(
      "Synchronization/getOfflineCompanyServiceCenterList",
      body({{"EmployeeCode", "E1002"}, {"UserId", "1002"}, {"DefaultCompany", "300"}}), token);
  ASSERT_EQ(reply.status, 200);
  ASSERT_EQ((*reply.json)["companies"].size(), 1u);
  EXPECT_EQ((*reply.json)["companies"][0]["companyId"], "300");
  ASSERT_FALSE((*reply.json)["serviceCenters"].empty());
  for (const auto& centre : (*reply.json)["serviceCenters"]) EXPECT_EQ(centre["company"], "300");
}

TEST_F(DemoData, DeviceTokensAndEmailResendsAreTakenOnlyWithWhatTheyNeed) {
  const auto token = demo.signIn("jmorgan");
  const auto device = [&](const std::string& deviceToken) {
    return demo.post("User/SetDeviceToken",
                     body({{"UserId", "1001"},
                           {"EmployeeCode", "E1001"},
                           {"DeviceToken", deviceToken},
                           {"DeviceType", "ios"}}),
                     token);
  };
  EXPECT_EQ(device("a1b2c3").status, 200);
  // An empty device token is refused with 400; the resend below is refused the same way when the
  // transaction is empty.
  EXPECT_EQ(device("").status, 400);

  const auto resend = [&](const std::string& transaction) {
    return demo.post("Notification/ResendEmail",
                     body({{"TransactionId", transaction},
                           {"EmployeeCode", "E1001"},
                           {"RentalContractNo", "RC10024002"},
                           {"IDMSession", "DELIVERY-N10001"}}),
                     token);
  };
  EXPECT_EQ(resend("TX-77").status, 200);
  EXPECT_EQ(resend("").status, 400);
}

TEST(DemoPasswordHash, MatchesOnlyItsOwnPasswordAndHoldsNoClearText) {
  const auto hash = tallowmere::devserver::PasswordHash::of("Harvest-Demo-24");
  EXPECT_TRUE(hash.matches("Harvest-Demo-24"));
  // Changed case, a dropped character, a trailing space and empty text are all refused.
  for (const char* other : {"harvest-demo-24", "Harvest-Demo-2", "Harvest-Demo-24 ", ""}) {
    EXPECT_FALSE(hash.matches(other)) << other;
  }
  // A default-constructed hash and the decoy both refuse even an empty password.
  EXPECT_FALSE(tallowmere::devserver::PasswordHash().matches(""))
      << "an empty hash matches nothing";
  EXPECT_FALSE(tallowmere::devserver::PasswordHash::decoy().matches(""));
}

TEST(DemoDataFolder, ABrokenFolderKeepsTheServerFromStartingAndSaysWhy) {
  TempHome home;
  const auto folder = home.path() / "data";
  // Works on a copy of the data folder inside a temporary home, so the real data set is never
  // touched.
  std::filesystem::copy(DemoDevServer::dataFolder(), folder,
                        std::filesystem::copy_options::recursive);
  struct Case {
    const char* file;
    const char* content;
  };
  // One broken file per case: a unit number stored as a number, text that is not JSON, and an
  // empty object.
  for (const auto& broken : {Case{"units.json", "[{\"unitNo\": 1}]"},
                             Case{"users.json", "not json"}, Case{"products.json", "{}"}}) {
    SCOPED_TRACE(broken.file);
    std::filesystem::copy_file(DemoDevServer::dataFolder() / broken.file, folder / broken.file,
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / broken.file, std::ios::trunc) << broken.content;
    // Port 0 asks for a free port; start must fail and its error must name the broken file.
    tallowmere::devserver::DevServer server(tallowmere::devserver::DevServerOptions{0, folder});
    EXPECT_FALSE(server.start());
    EXPECT_NE(server.startError().find(broken.file), std::string::npos) << server.startError();
    // Restores the file so that the next case has only its own file broken.
    std::filesystem::copy_file(DemoDevServer::dataFolder() / broken.file, folder / broken.file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // A missing tenant.json is also reported by name.
  std::filesystem::remove(folder / "tenant.json");
  tallowmere::devserver::DevServer server(tallowmere::devserver::DevServerOptions{0, folder});
  EXPECT_FALSE(server.start());
  EXPECT_NE(server.startError().find("tenant.json"), std::string::npos);
}

}  // namespace
}  // namespace tests
