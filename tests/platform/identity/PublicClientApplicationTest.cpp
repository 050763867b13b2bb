/*
 * Drives interactive sign-in against a local identity server. The fixture installs a process-wide
 * presenter that records the authorize URL the application would open. Each test follows that URL
 * on the server to get a redirect and hands it to the static handle, which completes the waiting
 * acquireToken. Outcome gathers the callback's result or error under its mutex and raises a signal
 * so the test can wait. Tests cover the request's parameters, state checks, provider failures,
 * supersession, the redirect wait limit, the keystore-backed account list and which configurations
 * create refuses.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>

#include "devserver/IdentityProvider.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/identity/IdentityError.h"
#include "platform/identity/OAuthText.h"
#include "platform/identity/PublicClientApplication.h"
#include "platform/net/CurlTransfer.h"
#include "platform/security/Keystore.h"
#include "tests/support/AuthorizeRedirect.h"
#include "tests/support/LocalDevServer.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/Signal.h"
#include "tests/support/TempHome.h"

namespace {

using platform::Error;
using platform::identity::Account;
using platform::identity::IdentityErrorCode;
using platform::identity::PromptType;
using platform::identity::PublicClientApplication;
using platform::identity::queryParameters;
using platform::identity::TokenResult;
using tallowmere::devserver::IdentityProvider;

constexpr const char* kRedirect = "msauth.com.tallowmere.app://auth";
constexpr const char* kTenantPath = "tallowmere-demo/oauth2/v2.0/";

// What one interactive sign-in gave.
struct Outcome {
  // Raised after result and error are written, so a test that waits on it then finds them set.
  tests::Signal done;
  // Guards result and error, which the sign-in callback writes and errorCode reads.
  std::mutex mutex;
  std::optional<TokenResult> result;
  std::optional<Error> error;
};

class PublicClient : public ::testing::Test {
 protected:
  PublicClient() {
    // The presenter is static, so it is set before any sign-in can ask for it and cleared in the
    // destructor; the lambda captures this, and a call after the fixture is gone would otherwise
    // reach a destroyed object.
    PublicClientApplication::setPresenter([this](const std::string& url) {
      std::lock_guard lock(mutex);
      authorizeURL = url;
    });
    // std::get throws if create returned an Error instead, which fails the test while the fixture
    // is being built.
    auto created = PublicClientApplication::create(
        {IdentityProvider::kClientId, kRedirect, server.url("tallowmere-demo/")});
    application = std::get<std::shared_ptr<PublicClientApplication>>(created);
  }
  ~PublicClient() override { PublicClientApplication::setPresenter(nullptr); }

  // Asks for user.read with the given prompt. The callback holds its own copy of the shared
  // Outcome, so the record stays valid whichever of the test and the callback finishes first.
  std::shared_ptr<Outcome> startSignIn(PromptType prompt = PromptType::login) {
    auto outcome = std::make_shared<Outcome>();
    application->acquireToken({{"user.read"}, {}, prompt},
                              [outcome](const auto& result, const auto& error) {
                                std::lock_guard lock(outcome->mutex);
                                outcome->result = result;
                                outcome->error = error;
                                outcome->done.raise();
                              });
    return outcome;
  }
  // Gives the last authorize URL the presenter received; a later sign-in overwrites it.
  std::string shownURL() {
    std::lock_guard lock(mutex);
    return authorizeURL;
  }
  // Gives nullopt when the sign-in ended without error. Otherwise it first checks that the error
  // is in the identity domain, so a code from another domain is flagged instead of being read as
  // an IdentityErrorCode.
  static std::optional<IdentityErrorCode> errorCode(Outcome& outcome) {
    std::lock_guard lock(outcome.mutex);
    if (!outcome.error) return std::nullopt;
    EXPECT_EQ(outcome.error->domain, platform::identity::kIdentityErrorDomain);
    return static_cast<IdentityErrorCode>(outcome.error->code);
  }

  // Members are built in this order and destroyed in reverse, so the application is released
  // before the server, queue and temporary home it was made with.
  tests::TempHome home;
  tests::VirtualMainQueue mainQueue;
  tests::LocalDevServer server;
  std::shared_ptr<PublicClientApplication> application;
  // Guards authorizeURL, which the presenter writes and shownURL reads.
  std::mutex mutex;
  std::string authorizeURL;
};

TEST_F(PublicClient, CodeWithPkceAndStateComesBackAsATokenForTheAccount) {
  const auto outcome = startSignIn();
  const auto asked = queryParameters(shownURL());
  EXPECT_EQ(asked.at("prompt"), "login");
  EXPECT_EQ(asked.at("scope"), "openid profile user.read");
  EXPECT_EQ(asked.at("code_challenge_method"), "S256");
  EXPECT_EQ(asked.at("redirect_uri"), kRedirect);
  EXPECT_GE(asked.at("state").size(), 40u);

  // The redirect is what following the authorize URL on the local server returns; it must go to
  // kRedirect and carry a query string.
  const auto redirect = tests::followAuthorizeURL(shownURL());
  ASSERT_TRUE(redirect.starts_with(std::string(kRedirect) + "?")) << redirect;
  // handle returns true when the redirect belongs to a waiting sign-in. Once that sign-in is done,
  // the same redirect gives false, as the last line of this test checks.
  EXPECT_TRUE(PublicClientApplication::handle(redirect));
  ASSERT_TRUE(outcome->done.wait());
  ASSERT_TRUE(outcome->result) << outcome->error->localizedDescription;
  EXPECT_EQ(outcome->result->account.username, IdentityProvider::kUserPrincipalName);

  // The token was sent with the verifier and opens Graph.
  const auto exchange = server.server().requestsTo(std::string(kTenantPath) + "token");
  ASSERT_EQ(exchange.size(), 1u);
  // The token request's body is form data, so a leading '?' lets queryParameters read it like a
  // URL query; its code_verifier must be exactly 43 characters long.
  EXPECT_EQ(queryParameters("?" + exchange[0].body).at("code_verifier").size(), 43u);
  // Calling the server's profile endpoint with the new access token shows that the server accepts
  // that token.
  const auto profile =
      platform::net::performTransfer({server.url("v1.0/me/"),
                                      "GET",
                                      {{"Authorization", "Bearer " + outcome->result->accessToken}},
                                      "",
                                      std::nullopt},
                                     {});
  EXPECT_EQ(profile.httpStatus, 200);

  // std::get checks that allAccounts gave a list and not an error; the new account must be its
  // only entry.
  const auto accounts = std::get<std::vector<Account>>(application->allAccounts());
  EXPECT_EQ(accounts, std::vector<Account>{outcome->result->account});
  EXPECT_FALSE(PublicClientApplication::handle(redirect)) << "nothing is pending any more";
}

TEST_F(PublicClient, ARedirectWrittenWithAnEmptyPathIsTheSameAddress) {
  const auto outcome = startSignIn();
  auto redirect = tests::followAuthorizeURL(shownURL());
  redirect.insert(std::string_view(kRedirect).size(), "/");
  EXPECT_TRUE(PublicClientApplication::handle(redirect)) << redirect;
  ASSERT_TRUE(outcome->done.wait());
  EXPECT_TRUE(outcome->result);
}

TEST_F(PublicClient, AWrongStateIsRefusedAndNoCodeIsExchanged) {
  const auto outcome = startSignIn();
  auto redirect = tests::followAuthorizeURL(shownURL());
  // The state is taken from the real redirect and replaced in place by "forged", so only the state
  // is wrong and the code is still one the server issued.
  const auto state = queryParameters(redirect).at("state");
  redirect.replace(redirect.find(state), state.size(), "forged");

  // This carries the right state under a different scheme, so handle must ignore it and leave the
  // sign-in waiting.
  EXPECT_FALSE(PublicClientApplication::handle("otherapp://auth?code=x&state=" + state))
      << "another app's redirect is not ours";
  // The forged state is refused. The waiting sign-in still ends with stateMismatch, and no token
  // request reaches the server.
  EXPECT_FALSE(PublicClientApplication::handle(redirect));
  ASSERT_TRUE(outcome->done.wait());
  EXPECT_EQ(errorCode(*outcome), IdentityErrorCode::stateMismatch);
  EXPECT_TRUE(server.server().requestsTo(std::string(kTenantPath) + "token").empty());
}

TEST_F(PublicClient, FailuresOfTheProviderComeBackAsErrors) {
  struct Case {
    const char* name;
    // When set, this is queued as the token endpoint's next answer before the sign-in starts;
    // nullopt leaves the server's usual answer.
    std::optional<tallowmere::devserver::ScriptedAnswer> tokenAnswer;
    // When true, the redirect is not fetched but built by hand as the provider's access_denied
    // answer. It carries the real state, so it passes the state check.
    bool deny;
    IdentityErrorCode expected;
  };
  const Case cases[] = {
      {"user declines", std::nullopt, true, IdentityErrorCode::authorizationFailed},
      {"token endpoint fails",
       tallowmere::devserver::ScriptedAnswer{500, R"({"error":"server_error"})"}, false,
       IdentityErrorCode::tokenExchangeFailed},
      {"token answer without an account",
       tallowmere::devserver::ScriptedAnswer{200, R"({"access_token":"t"})"}, false,
       IdentityErrorCode::tokenExchangeFailed},
      {"token answer whose id token is not text",
       tallowmere::devserver::ScriptedAnswer{200, R"({"access_token":"t","id_token":42})"}, false,
       IdentityErrorCode::tokenExchangeFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.tokenAnswer)
      server.server().enqueueAnswer(std::string(kTenantPath) + "token", *c.tokenAnswer);
    const auto outcome = startSignIn();
    // Read from the authorize URL because a hand-built denial has to echo the same state.
    const auto state = queryParameters(shownURL()).at("state");
    const auto redirect = c.deny
                              ? std::string(kRedirect) +
                                    "?error=access_denied&error_description=Declined&state=" + state
                              : tests::followAuthorizeURL(shownURL());
    // Every case reaches a waiting sign-in with the right state, so handle accepts the redirect
    // even though the sign-in then fails.
    EXPECT_TRUE(PublicClientApplication::handle(redirect));
    ASSERT_TRUE(outcome->done.wait());
    EXPECT_EQ(errorCode(*outcome), c.expected);
  }
  // No failed sign-in may have stored an account.
  EXPECT_TRUE(std::get<std::vector<Account>>(application->allAccounts()).empty());
}

TEST_F(PublicClient, ANewerSignInSupersedesTheWaitingOne) {
  const auto first = startSignIn();
  // Starting a second sign-in ends the first at once with superseded. The presenter's URL is now
  // the second one's, so following it completes the second.
  const auto second = startSignIn();
  ASSERT_TRUE(first->done.wait());
  EXPECT_EQ(errorCode(*first), IdentityErrorCode::superseded);
  EXPECT_TRUE(PublicClientApplication::handle(tests::followAuthorizeURL(shownURL())));
  ASSERT_TRUE(second->done.wait());
  EXPECT_TRUE(second->result);
}

TEST_F(PublicClient, ASignInWhoseRedirectNeverComesEndsAfterTheWaitLimit) {
  auto& queue = platform::dispatch::mainQueue();
  const auto answered = startSignIn();
  // The virtual queue moves its clock without sleeping; one second before redirectWaitLimit, the
  // sign-in still accepts its redirect.
  queue.advance(PublicClientApplication::redirectWaitLimit - std::chrono::seconds(1));
  EXPECT_TRUE(PublicClientApplication::handle(tests::followAuthorizeURL(shownURL())))
      << "still waiting just before the limit";
  ASSERT_TRUE(answered->done.wait());
  EXPECT_TRUE(answered->result);

  const auto abandoned = startSignIn();
  // The redirect is fetched before the clock moves, so it is valid but arrives after the limit.
  const auto redirect = tests::followAuthorizeURL(shownURL());
  queue.advance(PublicClientApplication::redirectWaitLimit);
  ASSERT_TRUE(abandoned->done.wait());
  EXPECT_EQ(errorCode(*abandoned), IdentityErrorCode::timedOut);
  EXPECT_FALSE(PublicClientApplication::handle(redirect)) << "nothing waits any more";
}

TEST_F(PublicClient, TheAccountCacheListsInOrderAndSignOutRemovesLocally) {
  // A cache under the same client id shares storage with the application's allAccounts, so entries
  // stored here appear there.
  platform::identity::AccountCache cache(IdentityProvider::kClientId);
  const Account first{"id-1", "first@example.test"}, second{"id-2", "second@example.test"};
  // store reports success with a false-like result, hence ASSERT_FALSE.
  ASSERT_FALSE(cache.store(first));
  ASSERT_FALSE(cache.store(second));
  // Storing an identifier that is already present replaces its username in place: id-1 stays first
  // instead of moving after id-2.
  ASSERT_FALSE(cache.store({"id-1", "renamed@example.test"}));
  EXPECT_EQ(std::get<std::vector<Account>>(application->allAccounts()),
            (std::vector<Account>{{"id-1", "renamed@example.test"}, second}));

  std::optional<Account> current;
  // Both callbacks are checked only after the main queue is drained. The current account is
  // expected to be id-1, the first one listed.
  application->getCurrentAccount([&](const auto& account, const auto&) { current = account; });
  bool signedOut = false;
  application->signOut(second, {{}, false}, [&](bool ok, const auto&) { signedOut = ok; });
  platform::dispatch::mainQueue().drain();
  EXPECT_EQ(current->identifier, "id-1");
  EXPECT_TRUE(signedOut);
  // removeAccount also reports success with a false-like result; with second signed out just
  // before, nothing is left.
  EXPECT_FALSE(application->removeAccount(first));
  EXPECT_TRUE(std::get<std::vector<Account>>(application->allAccounts()).empty());

  // A damaged entry reads as empty fields rather than failing the whole list.
  const std::string damaged =
      R"([{"identifier":7,"username":null},{"identifier":"id-3","username":"third@example.test"}])";
  // Writes a list straight into the keystore item the cache reads for this client; its first entry
  // has a number and a null where strings belong.
  ASSERT_EQ(platform::security::Keystore::shared().add(
                {platform::security::ItemClass::genericPassword,
                 std::string("identity.accounts.") + IdentityProvider::kClientId,
                 "accounts",
                 {damaged.begin(), damaged.end()}}),
            platform::security::errSecSuccess);
  EXPECT_EQ(std::get<std::vector<Account>>(application->allAccounts()),
            (std::vector<Account>{{"", ""}, {"id-3", "third@example.test"}}));

  // Entries are keyed by client id, so another client's cache finds none of them.
  platform::identity::AccountCache otherClient("another-client");
  EXPECT_TRUE(std::get<std::vector<Account>>(otherClient.accounts()).empty());
}

TEST(PublicClientCreation, RefusesWhatCannotSignIn) {
  // Refused in turn: an authority with a space in it, one with no scheme, an empty client id, an
  // empty redirect, and plain http to a host that is not this machine.
  const platform::identity::PublicClientConfiguration cases[] = {
      {"client", kRedirect, "https://login.example.testtenant id"},
      {"client", kRedirect, "tenant"},
      {"", kRedirect, "https://login.example.test/tenant"},
      {"client", "", "https://login.example.test/tenant"},
      // The code and the token would travel in the clear.
      {"client", kRedirect, "http://login.example.test/tenant"},
  };
  for (const auto& c : cases) {
    // The two cases with an empty field share an authority, so the trace alone does not tell them
    // apart.
    SCOPED_TRACE(c.authority);
    const auto created = PublicClientApplication::create(c);
    ASSERT_TRUE(std::holds_alternative<Error>(created));
    EXPECT_EQ(std::get<Error>(created).code,
              static_cast<std::int64_t>(IdentityErrorCode::invalidConfiguration));
  }
  for (const char* authority : {"https://login.example.test/tenant", "http://127.0.0.1:8/tenant",
                                "http://localhost:8/tenant", "http://[::1]:8/tenant"}) {
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<PublicClientApplication>>(
        PublicClientApplication::create({"client", kRedirect, authority})))
        << authority;
  }
}

}  // namespace
