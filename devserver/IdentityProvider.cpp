/*
 * Answers the three identity steps the app walks through, in order: answer() routes by method and
 * path to authorize, token or profile. authorize records each code it issues under a random key,
 * with the client, redirect URI, PKCE challenge and scope it was asked for, and redirects back
 * with that code and the caller's state. token takes a code out of codes_ and, if the client,
 * redirect URI and verifier agree with it, issues an access token that it appends to
 * accessTokens_; profile accepts only tokens found there. mutex_ guards both collections and is
 * held only around their lookups and changes, so requests on several threads can interleave.
 */
#include "devserver/IdentityProvider.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/identity/OAuthText.h"
#include "platform/identity/Pkce.h"

namespace tallowmere::devserver {
namespace {

using platform::identity::base64UrlEncode;
using platform::identity::formEncode;

// Matched as suffixes, so any tenant segment before them is accepted.
constexpr std::string_view kAuthorizeSuffix = "/oauth2/v2.0/authorize";
constexpr std::string_view kTokenSuffix = "/oauth2/v2.0/token";
constexpr const char* kObjectId = "8d2f5b7e-1c3a-4e9b-a6d0-5f4c3b2a1e09";

// 24 random bytes, a multiple of three, encode to exactly 32 base64url characters.
std::string randomText() {
  std::array<std::uint8_t, 24> bytes{};
  if (sodium_init() < 0) return {};
  randombytes_buf(bytes.data(), bytes.size());
  return base64UrlEncode(bytes);
}

// An absent field reads as empty, so absent and empty parameters are judged alike.
std::string valueOf(const std::map<std::string, std::string>& fields, const std::string& name) {
  const auto found = fields.find(name);
  return found == fields.end() ? std::string() : found->second;
}

IdentityAnswer oauthError(int status, std::string_view error, std::string_view description) {
  return {status,
          nlohmann::json{{"error", error}, {"error_description", description}}.dump(),
          "application/json",
          {}};
}

// An unsigned ID token naming the demo user; the client reads its claims only.
std::string idToken(const std::string& clientId) {
  const auto encode = [](const nlohmann::json& part) {
    const auto text = part.dump();
    return base64UrlEncode(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  };
  // Header and claims are joined as a JWT whose third segment, the signature, is empty.
  return encode({{"alg", "none"}, {"typ", "JWT"}}) + "." +
         encode({{"aud", clientId},
                 {"oid", kObjectId},
                 {"sub", kObjectId},
                 {"preferred_username", IdentityProvider::kUserPrincipalName}}) +
         ".";
}

}  // namespace

std::optional<IdentityAnswer> IdentityProvider::answer(const IdentityRequest& request) {
  if (request.method == "GET" && request.path.ends_with(kAuthorizeSuffix))
    return authorize(request);
  if (request.method == "POST" && request.path.ends_with(kTokenSuffix)) return token(request);
  if (request.method == "GET" && request.path == kGraphProfilePath) return profile(request);
  return std::nullopt;
}

IdentityAnswer IdentityProvider::authorize(const IdentityRequest& request) {
  const auto redirectUri = valueOf(request.query, "redirect_uri");
  // With no redirect URI or with a foreign client there is nowhere to redirect, so this error is
  // answered directly.
  if (redirectUri.empty() || valueOf(request.query, "client_id") != kClientId)
    return oauthError(400, "unauthorized_client", "Unknown client or redirect URI.");
  std::vector<std::pair<std::string, std::string>> answer;
  const auto challenge = valueOf(request.query, "code_challenge");
  // Other faults in the request go back through the redirect as error parameters.
  if (valueOf(request.query, "response_type") != "code" || challenge.empty() ||
      valueOf(request.query, "code_challenge_method") != "S256") {
    answer = {{"error", "invalid_request"},
              {"error_description", "A code request with an S256 challenge is needed."}};
  } else {
    const auto code = randomText();
    {
      std::lock_guard lock(mutex_);
      codes_[code] = {kClientId, redirectUri, challenge, valueOf(request.query, "scope")};
    }
    answer = {{"code", code}};
  }
  // The state is echoed in both outcomes, and is empty when the app sent none.
  answer.emplace_back("state", valueOf(request.query, "state"));
  IdentityAnswer redirect{302, "", "text/plain", {}};
  redirect.headers.emplace_back("Location", redirectUri + "?" + formEncode(answer));
  return redirect;
}

IdentityAnswer IdentityProvider::token(const IdentityRequest& request) {
  // Prefixing "?" lets the query parser read the form-encoded body.
  const auto form = platform::identity::queryParameters("?" + request.body);
  if (valueOf(form, "grant_type") != "authorization_code")
    return oauthError(400, "unsupported_grant_type", "Only authorization codes are taken.");
  IssuedCode issued;
  {
    std::lock_guard lock(mutex_);
    const auto found = codes_.find(valueOf(form, "code"));
    if (found == codes_.end()) return oauthError(400, "invalid_grant", "Unknown or used code.");
    // A code is good for one exchange, whatever its outcome.
    issued = found->second;
    codes_.erase(found);
  }
  if (valueOf(form, "client_id") != issued.clientId)
    return oauthError(400, "invalid_client", "The code was issued to another client.");
  if (valueOf(form, "redirect_uri") != issued.redirectUri)
    return oauthError(400, "invalid_grant", "The redirect URI differs from the code's.");
  // The verifier is hashed as the app hashed it for its challenge; only an exact match with the
  // stored challenge passes.
  if (platform::identity::Pkce::challengeFor(valueOf(form, "code_verifier")) != issued.challenge)
    return oauthError(400, "invalid_grant", "The code verifier does not match.");
  // Recorded for profile(); tokens are never removed, so each one keeps working for the server's
  // life.
  const auto accessToken = "azure." + randomText();
  {
    std::lock_guard lock(mutex_);
    accessTokens_.push_back(accessToken);
  }
  return {200,
          nlohmann::json{{"token_type", "Bearer"},
                         {"access_token", accessToken},
                         {"expires_in", 3600},
                         {"scope", issued.scope},
                         {"id_token", idToken(issued.clientId)}}
              .dump(),
          "application/json",
          {}};
}

IdentityAnswer IdentityProvider::profile(const IdentityRequest& request) {
  // A missing header becomes empty and fails the prefix test below.
  const auto authorization = request.authorization.value_or("");
  bool known = false;
  {
    std::lock_guard lock(mutex_);
    // substr(7) drops the seven characters of "Bearer ".
    known = authorization.starts_with("Bearer ") &&
            std::find(accessTokens_.begin(), accessTokens_.end(), authorization.substr(7)) !=
                accessTokens_.end();
  }
  if (!known)
    return {401,
            nlohmann::json{{"error",
                            {{"code", "InvalidAuthenticationToken"},
                             {"message", "Access token is missing or invalid."}}}}
                .dump(),
            "application/json",
            {}};
  return {200,
          nlohmann::json{{"id", kObjectId}, {"userPrincipalName", kUserPrincipalName}}.dump(),
          "application/json",
          {}};
}

}  // namespace tallowmere::devserver
