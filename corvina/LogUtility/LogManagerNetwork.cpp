// The network log's entries: free-form blocks, API checks and speed-test results.
#include <array>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>

#include "corvina/LogUtility/LogManager.h"
#include "corvina/Utility/Utility.h"
#include "platform/json/Json.h"

namespace corvina {
namespace {

using Row = std::pair<std::string_view, std::string_view>;  // key read, label written

// A newline, 56 asterisks and a newline, written before each network entry.
const std::string kSeparator = "\n" + std::string(56, '*') + "\n";

// Keys of the request side; the order of the rows is the order of the output, and keys the object
// lacks are skipped.
constexpr std::array<Row, 8> kRequestRows{{
    {"Mobile Execution API Details", "Mobile Execution API Details : "},
    {"apiUrl", "ApiUrl : "},
    {"apiPassedProduct", "ApiPassedProduct : "},
    {"apiStartTime", "ApiStartTime : "},
    {"apiEndTime", "ApiEndTime : "},
    {"apiDuration", "ApiDuration : "},
    {"responseMessage", "ResponseMessage : "},
    {"genericMessage", "GenericMessage : "},
}};

// Keys and labels of the response side, written in this order.
constexpr std::array<Row, 8> kResponseRows{{
    {"description", "Description : "},
    {"startTime", "StartTime : "},
    {"endTime", "EndTime : "},
    {"duration", "Duration : "},
    {"status", "Status: "},
    {"responseMessage", "ResponseMessage : "},
    {"genericMessage", "GenericMessage : "},
    {"url", "URL : "},
}};

// Speed-test rows; where a label differs from its key, the label is what is written.
constexpr std::array<Row, 11> kSpeedTestRows{{
    {"ISP speed test", "ISP speed test : "},
    {"Description", "Description : "},
    {"Test_DateTime", "Test_DateTime : "},
    {"Download_Speed", "Download_Speed : "},
    {"Upload_Speed", "Upload_Speed : "},
    {"Network_Type", "Network_Type : "},
    {"Device_Carrier", "Device_Carrier : "},
    {"Device_Location", "Device_Location : "},
    {"Line_No", "Line_No : "},
    {"ISP_Server_Address", "ISP Server_Address : "},
    {"ISP_Server_Location", "ISP_Server_Location : "},
}};

// One "label value\n" line per row whose key the object holds, in the rows' order.
void appendRows(std::vector<std::string>& pieces, const nlohmann::json& logs,
                std::span<const Row> rows) {
  // A value that is not an object adds nothing, so the entry is only what the caller already put
  // in the pieces.
  if (!logs.is_object()) return;
  for (const auto& [key, label] : rows) {
    const auto found = logs.find(std::string(key));
    if (found == logs.end()) continue;
    // textForm gives the value's text, and each row ends with its own newline.
    pieces.push_back(std::string(label) + platform::json::textForm(*found) + "\n");
  }
}

}  // namespace

void CorvinaLogManager::setSystemLogs(const nlohmann::json& logs) {
  // Printed to the console with invalid UTF-8 replaced rather than throwing.
  Utility::textPrint("setLogs : " +
                     logs.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  std::vector<std::string> pieces{kSeparator};
  if (logs.is_object()) {
    // JSON objects iterate in sorted key order, so lines come out alphabetically by key, not in
    // insertion order.
    for (const auto& [key, value] : logs.items()) {
      pieces.push_back(key + " : " + platform::json::textForm(value) + "\n");
    }
  }
  dumpPieces(networkLog, pieces);
}

void CorvinaLogManager::setAPINetworkLogs(const nlohmann::json& logs, bool isRequest) {
  std::vector<std::string> pieces{kSeparator};
  // One branch is made an explicit span so both sides of the conditional have the same type.
  appendRows(pieces, logs, isRequest ? std::span<const Row>(kRequestRows) : kResponseRows);
  dumpPieces(networkLog, pieces);
}

void CorvinaLogManager::setISPSpeedTestLogs(const nlohmann::json& logs) {
  std::vector<std::string> pieces;
  // Asks about an entry of Documents named like the log itself, which nothing creates; so
  // every speed-test entry starts with the separator.
  if (!isLogFileEmpty(networkLog)) pieces.push_back(kSeparator);
  appendRows(pieces, logs, kSpeedTestRows);
  // The whole block is a single append, so it reaches the file whole or not at all.
  dumpPieces(networkLog, pieces);
}

}  // namespace corvina
