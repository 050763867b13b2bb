/*
 * Tests the Azure sign-in flow against the local development server's identity provider. The
 * fixture points the shared handler at the server, using it as the instance with a tenant name,
 * and replaces the browser with a presenter that only records the authorize URL.
 * tapAndSignInInBrowser starts sign-in, drains the main queue so the presenter runs, follows the
 * URL as a browser would, and hands the redirect back to the client library. RecordingDelegate
 * keeps what the sign-in screen would be told, under a mutex, and raises its signal on success or
 * failure.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "app/signin/AzureLoginHandler.h"
#include "devserver/IdentityProvider.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UIViewController.h"
#include "tests/app/core/AppStateFixture.h"
#include "tests/support/AuthorizeRedirect.h"
#include "tests/support/LocalDevServer.h"
#include "tests/support/Signal.h"

namespace {

using platform::identity::PublicClientApplication;
using tallowmere::AzureConfiguration;
using tallowmere::AzureLoginHandler;
using tallowmere::devserver::IdentityProvider;

// Records what the sign-in screen would hear.
struct RecordingDelegate : tallowmere::AzureLoginDelegate {
  void azureLoginSucceeded(const std::string& name, const std::string& token) override {
    std::lock_guard lock(mutex);
    userName = name;
    accessToken = token;
    done.raise();
  }
  void azureLoginFailed(const std::string& text) override {
    std::lock_guard lock(mutex);
    failure = text;
    done.raise();
  }
  std::mutex mutex;
  tests::Signal done;
  std::optional<std::string> userName, accessToken, failure;
};

AzureConfiguration configuration(std::string redirect, std::string client, std::string instance,
                                 std::string tenant) {
  AzureConfiguration settings;
  settings.redirectURI = std::move(redirect);
  settings.clientId = std::move(client);
  settings.instanceUrl = std::move(instance);
  settings.tenantId = std::move(tenant);
  return settings;
}

class AzureSignIn : public tests::AppStateTest {
 protected:
  AzureSignIn() {
    handler.resetForTesting();
    // The URL is stored under the fixture's mutex, because the test thread reads it after the
    // presenter runs.
    PublicClientApplication::setPresenter([this](const std::string& url) {
      std::lock_guard lock(mutex);
      authorizeURL = url;
    });
    handler.setAzureConfigDetails(configuration("msauth.com.tallowmere.app://auth",
                                                IdentityProvider::kClientId, server.baseURL(),
                                                "tallowmere-demo"));
    // The settings take effect only once they are applied.
    handler.applyAzureConfiguration();
    handler.setGraphEndpoint(server.baseURL());
  }
  ~AzureSignIn() override {
    PublicClientApplication::setPresenter(nullptr);
    // The handler and the presenter are shared across tests, so both are reset, and connectivity
    // is restored because one test turns it off.
    handler.resetForTesting();
    manager.setConnected(true);
  }
  // The sign-in screen's button, then the person in the browser.
  void tapAndSignInInBrowser() {
    handler.createApplicationContext(screen);
    handler.setAzureLoginDelegate(delegate);
    handler.signIn();
    // The presenter runs from the main queue, so the URL exists only after the queue is drained.
    platform::dispatch::mainQueue().drain();
    std::string url;
    {
      std::lock_guard lock(mutex);
      url = authorizeURL;
    }
    // An empty URL means no browser was ever presented.
    ASSERT_FALSE(url.empty());
    // The library must accept the redirect; the delegate hears the outcome only after the profile
    // request, so the test waits on its signal.
    EXPECT_TRUE(PublicClientApplication::handle(tests::followAuthorizeURL(url)));
    ASSERT_TRUE(delegate->done.wait());
  }

  tests::LocalDevServer server;
  AzureLoginHandler& handler = AzureLoginHandler::shared();
  std::shared_ptr<platform::ui::UIViewController> screen =
      std::make_shared<platform::ui::UIViewController>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  std::mutex mutex;
  std::string authorizeURL;
};

TEST_F(AzureSignIn, ConfigurationGluesInstanceAndTenantAndAbsentSettingsChangeNothing) {
  // The authority is the instance URL with the tenant appended directly, with no separator added.
  EXPECT_EQ(handler.authority(), server.baseURL() + "tallowmere-demo");
  // Absent settings leave the earlier client id in place.
  handler.setAzureConfigDetails(std::nullopt);
  handler.applyAzureConfiguration();
  EXPECT_EQ(handler.clientId(), IdentityProvider::kClientId);

  // An instance that is not a URL leaves the handler without an application.
  handler.setAzureConfigDetails(configuration("r", "c", "no url ", "t"));
  handler.applyAzureConfiguration();
  handler.createApplicationContext(screen);
  EXPECT_FALSE(handler.hasApplication());
}

TEST_F(AzureSignIn, TokenThenGraphNameReachTheDelegate) {
  tapAndSignInInBrowser();
  EXPECT_EQ(delegate->userName, IdentityProvider::kUserPrincipalName);
  EXPECT_EQ(delegate->accessToken, handler.accessToken());
  EXPECT_EQ(handler.currentAccount()->username, IdentityProvider::kUserPrincipalName);
  // Exactly one profile request must reach Graph, carrying as a bearer token the same token the
  // handler holds.
  const auto graph = server.server().requestsTo(IdentityProvider::kGraphProfilePath);
  ASSERT_EQ(graph.size(), 1u);
  EXPECT_EQ(graph[0].header("Authorization"), "Bearer " + handler.accessToken());
}

TEST_F(AzureSignIn, AGraphAnswerOtherThanAProfileFailsTheSignIn) {
  // Neither a 201 nor a 401 answer with an error body may produce a user name.
  for (const int status : {201, 401}) {
    SCOPED_TRACE(status);
    // A fresh delegate for each round makes its signal and fields start clear.
    delegate = std::make_shared<RecordingDelegate>();
    server.server().enqueueAnswer(IdentityProvider::kGraphProfilePath,
                                  {status, R"({"error":{"code":"x"}})"});
    tapAndSignInInBrowser();
    EXPECT_FALSE(delegate->userName);
    EXPECT_TRUE(delegate->failure);
  }
}

TEST_F(AzureSignIn, OfflineShowsThePopupAndAPendingOfflineLogoutSignsOutFirst) {
  // While offline, signing in must produce no authorize URL.
  manager.setConnected(false);
  handler.createApplicationContext(screen);
  handler.signIn();
  platform::dispatch::mainQueue().drain();
  EXPECT_TRUE(authorizeURL.empty());
  manager.setConnected(true);

  auto& defaults = platform::UserDefaults::standard();
  // With an offline logout pending and an earlier account signed in, the next sign-in signs that
  // account out first, which removes AzureUserName, and then completes for the new user.
  handler.setSignedInForTesting("old@example.test", "old-token");
  defaults.setBool("offlineLogout", true);
  defaults.setString("AzureUserName", "old@example.test");
  tapAndSignInInBrowser();
  EXPECT_FALSE(defaults.contains("AzureUserName"));
  EXPECT_EQ(delegate->userName, IdentityProvider::kUserPrincipalName);
}

}  // namespace
