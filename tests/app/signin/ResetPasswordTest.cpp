// The password-reset screen against the demo server.
#include "app/core/DefaultsKeys.h"
#include "app/signin/ResetPasswordViewController.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/signin/SignInFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using tallowmere::ResetPasswordViewController;

// The fixture reaches the reset screen the way a user does: the sign-in screen first, then a tap
// on its forgot-password label.
class ResetPasswordTest : public SignInTest {
 protected:
  // The reset screen pushed from a sign-in screen in password mode.
  std::shared_ptr<ResetPasswordViewController> openReset() {
    // The tenant's own environment answer is used with adEnabled switched off. It is queued before
    // showLoginScreen so that it is waiting when the screen requests the environment. Each call
    // queues one more, which is why calling openReset twice in one test works.
    auto answer = DemoDevServer::dataFile("tenant.json")["adEnvironment"];
    answer["adEnabled"] = false;
    server().enqueueAnswer(kEnvironmentPath, {200, answer.dump()});
    if (!showLoginScreen()) return nullptr;
    // Every failing step returns null, so callers only need ASSERT_TRUE on the result.
    if (!uitest::tap(screen->forgotPasswordLbl.get())) return nullptr;
    // advance(1) lets the push finish before the top screen is read. The cast gives null if
    // anything other than the reset screen is on top.
    uitest::advance(1);
    return std::dynamic_pointer_cast<ResetPasswordViewController>(uitest::topScreen());
  }

  // The back icon of the shared bar, the first button of its left side.
  static std::shared_ptr<platform::ui::UIButton> backIcon(
      const std::shared_ptr<ResetPasswordViewController>& reset) {
    // Only the first left bar item is searched. The result is the first UIButton among its custom
    // view's subviews, or null when there are no items, no custom view or no button.
    const auto& left = reset->navigationItem().leftBarButtonItems();
    if (left.empty() || !left.front()->customView()) return nullptr;
    for (const auto& view : left.front()->customView()->subviews()) {
      if (auto button = std::dynamic_pointer_cast<platform::ui::UIButton>(view)) return button;
    }
    return nullptr;
  }

  void requestReset(const std::shared_ptr<ResetPasswordViewController>& reset,
                    const std::string& userName) {
    // An empty name types nothing, so the field keeps its text, which is empty on a freshly opened
    // screen.
    if (!userName.empty()) uitest::typeText(reset->userNameTxtFld.get(), userName);
    // As a void helper, a failed ASSERT here returns from requestReset alone, and the test goes
    // on.
    ASSERT_TRUE(uitest::tap(reset->resetPasswordButton.get()));
  }
};

TEST_F(ResetPasswordTest, TheScreenShowsItsTitleAndCaption) {
  const auto reset = openReset();
  ASSERT_TRUE(reset);
  // The app's shared bar: back icon, a space, the title.
  const auto& left = reset->navigationItem().leftBarButtonItems();
  ASSERT_EQ(left.size(), 3u);
  EXPECT_TRUE(backIcon(reset));
  EXPECT_TRUE(uitest::findByText("Reset Password"));
  // The bar is visible on this screen, while the sign-in screen hides it (checked after going back
  // below).
  EXPECT_FALSE(reset->navigationController()->isNavigationBarHidden());
  EXPECT_EQ(reset->userNameLbl->text(), "Username");

  // The second half of the test sets ADValidationType to UserPrincipalName and then opens a fresh
  // reset screen; the label must still read Username.
  platform::UserDefaults::standard().setString(tallowmere::defaults_keys::ADValidationType,
                                               "UserPrincipalName");
  const auto principal = openReset();
  ASSERT_TRUE(principal);
  EXPECT_EQ(principal->userNameLbl->text(), "Username")
      << "the environment answer wrote the tenant's own validation type again";
}

TEST_F(ResetPasswordTest, OnAPadTheFormStandsCentred) {
  platform::ui::DeviceProfile::setCurrent(platform::ui::DeviceProfile::pad());
  const auto reset = openReset();
  ASSERT_TRUE(reset);
  const auto& button = *reset->resetPasswordButton;
  // Converting the bounds with no target view gives the button's frame in window coordinates. That
  // is the space in which the window's half-width is compared.
  const auto frame = button.convert(button.bounds(), nullptr);
  EXPECT_EQ(frame.midX(), reset->view()->window()->bounds().width() / 2);
  EXPECT_EQ(frame.width(), 315);
}

TEST_F(ResetPasswordTest, AnEmptyNameIsNamedAndNothingIsSent) {
  const auto reset = openReset();
  ASSERT_TRUE(reset);
  requestReset(reset, "");
  uitest::drain();
  EXPECT_EQ(validationPopup(), "Kindly enter Username");
  // Pending calls are finished before counting, so a stray reset request would still show up in
  // requestsTo.
  ASSERT_TRUE(finishServerCalls());
  EXPECT_TRUE(requestsTo(kResetPath).empty());
  EXPECT_FALSE(loaderShown());
}

// An empty scripted field lets the demo server answer. failure and success hold the expected
// pop-up texts; when both are empty, no pop-up of either kind may appear.
struct ResetCase {
  const char* name;
  std::optional<tallowmere::devserver::ScriptedAnswer> scripted;  // else the demo answer
  const char* userName;
  std::optional<PopupTexts> failure;
  std::optional<PopupTexts> success;
};

// gtest prints the case name instead of the raw bytes of the struct when a case fails.
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class ResetAnswerTest : public ResetPasswordTest,
                        public ::testing::WithParamInterface<ResetCase> {};

// "Error" stands in the pop-up's message label, "Invalid Username" in its title label.
const PopupTexts kInvalidUser{"Invalid Username", "Error"};
const PopupTexts kLinkSent{
    "Success",
    "The link for resetting password has been sent successfully to your registered email Id."};

// Only the first two cases use the demo server's own answers. Every answer that lacks a usable
// userId counts as an unknown user, including a 201 whose body is not an object. A 500 or a 404
// shows no pop-up from this screen.
const ResetCase kResetCases[] = {
    {"KnownUser", std::nullopt, "jmorgan", std::nullopt, kLinkSent},
    {"UnknownUserAnswers204", std::nullopt, "nobody", kInvalidUser, std::nullopt},
    {"UserIdZero", tallowmere::devserver::ScriptedAnswer{200, R"({"userId":0,"userName":"x"})"},
     "jmorgan", kInvalidUser, std::nullopt},
    {"NoUserId", tallowmere::devserver::ScriptedAnswer{200, R"({"userName":"x"})"}, "jmorgan",
     kInvalidUser, std::nullopt},
    {"NotAnObject", tallowmere::devserver::ScriptedAnswer{201, R"([1, 2])"}, "jmorgan",
     kInvalidUser, std::nullopt},
    {"ServerError", tallowmere::devserver::ScriptedAnswer{500, R"({"error":"down"})"}, "jmorgan",
     std::nullopt, std::nullopt},
    {"NotFound", tallowmere::devserver::ScriptedAnswer{404, ""}, "jmorgan", std::nullopt,
     std::nullopt},
};

TEST_P(ResetAnswerTest, ShowsWhatTheAnswerSays) {
  const auto& c = GetParam();
  const auto reset = openReset();
  ASSERT_TRUE(reset);
  // The scripted answer is queued only after the screen is open, and only for the reset path.
  if (c.scripted) server().enqueueAnswer(kResetPath, *c.scripted);
  requestReset(reset, c.userName);
  // The loader going away after the request is sent marks the answer as handled.
  ASSERT_TRUE(waitFor([this] { return !requestsTo(kResetPath).empty() && !loaderShown(); }));
  ASSERT_TRUE(finishServerCalls());

  const auto sent = requestsTo(kResetPath);
  ASSERT_EQ(sent.size(), 1u);
  // The body carries only the tenant code and the typed name, with no Authorization header,
  // because no one is signed in here.
  EXPECT_EQ(*sent[0].json, (nlohmann::json{{"TenantCode", "TALLOW01"}, {"UserName", c.userName}}));
  EXPECT_FALSE(sent[0].header("Authorization"));

  const auto failure = failurePopup();
  const auto success = successPopup();
  // First the presence of each pop-up must match the case; only then are the texts compared.
  ASSERT_EQ(failure.has_value(), c.failure.has_value());
  ASSERT_EQ(success.has_value(), c.success.has_value());
  if (failure) {
    EXPECT_EQ(failure->title, c.failure->title);
    EXPECT_EQ(failure->message, c.failure->message);
  }
  if (success) {
    EXPECT_EQ(success->title, c.success->title);
    EXPECT_EQ(success->message, c.success->message);
  }
  EXPECT_EQ(uitest::topScreen(), reset) << "the screen stays";
}

// Test names come from the case names, for example
// Answers/ResetAnswerTest.ShowsWhatTheAnswerSays/KnownUser.
INSTANTIATE_TEST_SUITE_P(Answers, ResetAnswerTest, ::testing::ValuesIn(kResetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResetPasswordTest, TheBarsBackIconReturnsToTheSignInScreen) {
  const auto reset = openReset();
  ASSERT_TRUE(reset);
  ASSERT_TRUE(uitest::tap(backIcon(reset)));
  // After the pop animation, the sign-in screen is back on top and hides the bar again.
  uitest::advance(1);
  EXPECT_EQ(uitest::topScreen(), screen);
  EXPECT_TRUE(screen->navigationController()->isNavigationBarHidden());
}

TEST_F(ResetPasswordTest, AMemoryWarningWritesTheBaseScreensLinesAndItsOwn) {
  const auto reset = openReset();
  ASSERT_TRUE(reset);
  uitest::fireMemoryWarning();
  const auto systemLog = platform::readWholeFile(
      corvina::CorvinaLogManager::shared().logFilePath(corvina::CorvinaLogManager::systemLog));
  // The records of this screen, in order, by their line numbers.
  const std::string text = systemLog.value_or("");
  const std::string screenField = "\"Screen\" : \"Tallowmere.ResetPasswordViewController\"";
  const std::string lineField = "\"Line_No\" : \"";
  std::vector<std::string> lines;
  // For each Screen field, the record is taken to start at the last '{' before it, and the Line_No
  // searched for is the first one after that brace. A Line_No found past the Screen field belongs
  // to a later record, so it is skipped. For example, in {"Line_No" : "330", "Screen" : "..."} the
  // value 330 is read.
  for (std::size_t at = text.find(screenField); at != std::string::npos;
       at = text.find(screenField, at + 1)) {
    const auto recordStart = text.rfind('{', at);
    const auto line = text.find(lineField, recordStart);
    if (line == std::string::npos || line > at) continue;
    const auto value = line + lineField.size();
    lines.push_back(text.substr(value, text.find('"', value) - value));
  }
  // Both the two values and their order are compared.
  EXPECT_EQ(lines, (std::vector<std::string>{"330", "92"})) << text;
}

TEST_F(ResetPasswordTest, AnAnswerAfterTheScreenIsGoneShowsNothing) {
  auto reset = openReset();
  ASSERT_TRUE(reset);
  // The answer is delayed by 300 ms, so the screen is gone before it arrives.
  server().enqueueAnswer(kResetPath, {200, R"({"userId":1001})", std::chrono::milliseconds(300)});
  // The weak pointer lets the test see the interactor's end without keeping it alive.
  const std::weak_ptr<tallowmere::ResetPasswordViewControllerOutput> interactor = reset->output;
  requestReset(reset, "jmorgan");
  // The screen is popped while the request is in flight. advance finishes the pop, and reset()
  // drops the test's own reference.
  reset->goBack();
  uitest::advance(1);
  reset.reset();
  ASSERT_TRUE(waitFor([this] { return !requestsTo(kResetPath).empty(); }));
  // The answer has been handled once its callback, the interactor's last holder, is gone.
  ASSERT_TRUE(waitFor([&] { return interactor.expired(); }));
  ASSERT_TRUE(finishServerCalls());
  // Once the interactor has expired and the calls are finished, neither pop-up may appear.
  EXPECT_FALSE(successPopup());
  EXPECT_FALSE(failurePopup());
}

}  // namespace
}  // namespace tests
