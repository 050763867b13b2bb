#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/DevServer.h"

namespace tests {

// The development server over the demo data set of the source tree, started in this process on
// a free loopback port with a fresh run state. Calls go over real HTTP through the app's request
// session.
class DemoDevServer {
 public:
  struct Reply {
    int status = 0;
    std::optional<nlohmann::json> json;  // the answer when it was JSON, or a JSON text for 2xx
  };

  DemoDevServer();  // a server that can't start fails the test

  tallowmere::devserver::DevServer& server() { return server_; }
  std::string url(std::string_view path) const { return server_.baseURL() + std::string(path); }

  Reply post(std::string_view path, const nlohmann::json& body,
             const std::optional<std::string>& token = std::nullopt);
  Reply postText(std::string_view path, std::string body,
                 const std::optional<std::string>& token = std::nullopt);

  // Signs the demo user in with the password of the data set; the bearer token of the session.
  std::string signIn(std::string_view userName);
  // The sign-in answer for a password sign-in with the given sync dates.
  Reply passwordSignIn(std::string_view userName, std::string_view password,
                       std::string_view syncDate = "0001-01-01T00:00:00");

  // The program's options that keep it in `home` and point it at this server.
  std::vector<std::string> programArguments(const std::filesystem::path& home) const;

  static std::filesystem::path dataFolder();
  static nlohmann::json dataFile(std::string_view name);
  static std::string tenantCode();
  static std::string demoPassword(std::string_view userName);

 private:
  tallowmere::devserver::DevServer server_;
};

}  // namespace tests
