/*
 * Converts ndt7 measurement messages to and from JSON through tables of member pointers, so each
 * record's reader and writer walk the same list of names. Reading is lenient: absent or mistyped
 * members stay empty, and unknown Origin or Test text leaves those fields unset. Writing emits
 * only members that hold a value, so an unset record or field is simply left out of the message.
 */
#include "platform/json/Json.h"
#include "platform/ndt7/NDT7Types.h"

namespace platform::ndt7 {
namespace {

using Integer = std::optional<std::int64_t>;

// One table per record: the protocol's member name and where it goes.
template <typename Record>
using IntegerFields = std::initializer_list<std::pair<const char*, Integer Record::*>>;

// Names are the protocol's exact member spellings; ElapsedTime and MinRTT recur across tables
// because each table is read inside its own record's object.
const IntegerFields<NDT7AppInfo> appInfoFields = {{"ElapsedTime", &NDT7AppInfo::elapsedTime},
                                                  {"NumBytes", &NDT7AppInfo::numBytes}};
const IntegerFields<NDT7TCPInfo> tcpInfoFields = {{"BusyTime", &NDT7TCPInfo::busyTime},
                                                  {"BytesAcked", &NDT7TCPInfo::bytesAcked},
                                                  {"BytesReceived", &NDT7TCPInfo::bytesReceived},
                                                  {"BytesSent", &NDT7TCPInfo::bytesSent},
                                                  {"BytesRetrans", &NDT7TCPInfo::bytesRetrans},
                                                  {"ElapsedTime", &NDT7TCPInfo::elapsedTime},
                                                  {"MinRTT", &NDT7TCPInfo::minRTT},
                                                  {"RTT", &NDT7TCPInfo::rtt},
                                                  {"RTTVar", &NDT7TCPInfo::rttVar},
                                                  {"RWndLimited", &NDT7TCPInfo::rWndLimited},
                                                  {"SndBufLimited", &NDT7TCPInfo::sndBufLimited}};
const IntegerFields<NDT7BBRInfo> bbrInfoFields = {{"BW", &NDT7BBRInfo::bw},
                                                  {"MinRTT", &NDT7BBRInfo::minRTT},
                                                  {"PacingGain", &NDT7BBRInfo::pacingGain},
                                                  {"CwndGain", &NDT7BBRInfo::cwndGain},
                                                  {"ElapsedTime", &NDT7BBRInfo::elapsedTime}};
using TextField = std::optional<std::string> NDT7ConnectionInfo::*;
// Kept apart from the integer tables because these members are strings, and handled inline in
// fromJSON and toJSON rather than through readRecord and writeRecord.
const std::initializer_list<std::pair<const char*, TextField>> connectionInfoFields = {
    {"Client", &NDT7ConnectionInfo::client},
    {"Server", &NDT7ConnectionInfo::server},
    {"UUID", &NDT7ConnectionInfo::uuid}};

// A missing key, or one whose value json::holdsObject rejects, gives nullopt; any object gives a
// record, so {"AppInfo": {}} reads as an AppInfo with both fields empty.
template <typename Record>
std::optional<Record> readRecord(const json::Value& message, const char* key,
                                 IntegerFields<Record> fields) {
  if (!json::holdsObject(message, key)) return std::nullopt;
  const auto object = json::object(message, key);
  Record record;
  for (const auto& [name, member] : fields) {
    // A member that json::holdsInteger rejects, such as a string, is skipped instead of failing
    // the whole message.
    if (json::holdsInteger(object, name)) record.*member = json::integer(object, name);
  }
  return record;
}

template <typename Record>
void writeRecord(json::Value& message, const char* key, const std::optional<Record>& record,
                 IntegerFields<Record> fields) {
  if (!record) return;
  auto object = json::Value::object();
  for (const auto& [name, member] : fields) {
    // Only members that hold a value are written; a record with none still yields an empty object,
    // which keeps the record present on reading back.
    if ((*record).*member) object[name] = *((*record).*member);
  }
  message[key] = std::move(object);
}

}  // namespace

// Every value other than download is named upload.
const char* name(NDT7TestKind kind) {
  return kind == NDT7TestKind::download ? "download" : "upload";
}

const char* name(NDT7MeasurementOrigin origin) {
  return origin == NDT7MeasurementOrigin::client ? "client" : "server";
}

// Returns nullopt only when the text is not a JSON object; any object, even {}, gives a
// measurement whose fields are all empty.
std::optional<NDT7Measurement> NDT7Measurement::fromJSON(const std::string& text) {
  const auto message = json::parse(text);
  if (!message || !message->is_object()) return std::nullopt;
  NDT7Measurement measurement;
  measurement.appInfo = readRecord(*message, "AppInfo", appInfoFields);
  measurement.tcpInfo = readRecord(*message, "TCPInfo", tcpInfoFields);
  measurement.bbrInfo = readRecord(*message, "BBRInfo", bbrInfoFields);
  if (json::holdsObject(*message, "ConnectionInfo")) {
    const auto object = json::object(*message, "ConnectionInfo");
    NDT7ConnectionInfo info;
    for (const auto& [key, member] : connectionInfoFields) {
      if (json::holdsString(object, key)) info.*member = json::string(object, key);
    }
    measurement.connectionInfo = info;
  }
  const auto origin = json::string(*message, "Origin");
  // Origin and Test are matched exactly, so other text, including a different letter case, leaves
  // the optional unset.
  if (origin == "client") measurement.origin = NDT7MeasurementOrigin::client;
  if (origin == "server") measurement.origin = NDT7MeasurementOrigin::server;
  const auto test = json::string(*message, "Test");
  if (test == "download") measurement.test = NDT7TestKind::download;
  if (test == "upload") measurement.test = NDT7TestKind::upload;
  return measurement;
}

std::string NDT7Measurement::toJSON() const {
  auto message = json::Value::object();
  writeRecord(message, "AppInfo", appInfo, appInfoFields);
  writeRecord(message, "TCPInfo", tcpInfo, tcpInfoFields);
  writeRecord(message, "BBRInfo", bbrInfo, bbrInfoFields);
  if (connectionInfo) {
    auto object = json::Value::object();
    for (const auto& [key, member] : connectionInfoFields) {
      if ((*connectionInfo).*member) object[key] = *((*connectionInfo).*member);
    }
    message["ConnectionInfo"] = std::move(object);
  }
  // Written through name(), so a set value reads back through the exact matches in fromJSON.
  if (origin) message["Origin"] = name(*origin);
  if (test) message["Test"] = name(*test);
  return message.dump();
}

}  // namespace platform::ndt7
