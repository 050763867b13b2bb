/*
 * Checks the text the shared log manager appends to the day's network log for request and response
 * entries, system entries and speed-test entries. Each test writes through the manager and
 * compares the whole file, so each entry is expected to open with the separator. Inside request,
 * response and speed-test entries the lines follow a fixed label table, not the order of the
 * input. The date in the file name comes from platform::Clock: the tests read the 5-Mar-2024 file,
 * except the last, which moves the clock a day.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/Clock.h"
#include "tests/corvina/LogFixture.h"

namespace tests {
namespace {

using corvina::CorvinaLogManager;
using nlohmann::json;

// A newline, 56 asterisks and a newline; it opens each entry, so an entry with no lines still
// leaves exactly this text.
const std::string kSeparator = "\n" + std::string(56, '*') + "\n";

class NetworkLogTest : public LogFixture {
 protected:
  std::string networkLog() const { return readFile(logs() / "NetworkLog_5-Mar-2024.txt"); }
  CorvinaLogManager& manager = CorvinaLogManager::shared();
};

TEST_F(NetworkLogTest, ApiEntriesWriteTheirOwnKeysInTableOrder) {
  // The key outside the request table, here "description", is dropped. The rest come out in the
  // table's order with the key's first letter raised (apiUrl becomes ApiUrl), not in the order
  // given.
  const json request = {{"genericMessage", "URL or Product name is missing."},
                        {"apiUrl", "N/A"},
                        {"Mobile Execution API Details", "2024-Mar-05 14:03:27 +0000 UTC"},
                        {"description", "ignored on the request side"},
                        {"apiDuration", 12}};
  // On the response side apiUrl is the dropped key, and the status line is expected with no space
  // before its colon.
  const json response = {{"url", "https://h/api"},
                         {"status", "OK"},
                         {"apiUrl", "ignored"},
                         {"description", "Mobile Execution"},
                         {"duration", "0.5"}};
  manager.setAPINetworkLogs(request, true);
  manager.setAPINetworkLogs(response, false);

  EXPECT_EQ(networkLog(), kSeparator +
                              "Mobile Execution API Details : 2024-Mar-05 14:03:27 +0000 UTC\n"
                              "ApiUrl : N/A\n"
                              "ApiDuration : 12\n"
                              "GenericMessage : URL or Product name is missing.\n" +
                              kSeparator +
                              "Description : Mobile Execution\n"
                              "Duration : 0.5\n"
                              "Status: OK\n"
                              "URL : https://h/api\n");
}

// Each call writes its separator even with nothing to list, so three calls leave three separators
// and no other text.
TEST_F(NetworkLogTest, EmptyMapsWriteTheSeparatorAlone) {
  manager.setAPINetworkLogs(json::object(), true);
  manager.setAPINetworkLogs(json::object(), false);
  manager.setSystemLogs(json::object());
  EXPECT_EQ(networkLog(), kSeparator + kSeparator + kSeparator);
}

TEST_F(NetworkLogTest, SystemLogsBlockWritesEveryPair) {
  // nlohmann::json keeps object keys sorted, so the expected lines follow byte order (M, N, O)
  // rather than the order written; the number and boolean print as JSON prints them.
  manager.setSystemLogs({{"Mobile Execution API Response", "now"}, {"Ok", true}, {"N", 2.5}});
  EXPECT_EQ(networkLog(), kSeparator +
                              "Mobile Execution API Response : now\n"
                              "N : 2.5\n"
                              "Ok : true\n");
}

TEST_F(NetworkLogTest, SpeedTestBlockHasItsLabelsAndStartsWithTheSeparator) {
  // Twelve keys, one unknown. The block should list the eleven known ones in its own order, print
  // an empty value as nothing after the colon, drop "Unknown" and write the server address under
  // the label "ISP Server_Address".
  const json result = {{"ISP_Server_Location", "Frankfurt"},
                       {"ISP_Server_Address", "ndt.example"},
                       {"Line_No", "1"},
                       {"Device_Location", ""},
                       {"Device_Carrier", "Carrier"},
                       {"Network_Type", "WiFi"},
                       {"Upload_Speed", "12.5 Mbps"},
                       {"Download_Speed", "80.1 Mbps"},
                       {"Test_DateTime", "T"},
                       {"Description", "Conducted Speed Test"},
                       {"ISP speed test", "T"},
                       {"Unknown", "dropped"}};
  manager.setISPSpeedTestLogs(result);
  EXPECT_EQ(networkLog(), kSeparator +
                              "ISP speed test : T\n"
                              "Description : Conducted Speed Test\n"
                              "Test_DateTime : T\n"
                              "Download_Speed : 80.1 Mbps\n"
                              "Upload_Speed : 12.5 Mbps\n"
                              "Network_Type : WiFi\n"
                              "Device_Carrier : Carrier\n"
                              "Device_Location : \n"
                              "Line_No : 1\n"
                              "ISP Server_Address : ndt.example\n"
                              "ISP_Server_Location : Frankfurt\n");
}

TEST_F(NetworkLogTest, SpeedTestSkipsTheSeparatorOnlyForAnEmptyEntryNamedLikeTheLog) {
  // An empty file named NetworkLog under documents() is what makes the manager leave the separator
  // out of this entry.
  writeFile(documents() / "NetworkLog", "");
  manager.setISPSpeedTestLogs({{"Description", "Conducted Speed Test"}});
  EXPECT_EQ(networkLog(), "Description : Conducted Speed Test\n");
}

TEST_F(NetworkLogTest, LinesAfterMidnightGoToTheNextDay) {
  using namespace std::chrono;
  // Midnight of 6 March; the entry must land in the file named for that day, opened with its own
  // separator.
  platform::Clock::setNowForTesting(sys_days{year{2024} / 3 / 6});
  manager.setAPINetworkLogs({{"url", "u"}}, false);
  EXPECT_EQ(readFile(logs() / "NetworkLog_6-Mar-2024.txt"), kSeparator + "URL : u\n");
}

}  // namespace
}  // namespace tests
