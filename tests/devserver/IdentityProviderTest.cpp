/*
 * Tests the development identity provider's OAuth authorization-code flow with PKCE and its
 * profile endpoint. The fixture's authorize helper sends a GET to the authorize path with an S256
 * challenge derived from a verifier, then takes the code from the redirect's query. The exchange
 * helper posts that code, the verifier and a client id as a form to the token path. All requests
 * in a test go to one provider, so codes and tokens it issued earlier stay known to it for later
 * requests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/IdentityProvider.h"
#include "platform/identity/OAuthText.h"
#include "platform/identity/Pkce.h"

namespace {

using platform::identity::formEncode;
using platform::identity::queryParameters;
using tallowmere::devserver::IdentityProvider;
using tallowmere::devserver::IdentityRequest;

// Both the authorize and token requests send this same redirect URI, so the pair matches in every
// case.
constexpr const char* kRedirect = "app://auth";

class DemoIdentityProvider : public ::testing::Test {
 protected:
  // The code the authorize step redirects with, for a challenge made from `verifier`.
  std::string authorize(const std::string& verifier) {
    // As used here, the request fields are method, path, query parameters, body and an optional
    // Authorization value.
    const auto answer =
        provider.answer({"GET",
                         "t/oauth2/v2.0/authorize",
                         {{"client_id", IdentityProvider::kClientId},
                          {"response_type", "code"},
                          {"redirect_uri", kRedirect},
                          {"state", "s1"},
                          {"code_challenge", platform::identity::Pkce::challengeFor(verifier)},
                          {"code_challenge_method", "S256"}},
                         "",
                         std::nullopt});
    EXPECT_EQ(answer->status, 302);
    // The redirect target is read from the first header, and at() throws if state or code is
    // absent, which fails the test.
    const auto location = queryParameters(answer->headers.at(0).second);
    EXPECT_EQ(location.at("state"), "s1");
    return location.at("code");
  }
  tallowmere::devserver::IdentityAnswer exchange(const std::string& code,
                                                 const std::string& verifier,
                                                 const std::string& clientId) {
    // The token request carries its fields in a form-encoded body, with no query parameters.
    return *provider.answer({"POST",
                             "t/oauth2/v2.0/token",
                             {},
                             formEncode({{"grant_type", "authorization_code"},
                                         {"code", code},
                                         {"client_id", clientId},
                                         {"redirect_uri", kRedirect},
                                         {"code_verifier", verifier}}),
                             std::nullopt});
  }

  IdentityProvider provider;
};

// Each case authorizes afresh, exchanges once with its own verifier and client, then retries with
// the right values. The retry must still get 400: for example, a wrong verifier gets 400 and the
// correct one afterwards also gets 400, so even a rejected exchange spends the code.
TEST_F(DemoIdentityProvider, TokenNeedsTheCodeItsVerifierAndItsClientOnce) {
  struct Case {
    const char* name;
    const char* verifier;
    const char* clientId;
    int status;
  };
  const Case cases[] = {
      {"wrong verifier", "another-verifier", IdentityProvider::kClientId, 400},
      {"wrong client", "the-verifier", "another-client", 400},
      {"all right", "the-verifier", IdentityProvider::kClientId, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto code = authorize("the-verifier");
    const auto answer = exchange(code, c.verifier, c.clientId);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(exchange(code, "the-verifier", IdentityProvider::kClientId).status, 400)
        << "a code is spent by its first exchange";
  }
}

// A path the provider does not serve yields no answer at all, which differs from an error status
// such as the 401 given to an unknown bearer token.
TEST_F(DemoIdentityProvider, GraphNamesOnlyTheUserOfAnIssuedToken) {
  const auto token = nlohmann::json::parse(
      exchange(authorize("v"), "v", IdentityProvider::kClientId).body)["access_token"];
  const auto me = [&](std::string authorization) {
    return *provider.answer({"GET", IdentityProvider::kGraphProfilePath, {}, "", authorization});
  };
  const auto known = me("Bearer " + token.get<std::string>());
  EXPECT_EQ(known.status, 200);
  EXPECT_EQ(nlohmann::json::parse(known.body)["userPrincipalName"],
            IdentityProvider::kUserPrincipalName);
  EXPECT_EQ(me("Bearer forged").status, 401);
  EXPECT_FALSE(provider.answer({"GET", "User/Other", {}, "", std::nullopt}));
}

}  // namespace
