/*
 * Keeps the sign-in bearer token in the keystore as a generic-password item under "appJwtToken".
 * Every read and write first moves a token left in user defaults into the keystore, so the token
 * is found in only one place afterwards. A read gives "" for any stored text that fails
 * isWellFormed, and fromQuotedAnswer unwraps a token that a server sends as a JSON string inside a
 * JSON string.
 */
#include "app/core/BearerToken.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keystore.h"

namespace tallowmere {
namespace {

using namespace platform::security;

constexpr const char* kKey = "appJwtToken";
const KeystoreQuery kTokenItem{ItemClass::genericPassword, kKey};

bool store(const std::string& token) {
  return Keystore::shared().addOrReplace(
             {ItemClass::genericPassword, kKey, "", {token.begin(), token.end()}}) == errSecSuccess;
}

// Moves a token left in user defaults into the keystore.
void migrateFromDefaults() {
  auto& defaults = platform::UserDefaults::standard();
  if (!defaults.contains(kKey)) return;
  if (auto token = defaults.string(kKey)) store(*token);
  // The defaults entry is removed even when it held no string or the keystore refused it, so a
  // failed move is not tried again.
  defaults.remove(kKey);
}

}  // namespace

std::string BearerToken::read() {
  migrateFromDefaults();
  const auto found = Keystore::shared().copyMatching(kTokenItem);
  // Any status other than success, including no item found, reads as no token.
  if (found.status != errSecSuccess) return "";
  std::string token(found.item->data.begin(), found.item->data.end());
  return isWellFormed(token) ? token : "";
}

bool BearerToken::write(const std::string& token) {
  migrateFromDefaults();
  return store(token);
}

bool BearerToken::isKept() { return !read().empty(); }

void BearerToken::remove() {
  platform::UserDefaults::standard().remove(kKey);
  Keystore::shared().deleteMatching(kTokenItem);
}

bool BearerToken::isWellFormed(std::string_view token) {
  return token.size() <= kMostTokenBytes &&
         std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

std::optional<std::string> BearerToken::fromQuotedAnswer(const platform::json::Value& answer) {
  if (!answer.is_string()) return std::nullopt;
  const auto& text = answer.get_ref<const std::string&>();
  // Room for the quotes, white space around them and "\/" escapes; longer is no token.
  if (text.size() > 2 * kMostTokenBytes + 64) return std::nullopt;
  // Parsed without exceptions: text that is not one JSON text gives a discarded value, which then
  // fails the string check below.
  const auto quoted = platform::json::Value::parse(text, nullptr, false);
  if (!quoted.is_string()) return std::nullopt;
  auto token = quoted.get<std::string>();
  if (token.empty() || !isWellFormed(token)) return std::nullopt;
  return token;
}

}  // namespace tallowmere
