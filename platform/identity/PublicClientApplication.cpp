/*
 * Runs an interactive authorization-code sign-in with PKCE. acquireToken builds the authorize URL,
 * parks one PendingSignIn in a process-wide slot, arms a timeout and hands the URL to the
 * presenter. The static handle() takes that slot when a matching redirect arrives, checks the
 * state and posts the code to the token endpoint. The token answer's ID token yields the account,
 * which is stored in the cache before the completion runs. The slot and the presenter share one
 * mutex, and each completion is called outside it.
 */
#include "platform/identity/PublicClientApplication.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Console.h"
#include "platform/identity/IdentityError.h"
#include "platform/identity/OAuthText.h"
#include "platform/identity/Pkce.h"
#include "platform/json/Json.h"
#include "platform/net/DataTask.h"
#include "platform/net/RequestURL.h"

namespace platform::identity {
namespace {

// The one interactive sign-in waiting for its redirect.
struct PendingSignIn {
  // Keeps the application alive while the sign-in waits; the static handle() reaches the
  // configuration and cache only through it.
  std::shared_ptr<PublicClientApplication> application;
  std::string state;
  std::string verifier;
  std::string scope;
  PublicClientApplication::TokenCompletion completion;
};

// Shared by every application: one sign-in can wait at a time across the process, and this lock
// also guards the presenter.
std::mutex pendingMutex;
std::optional<PendingSignIn> pending;
PublicClientApplication::Presenter presenter;

// Copies the presenter under the lock and calls it outside, so a presenter that calls setPresenter
// or acquireToken does not lock the mutex twice.
void present(const std::string& url) {
  PublicClientApplication::Presenter show;
  {
    std::lock_guard lock(pendingMutex);
    show = presenter;
  }
  if (show)
    show(url);
  else
    console::print("Open this address in a browser to sign in: " + url);
}

// Example: {"User.Read"} gives "openid profile User.Read"; repeated names are kept as given.
std::string joinScopes(const std::vector<std::string>& scopes) {
  // The ID token names the account; it comes only with these two.
  std::string scope = "openid profile";
  for (const auto& name : scopes) scope += ' ' + name;
  return scope;
}

// The account the ID token names. Its signature isn't checked: the token came straight from the
// token endpoint over the connection this client opened.
std::optional<Account> accountOfIdToken(const std::string& idToken) {
  // An ID token is three dot-separated parts; for "h.p.s", first is 1 and second is 3, so the
  // payload is substr(2, 1), which is "p". A token with fewer than two dots gives nullopt.
  const auto first = idToken.find('.');
  const auto second = idToken.find('.', first + 1);
  if (first == std::string::npos || second == std::string::npos) return std::nullopt;
  const auto payload =
      base64UrlDecode(std::string_view(idToken).substr(first + 1, second - first - 1));
  if (!payload) return std::nullopt;
  const auto claims = json::parse(*payload).value_or(nlohmann::json());
  if (!claims.is_object()) return std::nullopt;
  const auto text = [&](const char* name) {
    const auto it = claims.find(name);
    return it != claims.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // oid comes first, then sub; the username may stay empty, but an account without an identifier
  // is refused.
  Account account{text("oid"), text("preferred_username")};
  if (account.identifier.empty()) account.identifier = text("sub");
  if (account.identifier.empty()) return std::nullopt;
  return account;
}

// A transport failure wins. Otherwise the server's error_description is used when it is text, else
// the status; for example, a 400 with no JSON body gives "The token request was refused (status
// 400).", and no status at all reads as 0.
Error exchangeError(const net::TransferResult& transfer) {
  if (transfer.transferError)
    return identityError(IdentityErrorCode::tokenExchangeFailed,
                         transfer.transferError->localizedDescription);
  const auto answer = json::parse(transfer.body.value_or("")).value_or(nlohmann::json());
  std::string description = "The token request was refused (status " +
                            std::to_string(transfer.httpStatus.value_or(0)) + ").";
  if (answer.is_object() && answer.contains("error_description") &&
      answer["error_description"].is_string())
    description = answer["error_description"].get<std::string>();
  return identityError(IdentityErrorCode::tokenExchangeFailed, description);
}

}  // namespace

// cache_ is built from configuration_.clientId, which works because configuration_ is declared
// first and is therefore already moved in.
PublicClientApplication::PublicClientApplication(PublicClientConfiguration configuration)
    : configuration_(std::move(configuration)), cache_(configuration_.clientId) {}

std::variant<std::shared_ptr<PublicClientApplication>, Error> PublicClientApplication::create(
    PublicClientConfiguration configuration) {
  // Checked in order, so only the first problem is reported.
  if (!net::isSendableURL(configuration.authority))
    return identityError(IdentityErrorCode::invalidConfiguration,
                         "The authority is not a valid URL.");
  // The code, the verifier and the token travel to the authority: never in the clear.
  if (!net::isPrivateURL(configuration.authority))
    return identityError(IdentityErrorCode::invalidConfiguration,
                         "The authority must be an https URL.");
  if (configuration.clientId.empty() || configuration.redirectUri.empty())
    return identityError(IdentityErrorCode::invalidConfiguration,
                         "A client id and a redirect URI are needed.");
  while (configuration.authority.ends_with('/')) configuration.authority.pop_back();
  // new rather than make_shared, since the constructor is private; create is the only way to get
  // an instance.
  return std::shared_ptr<PublicClientApplication>(
      new PublicClientApplication(std::move(configuration)));
}

std::variant<std::vector<Account>, Error> PublicClientApplication::allAccounts() const {
  return cache_.accounts();
}

std::optional<Error> PublicClientApplication::removeAccount(const Account& account) {
  return cache_.remove(account);
}

// The cache is read right away, but the answer is still delivered later on the main queue, the
// same as other completions.
void PublicClientApplication::getCurrentAccount(AccountCompletion completion) const {
  std::optional<Account> current;
  std::optional<Error> error;
  auto listed = cache_.accounts();
  if (auto* failure = std::get_if<Error>(&listed))
    error = *failure;
  else if (const auto& accounts = std::get<std::vector<Account>>(listed); !accounts.empty())
    current = accounts.front();
  dispatch::mainQueue().async(
      [completion = std::move(completion), current, error] { completion(current, error); });
}

void PublicClientApplication::acquireToken(const InteractiveTokenParameters& parameters,
                                           TokenCompletion completion) {
  // Each of the verifier and the state comes from its own 32 random bytes.
  const auto pkce = Pkce::make();
  PendingSignIn next{shared_from_this(), makeRandomState(), pkce.verifier,
                     joinScopes(parameters.scopes), std::move(completion)};
  if (next.state.empty() || next.verifier.empty()) {
    // Without randomness the state and verifier would be guessable: no sign-in at all.
    auto failed = std::move(next.completion);
    // Even this failure reaches the caller on the main queue, never inside acquireToken.
    dispatch::mainQueue().async([failed = std::move(failed)] {
      failed(std::nullopt, identityError(IdentityErrorCode::invalidConfiguration,
                                         "No random numbers for the sign-in."));
    });
    return;
  }
  std::vector<std::pair<std::string, std::string>> query = {
      {"client_id", configuration_.clientId},
      {"response_type", "code"},
      {"redirect_uri", configuration_.redirectUri},
      {"scope", next.scope},
      {"state", next.state},
      {"code_challenge", pkce.challenge},
      {"code_challenge_method", "S256"},
  };
  // selectAccount adds no prompt parameter and leaves the choice to the provider.
  if (parameters.promptType == PromptType::login) query.emplace_back("prompt", "login");
  const auto url = configuration_.authority + "/oauth2/v2.0/authorize?" + formEncode(query);

  // Copied before the move below empties next; the timeout matches the sign-in by this state.
  const std::string state = next.state;
  std::optional<PendingSignIn> older;
  {
    std::lock_guard lock(pendingMutex);
    // The older sign-in's completion runs only after the lock is released.
    older = std::exchange(pending, std::move(next));
  }
  if (older)
    older->completion(std::nullopt, identityError(IdentityErrorCode::superseded,
                                                  "A newer sign-in replaced this one."));
  // A person who closes the browser never sends the redirect: the wait ends on its own.
  dispatch::mainQueue().asyncAfter(redirectWaitLimit, [state] {
    std::optional<PendingSignIn> expired;
    {
      std::lock_guard lock(pendingMutex);
      if (pending && pending->state == state) expired = std::exchange(pending, std::nullopt);
    }
    if (expired)
      expired->completion(std::nullopt, identityError(IdentityErrorCode::timedOut,
                                                      "The sign-in page sent no answer in time."));
  });
  // Presented only after the slot is filled, so a redirect that arrives quickly still finds its
  // sign-in.
  present(url);
}

// The completion gets true exactly when the cache removal returned no error.
void PublicClientApplication::signOut(const Account& account, const SignoutParameters&,
                                      SignoutCompletion completion) {
  // Only the local cache: a browser sign-out would need the browser, which this client never
  // drives itself.
  const auto error = cache_.remove(account);
  dispatch::mainQueue().async(
      [completion = std::move(completion), error] { completion(!error, error); });
}

bool PublicClientApplication::handle(std::string_view url) {
  std::optional<PendingSignIn> answered;
  {
    std::lock_guard lock(pendingMutex);
    if (!pending) return false;
    const auto& redirect = pending->application->configuration_.redirectUri;
    if (!url.starts_with(redirect)) return false;
    // Tools that copy the address (curl among them) may write the empty path as "/".
    auto query = url.substr(redirect.size());
    if (query.starts_with("/?")) query.remove_prefix(1);
    if (!query.starts_with('?')) return false;
    // The slot is emptied before the state is compared, so a redirect with the wrong state still
    // ends the sign-in.
    answered = std::exchange(pending, std::nullopt);
  }
  // operator[] yields "" for a missing name, so an answer without a state compares as "" against
  // the stored state.
  auto parameters = queryParameters(url);
  if (answered->state.empty() || parameters["state"] != answered->state) {
    answered->completion(std::nullopt,
                         identityError(IdentityErrorCode::stateMismatch,
                                       "The sign-in answer does not belong to this request."));
    return false;
  }
  // An error, or a missing or empty code, still answered this sign-in, so the result is true. The
  // description falls back from error_description to error to a fixed text.
  if (parameters.contains("error") || parameters["code"].empty()) {
    const auto description = parameters.contains("error_description")
                                 ? parameters["error_description"]
                             : parameters.contains("error") ? parameters["error"]
                                                            : "The sign-in returned no code.";
    answered->completion(std::nullopt,
                         identityError(IdentityErrorCode::authorizationFailed, description));
    return true;
  }

  // The token request goes to the authority's token path with the same redirect URI, the verifier
  // that matches the challenge sent, and the scope.
  const auto& configuration = answered->application->configuration_;
  net::HTTPRequest request;
  request.url = configuration.authority + "/oauth2/v2.0/token";
  request.method = "POST";
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                     {"Accept", "application/json"}};
  request.body = formEncode({{"client_id", configuration.clientId},
                             {"grant_type", "authorization_code"},
                             {"code", parameters["code"]},
                             {"redirect_uri", configuration.redirectUri},
                             {"code_verifier", answered->verifier},
                             {"scope", answered->scope}});
  // Held by a shared pointer so that both the task's callback and the failure branch below reach
  // the same completion.
  auto exchange = std::make_shared<PendingSignIn>(std::move(*answered));
  const bool started =
      net::startDataTask(std::move(request), [exchange](const net::TransferResult& transfer) {
        const auto answer = json::parse(transfer.body.value_or("")).value_or(nlohmann::json());
        // Only status 200 with a string access_token counts as success; anything else is described
        // by exchangeError.
        const bool ok = !transfer.transferError && transfer.httpStatus == 200 &&
                        answer.is_object() && answer.contains("access_token") &&
                        answer["access_token"].is_string();
        if (!ok) return exchange->completion(std::nullopt, exchangeError(transfer));
        const auto idToken = answer.find("id_token");
        // A missing or non-text id_token becomes "", which has no dots and so yields "names no
        // account".
        const auto account = accountOfIdToken(
            idToken != answer.end() && idToken->is_string() ? idToken->get<std::string>() : "");
        if (!account)
          return exchange->completion(std::nullopt,
                                      identityError(IdentityErrorCode::tokenExchangeFailed,
                                                    "The token answer names no account."));
        // The account is stored before the completion runs, so allAccounts called from inside it
        // already lists the account.
        if (auto error = exchange->application->cache_.store(*account))
          return exchange->completion(std::nullopt, error);
        exchange->completion(TokenResult{answer["access_token"].get<std::string>(), *account},
                             std::nullopt);
      });
  if (!started)
    exchange->completion(std::nullopt, identityError(IdentityErrorCode::tokenExchangeFailed,
                                                     "The token request could not start."));
  return true;
}

// Guarded by the same mutex that present reads under.
void PublicClientApplication::setPresenter(Presenter next) {
  std::lock_guard lock(pendingMutex);
  presenter = std::move(next);
}

}  // namespace platform::identity
