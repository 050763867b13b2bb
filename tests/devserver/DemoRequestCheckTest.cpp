// What the demo service refuses: unknown paths and methods, bodies that are not what the
// operation takes, a wrong tenant code, and protected calls without a token it issued.
#include "devserver/Operation.h"
#include "tests/devserver/DemoFixture.h"

namespace tests {
namespace {

// Before each test, SetUp signs in jmorgan, so `token` holds a token this demo service issued.
// That lets the refusal tests below expect 400, 403 or 404 rather than a 401 that would hide the
// check under test.
class DemoRequestCheck : public DemoServiceTest {
 protected:
  void SetUp() override { token = demo.signIn("jmorgan"); }

  // True only when the reply parsed as JSON, is an object and has an ErrorDescription member that
  // is a non-empty text. A number or an empty text in that member fails the check.
  static bool describesError(const DemoDevServer::Reply& reply) {
    return reply.json && reply.json->is_object() && (*reply.json)["ErrorDescription"].is_string() &&
           !(*reply.json)["ErrorDescription"].get<std::string>().empty();
  }

  // Set anew by SetUp for each test. It is the bearer for every protected call that is meant to
  // get past the token check.
  std::string token;
};

// Each case goes out through postText as raw text, so bodies that are not JSON at all reach the
// server unchanged. Every case must get 400 with an error description. Because the token is valid,
// a 401 or 500 here fails the test.
TEST_F(DemoRequestCheck, MalformedBodiesGet400WithAnErrorDescription) {
  struct Case {
    const char* path;
    std::string body;
  };
  // The tenant member is built from DemoDevServer::tenantCode(), so each case differs from a valid
  // body only in the part it tests and never earns a 403 instead of the 400 it expects.
  const std::string tenant = "\"TenantCode\": \"" + DemoDevServer::tenantCode() + "\"";
  // The first four bodies are no JSON object at all: an empty text, JSON cut off mid-value, an
  // array and a lone text.
  const Case cases[] = {
      {"Equipment/FindUnitNumbers", ""},
      {"Equipment/FindUnitNumbers", "{\"UnitNo\": "},
      {"Equipment/FindUnitNumbers", "[]"},
      {"Equipment/FindUnitNumbers", "\"text\""},
      // A member missing, or of the wrong kind.
      {"Equipment/FindUnitNumbers",
       "{" + tenant + ", \"Company\": \"100\", \"EmployeeCode\": \"\"}"},
      {"Equipment/FindUnitNumbers",
       "{" + tenant + ", \"UnitNo\": 1, \"Company\": \"100\", \"EmployeeCode\": \"\"}"},
      {"Equipment/getMultipleDetailsForCycleCount",
       "{" + tenant +
           ", \"EmployeeCode\": \"\", \"Barcode\": \"TM0000001\", \"Company\": \"100\"}"},
      {"Equipment/getMultipleDetailsForCycleCount",
       "{" + tenant + ", \"EmployeeCode\": \"\", \"Barcode\": [1], \"Company\": \"100\"}"},
      {"Equipment/SaveMultipleCycleCountData",
       "{" + tenant +
           ", \"EmployeeCode\": \"\", \"Company\": \"100\", \"AppCurrentOffice\": \"\", "
           "\"BarcodeReq\": [\"N10001\"]}"},
      // Page numbers and user ids travel as texts, never as JSON numbers.
      {"ComServCentr/GetSCByUser",
       "{" + tenant +
           ", \"UserId\": \"1001\", \"Company\": \"100\", \"EmployeeCode\": \"\", \"PageNo\": 1, "
           "\"Prefix\": \"\"}"},
      {"ComServCentr/GetCompanyByUser",
       "{" + tenant + ", \"UserId\": 1001, \"EmployeeCode\": \"\"}"},
      // Values the operation can't use.
      {"ComServCentr/GetSCByUser",
       "{" + tenant +
           ", \"UserId\": \"1001\", \"Company\": \"100\", \"EmployeeCode\": \"\", \"PageNo\": "
           "\"0\", \"Prefix\": \"\"}"},
      {"Equipment/getEquipmentsByCustomer",
       "{" + tenant +
           ", \"CustomerNo\": \"C10001\", \"Company\": \"100\", \"EmployeeCode\": \"\", "
           "\"CustomerCode\": \"\", \"PageNo\": \"one\", \"Prefix\": \"\"}"},
      {"Equipment/ChangeRentReady",
       "{" + tenant +
           ", \"UnitNo\": \"N10001\", \"Company\": \"100\", \"EmployeeCode\": \"\", "
           "\"RentReady\": \"0\", \"ActivityType\": \"\"}"},
      {"User/generateJwtToken", "{\"tenantCode\": 7}"},
      // A password sign-in without a text password.
      {"user/ValidateAppUser",
       "{" + tenant +
           ", \"Email\": \"\", \"Password\": 1234, \"UserName\": \"jmorgan\", "
           "\"LastConfigSyncDate\": \"\", \"LastRoleSyncDate\": \"\"}"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.path) + " " + each.body);
    // The valid token goes with every case, so only the body can cause the refusal.
    const auto reply = demo.postText(each.path, each.body, token);
    EXPECT_EQ(reply.status, 400);
    EXPECT_TRUE(describesError(reply));
  }
}

// For each entry of operationTable this builds two bodies: one with the blank value of each key's
// BodyKind, and one with every key set to null. The empty body must be answered with some status
// from 200 to 499, never a 5xx. The null body must get 400, and an empty object is checked as
// well.
TEST_F(DemoRequestCheck, EveryOperationTakesEmptyValuesAndRefusesNullsWithoutFailing) {
  using tallowmere::devserver::BodyKind;
  for (const auto& operation : tallowmere::devserver::operationTable()) {
    const std::string path(operation.path);
    SCOPED_TRACE(path);
    json empty = json::object();
    json nulls = json::object();
    for (const auto& key : operation.keys) {
      const std::string name(key.name);
      nulls[name] = nullptr;
      // Blank values by kind: text gets "", textList gets [""], rowList gets one empty object and
      // flag gets false.
      switch (key.kind) {
        case BodyKind::text:
          empty[name] = "";
          break;
        case BodyKind::textList:
          empty[name] = json::array({""});
          break;
        case BodyKind::rowList:
          empty[name] = json::array({json::object()});
          break;
        case BodyKind::flag:
          empty[name] = false;
          break;
      }
    }
    // An empty tenantKey means the operation takes no tenant code. Otherwise both bodies carry the
    // right code, so a 403 cannot mask the outcome being checked.
    if (!operation.tenantKey.empty()) {
      empty[std::string(operation.tenantKey)] = DemoDevServer::tenantCode();
      nulls[std::string(operation.tenantKey)] = DemoDevServer::tenantCode();
    }

    const auto emptyReply = demo.post(path, empty, token);
    EXPECT_LT(emptyReply.status, 500);
    EXPECT_GE(emptyReply.status, 200);
    // A reply must carry JSON unless it is 204 No Content.
    EXPECT_TRUE(emptyReply.json || emptyReply.status == 204);
    // Operations without keys skip the null check, because their null body would hold at most the
    // tenant code.
    if (!operation.keys.empty()) {
      EXPECT_EQ(demo.post(path, nulls, token).status, 400);
    }
    // An empty object is accepted with 200 only when the operation takes neither keys nor a tenant
    // code. With a single key or a tenant key the expected status is 400.
    EXPECT_EQ(demo.post(path, json::object(), token).status,
              operation.keys.empty() && operation.tenantKey.empty() ? 200 : 400);
  }
}

// The body is otherwise valid and carries a good token, so only the tenant code "OTHER" can cause
// the 403.
TEST_F(DemoRequestCheck, AWrongTenantCodeIsRefusedEverywhereButTheConnectionTest) {
  const json wrongTenant{
      {"TenantCode", "OTHER"}, {"UnitNo", "N1"}, {"Company", "100"}, {"EmployeeCode", ""}};
  const auto refused = demo.post("Equipment/FindUnitNumbers", wrongTenant, token);
  EXPECT_EQ(refused.status, 403);
  EXPECT_TRUE(describesError(refused));
  // This call is sent without a token and still gets 403 for a code that is not exactly the tenant
  // code.
  EXPECT_EQ(demo.post("User/GetADEnvironment", {{"TenantCode", "tallow01"}}).status, 403)
      << "the tenant code is matched exactly";

  // TestConnection is posted without a token. It answers 200 for any tenant code and reports the
  // match in its body rather than refusing.
  const auto test = [this](const std::string& tenantCode) {
    return demo.post("User/TestConnection", {{"EmployeeCode", ""}, {"TenantCode", tenantCode}});
  };
  EXPECT_EQ(test("OTHER").status, 200);
  // json("false") is a JSON text, not a boolean, so the answer must be the quoted text form.
  EXPECT_EQ(test("OTHER").json, json("false"));
  EXPECT_EQ(test(DemoDevServer::tenantCode()).json, json("true"));
}

// Four credentials are refused: no Authorization header (an empty optional), an empty bearer, a
// token never issued, and the issued token with one character appended. The last shows that only
// an exact match is accepted. Each must get 401 with the same fixed message.
TEST_F(DemoRequestCheck, ProtectedOperationsWantATokenThisRunIssued) {
  const auto lookUp = body({{"UnitNo", "N1"}, {"Company", "100"}, {"EmployeeCode", "E1001"}});
  for (const std::optional<std::string>& refused :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("demo.not-issued"), std::optional<std::string>(token + "x")}) {
    SCOPED_TRACE(refused.value_or("(no header)"));
    const auto reply = demo.post("Equipment/FindUnitNumbers", lookUp, refused);
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.json, json({{"ErrorDescription", "User is unauthorized."}}));
  }
  // The same body with the issued token gets 200, so the 401s above came from the token alone.
  EXPECT_EQ(demo.post("Equipment/FindUnitNumbers", lookUp, token).status, 200);

  // Another server run knows nothing of this run's tokens.
  DemoDevServer other;
  // `other` is a second DemoDevServer built here. It has issued no tokens, so this run's token
  // gets 401 there.
  EXPECT_EQ(other.post("Equipment/FindUnitNumbers", lookUp, token).status, 401);
}

TEST_F(DemoRequestCheck, ATokenAnswersForItsOwnerWhateverUserTheBodyNames) {
  // jmorgan (1001) works for companies 100 and 200; aleclerc (1002) for 300 only.
  const auto reply = demo.post("ComServCentr/GetCompanyByUser",
                               body({{"UserId", "1002"}, {"EmployeeCode", "E1002"}}), token);
  // The body names user 1002, yet the reply must list exactly jmorgan's two companies, in the
  // order 100 then 200.
  ASSERT_EQ(reply.status, 200);
  ASSERT_TRUE(reply.json && reply.json->is_array());
  ASSERT_EQ(reply.json->size(), 2u);
  EXPECT_EQ((*reply.json)[0]["companyId"], "100");
  EXPECT_EQ((*reply.json)[1]["companyId"], "200");

  const auto offline = demo.post(
      "Synchronization/getOfflineCompanyServiceCenterList",
      body({{"UserId", "1002"}, {"EmployeeCode", "E1002"}, {"DefaultCompany", "300"}}), token);
  ASSERT_EQ(offline.status, 200);
  // Even with DefaultCompany 300 in the body, no service centre of company 300 may appear, because
  // the list follows the token's owner.
  for (const auto& centre : (*offline.json)["serviceCenters"]) EXPECT_NE(centre["company"], "300");
}

TEST_F(DemoRequestCheck, AHostileBodyIsRefusedAndTheRecordStaysBounded) {
  // A body of 200,000 opening brackets followed by as many closing ones must be refused with 400
  // rather than failing the server. Its record is kept, but its json stays empty.
  const std::string nested = std::string(200'000, '[') + std::string(200'000, ']');
  EXPECT_EQ(demo.postText("Equipment/FindUnitNumbers", nested, token).status, 400);
  EXPECT_EQ(demo.server().requests().back().json, std::nullopt);

  // The 1010 unauthenticated posts, added to the earlier requests, go past the cap. The record
  // holds 1000 entries with the newest last, so the oldest ones are dropped.
  for (int call = 0; call < 1010; ++call) demo.postText("No/such/path", "{}");
  const auto recorded = demo.server().requests();
  EXPECT_EQ(recorded.size(), 1000u);
  EXPECT_EQ(recorded.back().path, "No/such/path");
}

TEST_F(DemoRequestCheck, UnknownPathsAndOtherMethodsAreRefused) {
  const auto unknown = demo.post("Equipment/NoSuchThing", body(json::object()), token);
  EXPECT_EQ(unknown.status, 404);
  EXPECT_TRUE(describesError(unknown));
  // Matching is case-sensitive, so a path that differs from a known operation only in letter case
  // gets 404.
  EXPECT_EQ(demo.post("equipment/findunitnumbers", body(json::object()), token).status, 404)
      << "paths are matched with their exact letters";
}

}  // namespace
}  // namespace tests
