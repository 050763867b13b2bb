#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tallowmere::devserver {

// A request as the identity provider needs it: query parameters for the authorize step, the form
// body for the token step, the bearer token for Graph.
struct IdentityRequest {
  std::string method;
  std::string path;  // without the leading slash
  std::map<std::string, std::string> query;
  std::string body;
  std::optional<std::string> authorization;
};

struct IdentityAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
};

// The demo tenant's Azure AD and Microsoft Graph: "<tenant>/oauth2/v2.0/authorize" signs the demo
// Azure user in at once and redirects with a code; "<tenant>/oauth2/v2.0/token" swaps a code for a
// token after checking client id, redirect URI and PKCE verifier; "v1.0/me/" names the user of a
// token it issued.
class IdentityProvider {
 public:
  static constexpr const char* kClientId = "tallowmere-demo-client";
  static constexpr const char* kUserPrincipalName = "dana.whitfield@tallowmere-demo.example";
  static constexpr const char* kGraphProfilePath = "v1.0/me/";

  // nullopt when the path is none of the provider's.
  std::optional<IdentityAnswer> answer(const IdentityRequest& request);

 private:
  struct IssuedCode {
    std::string clientId;
    std::string redirectUri;
    std::string challenge;
    std::string scope;
  };

  IdentityAnswer authorize(const IdentityRequest& request);
  IdentityAnswer token(const IdentityRequest& request);
  IdentityAnswer profile(const IdentityRequest& request);

  std::mutex mutex_;
  std::map<std::string, IssuedCode> codes_;
  std::vector<std::string> accessTokens_;
};

}  // namespace tallowmere::devserver
