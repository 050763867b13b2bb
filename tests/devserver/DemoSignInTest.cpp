// Sign-in, token renewal, the sign-in environment and password reset against the demo data set.
#include <algorithm>

#include "app/model/ADEnvironmentDetails.h"
#include "app/model/AppConfigDetails.h"
#include "app/model/LoginDetails.h"
#include "app/model/MenuItem.h"
#include "app/model/RoleAuthorizationItem.h"
#include "app/model/SOAuthorizationDetails.h"
#include "app/model/UserProfileDetails.h"
#include "devserver/IdentityProvider.h"
#include "platform/identity/OAuthText.h"
#include "platform/ui/UIImage.h"
#include "platform/webimage/WebImageDownloader.h"
#include "tests/devserver/DemoFixture.h"
#include "tests/support/AuthorizeRedirect.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

using namespace tallowmere;

// Adds nothing to DemoServiceTest. Each test uses its `demo` member to post and sign in.
class DemoSignIn : public DemoServiceTest {};

TEST_F(DemoSignIn, PasswordSignInAnswersTheUserWithMenusConfigurationAndRights) {
  // Signs in with the data set's own password for jmorgan, then reads the answer through the app's
  // model types, as the app would.
  const auto reply = demo.passwordSignIn("jmorgan", DemoDevServer::demoPassword("jmorgan"));
  ASSERT_EQ(reply.status, 200);
  ASSERT_TRUE(reply.json && reply.json->is_object());
  const auto& answer = *reply.json;

  const LoginDetails user(answer);
  EXPECT_EQ(user.isActive, true);
  EXPECT_EQ(user.userId, 1001);
  EXPECT_EQ(user.employeeCode, "E1001");
  EXPECT_EQ(user.defaultCompany, "100");
  EXPECT_EQ(user.defaultServCenter, "SC101");
  EXPECT_EQ(user.defaultServCenterDesc, "Minneapolis Branch");
  EXPECT_EQ(user.tenantCode, DemoDevServer::tenantCode());
  ASSERT_TRUE(user.jwtToken);
  EXPECT_FALSE(user.jwtToken->empty());

  std::vector<std::string> menuTypes;
  // Collects each menu's type as MenuItem parses it. No entry may have type "1".
  for (const auto& element : answer["appMenus"]) menuTypes.push_back(MenuItem(element).type);
  EXPECT_FALSE(menuTypes.empty());
  EXPECT_EQ(std::count(menuTypes.begin(), menuTypes.end(), "1"), 0)
      << "the serial scan is never listed";

  // parseConfigurations turns the list into rows with a key. Each of the six keys must appear at
  // least once, in any order.
  const auto configurations =
      AppConfigDetails::parseConfigurations(answer["applicationConfigurations"]);
  for (const char* key : {"DefaultSearch", "AutoCharLimit", "ShortDateFormat", "ThumbSource",
                          "ShowRentReady", "RentReadyUpdateActivity"}) {
    EXPECT_TRUE(std::any_of(configurations.begin(), configurations.end(), [key](const auto& row) {
      return row.key == key;
    })) << key;
  }

  // Every SO authorization row must belong to company 100 or 200.
  const auto soRights = SOAuthorizationDetails::parseAuthorizations(answer["soAuthorization"]);
  ASSERT_FALSE(soRights.empty());
  for (const auto& right : soRights) {
    EXPECT_TRUE(right.company == "100" || right.company == "200") << "only the user's companies";
  }

  std::vector<RoleAuthorizationItem> roleRights;
  for (const auto& element : answer["roleAuthorizations"]) roleRights.emplace_back(element);
  // A code counts as granted only when some row has that roleMenuCode and authorize set. A row
  // present with authorize false does not count.
  const auto granted = [&roleRights](const std::string& code) {
    return std::any_of(roleRights.begin(), roleRights.end(), [&code](const auto& right) {
      return right.roleMenuCode == code && right.authorize;
    });
  };
  EXPECT_EQ(roleRights.size(), 27u) << "26 activities, Delete in two groups";
  EXPECT_TRUE(granted("BarcodeScan"));
  EXPECT_FALSE(granted("RegenerateSo")) << "refused to the technician role";
}

// The image at `url` as the app's downloader gets it, or nothing.
std::shared_ptr<platform::ui::UIImage> download(const std::string& url) {
  // done.wait() blocks until the downloader's callback raises the signal, so `downloaded` is read
  // only after the callback set it. A failed wait is recorded by EXPECT_TRUE, and whatever
  // `downloaded` holds is returned. The callback's second argument is ignored.
  std::shared_ptr<platform::ui::UIImage> downloaded;
  Signal done;
  platform::webimage::WebImageDownloader::shared().downloadImage(
      url, [&](std::shared_ptr<platform::ui::UIImage> image, const auto&) {
        downloaded = std::move(image);
        done.raise();
      });
  EXPECT_TRUE(done.wait());
  return downloaded;
}

// Two of the three users carry a profile image URL under images/ on this server, and it must
// download as a 128 by 128 pixel image. For pkowalski, profileImage must hold an empty text.
TEST_F(DemoSignIn, SomeUsersHaveAProfilePhotoTheServerServes) {
  const std::pair<const char*, bool> users[] = {
      {"jmorgan", true}, {"aleclerc", true}, {"pkowalski", false}};
  for (const auto& [name, hasPhoto] : users) {
    SCOPED_TRACE(name);
    const auto reply = demo.passwordSignIn(name, DemoDevServer::demoPassword(name));
    ASSERT_EQ(reply.status, 200);
    ASSERT_TRUE(reply.json);
    const LoginDetails user(*reply.json);
    if (!hasPhoto) {
      EXPECT_EQ(user.profileImage, "");
      continue;
    }
    ASSERT_TRUE(user.profileImage);
    EXPECT_EQ(*user.profileImage, demo.url("images/" + std::string(name) + ".png"));
    const auto photo = download(*user.profileImage);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->pixelSize().width, 128);
    EXPECT_EQ(photo->pixelSize().height, 128);
  }
  // None of these yields an image: an unknown name, a path that climbs out of images/, and the
  // images/ directory itself.
  for (const char* missing : {"images/nobody.png", "images/../users.json", "images/"}) {
    EXPECT_FALSE(download(demo.url(missing))) << missing;
  }
}

TEST_F(DemoSignIn, ListsTheAppKeepsComeAgainOnlyWhenChangedSinceItsLastSync) {
  // The last-sync date passed here lies after any change in the data set. So the configuration and
  // role lists come back empty with both sync flags false, while menus still come.
  const auto reply =
      demo.passwordSignIn("jmorgan", DemoDevServer::demoPassword("jmorgan"), "2099-01-01T00:00:00");
  ASSERT_EQ(reply.status, 200);
  const auto& answer = *reply.json;
  EXPECT_TRUE(answer["applicationConfigurations"].empty());
  EXPECT_TRUE(answer["roleAuthorizations"].empty());
  EXPECT_EQ(answer["syncConfigSettings"], false);
  EXPECT_EQ(answer["syncRoleAuthorization"], false);
  EXPECT_FALSE(answer["appMenus"].empty()) << "menus always come";
}

// Each case is a sign-in attempt and its expected status. All the 401s carry the same message,
// whether the user is unknown or the password is wrong. The JMORGAN case shows the user name is
// matched regardless of letter case.
TEST_F(DemoSignIn, RefusesWrongCredentialsAndAnInactiveUserGetsNoToken) {
  struct Case {
    const char* userName;
    std::string password;
    int status;
  };
  const Case cases[] = {
      {"jmorgan", "wrong-password", 401},
      {"jmorgan", "", 401},
      {"nobody", "Harvest-Demo-24", 401},
      {"dana.whitfield@tallowmere-demo.example", "", 401},  // an Azure AD user has no password
      {"JMORGAN", DemoDevServer::demoPassword("jmorgan"), 200},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.userName);
    const auto reply = demo.passwordSignIn(each.userName, each.password);
    EXPECT_EQ(reply.status, each.status);
    if (each.status == 401) {
      EXPECT_EQ(reply.json, json({{"ErrorDescription", "Invalid user name or password."}}));
    }
  }

  // An inactive user still gets 200, but with isActive false, an empty token and no configuration
  // list.
  const auto inactive = demo.passwordSignIn("rsingh", DemoDevServer::demoPassword("rsingh"));
  ASSERT_EQ(inactive.status, 200);
  const LoginDetails user(*inactive.json);
  EXPECT_EQ(user.isActive, false);
  EXPECT_EQ(user.jwtToken, "");
  EXPECT_TRUE((*inactive.json)["applicationConfigurations"].empty());
}

TEST_F(DemoSignIn, AzureSignInServesOnlyAzureUsersAndWantsABooleanFlag) {
  // Builds an Azure sign-in body with the IsAzureAD flag given as any JSON value, so the same
  // lambda can send a boolean or a text. No token is sent.
  const auto azureBody = [](const std::string& userName, json flag) {
    return body({{"EmployeeCode", ""},
                 {"IsAzureAD", std::move(flag)},
                 {"UserName", userName},
                 {"LastConfigSyncDate", "0001-01-01T00:00:00"},
                 {"LastRoleSyncDate", "0001-01-01T00:00:00"}});
  };
  const auto azure =
      demo.post("user/ValidateAppUser", azureBody("dana.whitfield@tallowmere-demo.example", true));
  ASSERT_EQ(azure.status, 200);
  EXPECT_EQ(LoginDetails(*azure.json).employeeCode, "E1005");

  // A password user is refused on the Azure path with 401. The flag sent as the text "true"
  // instead of a boolean gets 400.
  EXPECT_EQ(demo.post("user/ValidateAppUser", azureBody("jmorgan", true)).status, 401);
  EXPECT_EQ(demo.post("user/ValidateAppUser", azureBody("jmorgan", "true")).status, 400);
}

TEST_F(DemoSignIn, TokenRequestRenewsForAKnownUserOnly) {
  // Token request body with the key spellings tenantCode, userName and userId. The user id travels
  // as a text.
  const auto tokenBody = [](const std::string& userName, const std::string& userId) {
    return json{{"tenantCode", DemoDevServer::tenantCode()},
                {"userName", userName},
                {"userId", userId},
                {"EmployeeCode", ""}};
  };
  const auto renewed = demo.post("User/generateJwtToken", tokenBody("jmorgan", "1001"));
  ASSERT_EQ(renewed.status, 200);
  ASSERT_TRUE(renewed.json && renewed.json->is_string());
  // The reply is a JSON text whose content is itself wrapped in quotes: for a token abc the
  // content is "abc" with the quotes. The size check of at least 3 ensures one character remains
  // between the quotes before substr strips them.
  const auto quoted = renewed.json->get<std::string>();
  ASSERT_GE(quoted.size(), 3u);
  EXPECT_EQ(quoted.front(), '"');
  EXPECT_EQ(quoted.back(), '"');
  const auto token = quoted.substr(1, quoted.size() - 2);
  // The renewed token becomes the server's current token and opens a protected operation.
  EXPECT_EQ(demo.server().currentToken(), token);

  const auto lookUp = body({{"UnitNo", "N1"}, {"Company", "100"}, {"EmployeeCode", "E1001"}});
  EXPECT_EQ(demo.post("Equipment/FindUnitNumbers", lookUp, token).status, 200);

  // Refused cases: a user name that does not match the user id, an empty name with id 0, and the
  // inactive user rsingh.
  EXPECT_EQ(demo.post("User/generateJwtToken", tokenBody("jmorgan", "1002")).status, 401);
  EXPECT_EQ(demo.post("User/generateJwtToken", tokenBody("", "0")).status, 401);
  EXPECT_EQ(demo.post("User/generateJwtToken", tokenBody("rsingh", "1004")).status, 401);
}

TEST_F(DemoSignIn, SignInEnvironmentPointsAzureADAtThisServerAndCarriesNoPassword) {
  // Asked without a token. The answer must turn on Azure AD and carry an empty password.
  const auto reply = demo.post("User/GetADEnvironment", body(json::object()));
  ASSERT_EQ(reply.status, 200);
  const ADEnvironmentDetails environment(*reply.json);
  EXPECT_TRUE(environment.isAzureAD);
  EXPECT_EQ(environment.password, "");
  const auto& azure = environment.azureConfiguration;
  EXPECT_EQ(azure.clientId, devserver::IdentityProvider::kClientId);
  EXPECT_EQ(azure.instanceUrl, demo.url("login/")) << "the data set's relative instance URL";

  // The authority the app glues together reaches this server's identity provider.
  const auto authorize = *azure.instanceUrl + *azure.tenantId + "/oauth2/v2.0/authorize?" +
                         platform::identity::formEncode({{"client_id", *azure.clientId},
                                                         {"response_type", "code"},
                                                         {"redirect_uri", *azure.redirectURI},
                                                         {"state", "s"},
                                                         {"code_challenge", "c"},
                                                         {"code_challenge_method", "S256"}});
  // The authorize URL is joined from the instance URL, the tenant id, the v2.0 authorize path and
  // the form-encoded query. Following it must end on the redirect URI with a code parameter.
  EXPECT_TRUE(followAuthorizeURL(authorize).starts_with(*azure.redirectURI + "?code="));
}

TEST_F(DemoSignIn, PasswordResetAnswersAProfileForAPasswordUserElseNoContent) {
  // A password user gets 200 with a profile for user 1001 that holds an empty token. An unknown
  // user or an Azure user gets 204 with no body.
  const auto known = demo.post("User/GenerateLinkForgotPassword", body({{"UserName", "jmorgan"}}));
  ASSERT_EQ(known.status, 200);
  EXPECT_EQ(UserProfileDetails(*known.json).userId, 1001);
  EXPECT_EQ(UserProfileDetails(*known.json).jwtToken, "");

  for (const char* userName : {"nobody", "dana.whitfield@tallowmere-demo.example"}) {
    EXPECT_EQ(demo.post("User/GenerateLinkForgotPassword", body({{"UserName", userName}})).status,
              204)
        << userName;
  }
}

TEST_F(DemoSignIn, SkippingTheIntroductionHoldsForLaterSignIns) {
  // The token comes from a sign-in first, because SkipIntroScreen is sent with it. The `before`
  // sign-in must be read before the skip is posted.
  const auto token = demo.signIn("jmorgan");
  const auto before = demo.passwordSignIn("jmorgan", DemoDevServer::demoPassword("jmorgan"));
  EXPECT_EQ((*before.json)["showIntroScreen"], true);

  const auto skip = demo.post(
      "User/SkipIntroScreen",
      body({{"EmployeeCode", "E1001"}, {"Username", "jmorgan"}, {"ShowIntro", "0"}}), token);
  EXPECT_EQ(skip.status, 200);

  const auto after = demo.passwordSignIn("jmorgan", DemoDevServer::demoPassword("jmorgan"));
  // The skip holds: the next password sign-in answers showIntroScreen false.
  EXPECT_EQ(LoginDetails(*after.json).showIntroScreen, false);
}

}  // namespace
}  // namespace tests
