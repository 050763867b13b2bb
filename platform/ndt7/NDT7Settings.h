#pragma once
// What an ndt7 test is given before it starts, and the server it chose.
#include <map>
#include <optional>
#include <string>

namespace platform::ndt7 {

// Names and values the ndt7 protocol fixes.
struct NDT7WebSocketConstants {
  static constexpr const char* headerProtocolKey = "Sec-WebSocket-Protocol";
  static constexpr const char* headerProtocolValue = "net.measurementlab.ndt.v7";
  static constexpr const char* downloadPath = "/ndt/v7/download";
  static constexpr const char* uploadPath = "/ndt/v7/upload";
  // The public Locate v2 service's "nearest" query for ndt7.
  static constexpr const char* publicLocateURL =
      "https://locate.measurementlab.net/v2/nearest/ndt/ndt7";
};

// Seconds.
struct NDT7Timeouts {
  double measurement = 0.25;    // between two client measurements
  double ioTimeout = 7;         // longest wait for a connection, a handshake or any data
  double downloadTimeout = 15;  // longest download subtest
  double uploadTimeout = 15;    // longest upload subtest
};

struct NDT7Location {
  std::optional<std::string> city;
  std::optional<std::string> country;
};

// A server as the Locate service names it.
struct NDT7Server {
  std::string machine;
  std::optional<NDT7Location> location;
  std::map<std::string, std::string> urls;  // "wss:///ndt/v7/download" -> full URL, ...
};

// Where tests and development point the speed test instead of the public Locate service:
// "Library/Preferences/SpeedTestSettings.json" in the app home, {"locateURL", "caFile"}.
struct NDT7DiscoverySettings {
  std::string locateURL;  // empty: the public service
  std::string caFile;     // PEM file of extra trust anchors; empty: the system's alone

  static NDT7DiscoverySettings load();
  // Writes both into the file (atomically); false when it can't.
  bool store() const;
};

struct NDT7Settings {
  // The client's defaults, with the discovery settings of the app home.
  NDT7Settings();

  NDT7Timeouts timeouts;
  // Sent with each WebSocket upgrade request. The sub-protocol header is always sent, given or
  // not; certificates and host names are always verified (there is no switch to skip that).
  std::map<std::string, std::string> headers;
  std::string locateURL;
  std::string extraTrustAnchorsFile;
  // How long the client sends during the upload subtest (the protocol's ten seconds); the server
  // may end it sooner.
  double uploadDuration = 10;
  // The server Locate chose; set on the main queue before the first subtest starts.
  std::optional<NDT7Server> currentServer;
};

}  // namespace platform::ndt7
