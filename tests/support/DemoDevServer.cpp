/*
 * Drives the development server over the demo data. Each post goes through a fresh request session
 * and waits on a Signal for its answer. Sign-ins build on post, and the static helpers read tenant
 * and user details from the data folder's JSON files.
 */
#include "tests/support/DemoDevServer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/net/RequestSession.h"
#include "tests/support/Signal.h"

namespace tests {

using nlohmann::json;

DemoDevServer::DemoDevServer() : server_(tallowmere::devserver::DevServerOptions{0, dataFolder()}) {
  EXPECT_TRUE(server_.start()) << server_.startError();
}

DemoDevServer::Reply DemoDevServer::post(std::string_view path, const json& body,
                                         const std::optional<std::string>& token) {
  return postText(path, body.dump(), token);
}

DemoDevServer::Reply DemoDevServer::postText(std::string_view path, std::string body,
                                             const std::optional<std::string>& token) {
  std::vector<std::pair<std::string, std::string>> headers{{"Content-Type", "application/json"},
                                                           {"Accept", "application/json"}};
  if (token) headers.emplace_back("Authorization", "Bearer " + *token);
  Reply reply;
  // The callback writes into locals by reference, so the method must not return before it has run;
  // if the wait fails, the reply keeps status 0 and no JSON.
  Signal answered;
  platform::net::RequestSession session(
      platform::net::RequestSession::makeIdentifier("Tallowmere.DemoDevServerTest"));
  session.startDownload({url(path), "POST", std::move(headers), std::move(body), {}},
                        [&](const platform::net::SessionOutcome& outcome) {
                          reply = {outcome.statusCode, outcome.json};
                          answered.raise();
                        });
  EXPECT_TRUE(answered.wait()) << "no answer from " << path;
  return reply;
}

DemoDevServer::Reply DemoDevServer::passwordSignIn(std::string_view userName,
                                                   std::string_view password,
                                                   std::string_view syncDate) {
  // Both sync dates get the same value, and the email is left empty.
  return post("user/ValidateAppUser", {{"TenantCode", tenantCode()},
                                       {"Email", ""},
                                       {"Password", password},
                                       {"UserName", userName},
                                       {"LastConfigSyncDate", syncDate},
                                       {"LastRoleSyncDate", syncDate}});
}

std::string DemoDevServer::signIn(std::string_view userName) {
  const auto reply = passwordSignIn(userName, demoPassword(userName));
  EXPECT_EQ(reply.status, 200) << userName;
  // An answer that isn't a JSON object, or one without jwtToken, gives an empty token.
  if (!reply.json || !reply.json->is_object()) return {};
  return reply.json->value("jwtToken", "");
}

// The folder is the path the TALLOWMERE_DEMO_DATA macro names.
std::filesystem::path DemoDevServer::dataFolder() { return TALLOWMERE_DEMO_DATA; }

json DemoDevServer::dataFile(std::string_view name) {
  std::ifstream file(dataFolder() / name);
  // Parses without throwing, so a missing or broken file gives a discarded value instead of an
  // exception.
  return json::parse(file, nullptr, false);
}

std::vector<std::string> DemoDevServer::programArguments(const std::filesystem::path& home) const {
  // url("") is the server's base URL.
  return {"--home", home.string(), "--service-url", url(""), "--tenant", tenantCode()};
}

std::string DemoDevServer::tenantCode() { return dataFile("tenant.json").value("tenantCode", ""); }

std::string DemoDevServer::demoPassword(std::string_view userName) {
  const auto users = dataFile("users.json");
  for (const auto& user : users["users"]) {
    if (user.value("userName", "") == userName) return user.value("password", "");
  }
  // Only a non-fatal failure: the test goes on with an empty password.
  ADD_FAILURE() << "no demo user " << userName;
  return {};
}

}  // namespace tests
