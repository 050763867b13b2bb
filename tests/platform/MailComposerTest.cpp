/*
 * Exercises the mail composer against its delegate, its mail folders and its screen. The fixture
 * fills in a composer with two recipients, a subject, a plain body and a two-byte attachment,
 * presents it over a host controller in a shown window, and advances the UI one step so the
 * presentation is finished when each test starts. Tests then send, tap a button or cancel, and
 * check the delegate's recorded results, the files in the outbox or drafts folder and the parsed
 * message. The two layout tests build their own host and composer for each device profile and
 * check label frames, dividers and font scale.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/mail/MFMailComposeViewController.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/MailReader.h"
#include "tests/support/TempHome.h"

namespace fs = std::filesystem;

namespace {

namespace uitest = platform::ui::testing;
using platform::mail::MFMailComposeResult;
using platform::mail::MFMailComposeViewController;

// Records each call and, like a real delegate, dismisses the composer.
class RecordingDelegate : public platform::mail::MFMailComposeViewControllerDelegate {
 public:
  // Records the result and error in call order, then dismisses the composer, so the send test can
  // expect host to have no presented controller afterwards.
  void mailComposeController(MFMailComposeViewController& controller, MFMailComposeResult result,
                             std::error_code error) override {
    calls.push_back({result, error});
    controller.dismiss(true);
  }
  // One entry per delegate call; tests assert a size of 1 to show each mail reports its result
  // exactly once.
  std::vector<std::pair<MFMailComposeResult, std::error_code>> calls;
};

// A composer filled in and shown over a screen in the key window.
class MailComposerTest : public ::testing::Test {
 protected:
  // Delegate and fields are set before present(), and advance(1) lets the animated presentation
  // complete, so topScreen() is already the composer when a test body runs.
  MailComposerTest() {
    composer->setMailComposeDelegate(delegate);
    composer->setToRecipients({"support@example.com", "desk@example.com"});
    composer->setSubject("Diagnostics");
    composer->setMessageBody("body\n", false);
    composer->addAttachmentData({'P', 'K'}, "application/json", "_Diagnostics.zip");
    host->present(composer, true);
    uitest::advance(1);
  }

  // Members are built in declaration order, so the temporary home and UI environment exist before
  // the window is shown and the composer made, and are destroyed after them.
  tests::TempHome home;
  uitest::UITestEnvironment ui;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  std::shared_ptr<platform::ui::UIViewController> host =
      std::make_shared<platform::ui::UIViewController>();
  // Held for the whole test so host stays on screen and can present and dismiss.
  std::shared_ptr<platform::ui::UIWindow> window = uitest::showInWindow(host);
  std::shared_ptr<MFMailComposeViewController> composer =
      std::make_shared<MFMailComposeViewController>();
};

// Reads through UserDefaults under canSendMailKey: with nothing stored it answers true, and each
// later write is seen by the very next call.
TEST_F(MailComposerTest, CanSendMailIsASettingThatDefaultsToTrue) {
  auto& defaults = platform::UserDefaults::standard();
  const std::string key(MFMailComposeViewController::canSendMailKey);
  EXPECT_TRUE(MFMailComposeViewController::canSendMail());
  defaults.setBool(key, false);
  EXPECT_FALSE(MFMailComposeViewController::canSendMail());
  defaults.setBool(key, true);
  EXPECT_TRUE(MFMailComposeViewController::canSendMail());
}

TEST_F(MailComposerTest, SendWritesTheMessageIntoTheOutbox) {
  platform::UserDefaults::standard().setString(
      std::string(MFMailComposeViewController::accountAddressKey), "tech@dealer.example");
  // Pins the clock so the Date header can be compared exactly; it is released right after send()
  // so nothing later sees the pinned time.
  const auto now = std::chrono::system_clock::time_point{std::chrono::seconds(1709647407)};
  platform::Clock::setNowForTesting(now);
  composer->send();
  platform::Clock::setNowForTesting(std::nullopt);

  // send() reports synchronously: the delegate call and the dismissal are both visible without
  // advancing the UI.
  ASSERT_EQ(delegate->calls.size(), 1u);
  EXPECT_EQ(delegate->calls[0].first, MFMailComposeResult::sent);
  EXPECT_FALSE(delegate->calls[0].second);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  const auto outbox = tests::filesIn(MFMailComposeViewController::outboxFolder());
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_EQ(composer->writtenFile(), outbox[0]);
  EXPECT_EQ(outbox[0].extension(), ".eml");
  // The written message may be read and written by its owner only, with no group or other bits.
  EXPECT_EQ(fs::status(outbox[0]).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // readMail parses the file on its own terms; parts[0] is the body and parts[1] the attachment,
  // whose bytes 'P','K' read back as "PK".
  const auto mail = tests::readMail(outbox[0]);
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->from, "tech@dealer.example");
  EXPECT_EQ(mail->to, (std::vector<std::string>{"support@example.com", "desk@example.com"}));
  EXPECT_EQ(mail->subject, "Diagnostics");
  EXPECT_EQ(mail->date, now);
  ASSERT_EQ(mail->parts.size(), 2u);
  EXPECT_EQ(mail->parts[0].content, "body\n");
  EXPECT_EQ(mail->parts[1].fileName, "_Diagnostics.zip");
  EXPECT_EQ(mail->parts[1].content, "PK");
}

// Each field line, the body text and all three buttons must be findable by their exact text on the
// presented screen.
TEST_F(MailComposerTest, ScreenShowsTheMail) {
  EXPECT_EQ(uitest::topScreen(), composer);
  for (const char* text :
       {"To: support@example.com, desk@example.com", "Subject: Diagnostics",
        "Attachments: _Diagnostics.zip", "body\n", "Cancel", "Save Draft", "Send"}) {
    EXPECT_TRUE(uitest::findByText(text)) << text;
  }
}

// Each case makes its own home, delegate and composer so folder counts start at zero; the
// fixture's composer is first dismissed without animation and the UI drained so host can present
// again.
TEST_F(MailComposerTest, EachButtonGivesItsResultOnceAndItsFolder) {
  struct Case {
    const char* button;
    MFMailComposeResult result;
    bool writesOutbox;
    bool writesDrafts;
  };
  const Case cases[] = {
      {"Send", MFMailComposeResult::sent, true, false},
      {"Save Draft", MFMailComposeResult::saved, false, true},
      {"Cancel", MFMailComposeResult::cancelled, false, false},
  };
  composer->dismiss(false);
  uitest::drain();
  for (const Case& c : cases) {
    tests::TempHome caseHome;
    auto caseDelegate = std::make_shared<RecordingDelegate>();
    auto caseComposer = std::make_shared<MFMailComposeViewController>();
    caseComposer->setMailComposeDelegate(caseDelegate);
    host->present(caseComposer, true);
    uitest::advance(1);

    // The tap finishes the mail; the send() and cancel() that follow must neither report again nor
    // write again, which the size-1 check and the folder counts confirm.
    ASSERT_TRUE(uitest::tap(uitest::findByText(c.button))) << c.button;
    caseComposer->send();  // too late: the mail is already finished
    caseComposer->cancel();
    // One step lets the dismissal finish so topScreen() is host again.
    uitest::advance(1);

    ASSERT_EQ(caseDelegate->calls.size(), 1u) << c.button;
    EXPECT_EQ(caseDelegate->calls[0].first, c.result) << c.button;
    EXPECT_EQ(caseComposer->result(), c.result) << c.button;
    EXPECT_EQ(uitest::topScreen(), host) << c.button;
    EXPECT_EQ(tests::filesIn(MFMailComposeViewController::outboxFolder()).size(),
              c.writesOutbox ? 1u : 0u)
        << c.button;
    EXPECT_EQ(tests::filesIn(MFMailComposeViewController::draftsFolder()).size(),
              c.writesDrafts ? 1u : 0u)
        << c.button;
  }
}

// A regular file at the outbox path keeps the folder from being made, so send() must report failed
// with a set error code and leave writtenFile() empty.
TEST_F(MailComposerTest, AnOutboxThatCantBeWrittenGivesFailed) {
  std::ofstream(MFMailComposeViewController::outboxFolder()) << "a file where the folder goes";

  composer->send();

  ASSERT_EQ(delegate->calls.size(), 1u);
  EXPECT_EQ(delegate->calls[0].first, MFMailComposeResult::failed);
  EXPECT_TRUE(delegate->calls[0].second);
  EXPECT_FALSE(composer->writtenFile());
}

// After the test drops its pointer only the presenter keeps the composer alive; cancel() reports
// at once, but the object lasts until the dismissal step completes.
TEST_F(MailComposerTest, ComposerHeldOnlyByItsPresenterGoesAfterItsDismissal) {
  std::weak_ptr<MFMailComposeViewController> weak = composer;
  composer.reset();

  // The composer is fetched back from host because the test no longer holds it.
  std::static_pointer_cast<MFMailComposeViewController>(host->presentedViewController())->cancel();
  EXPECT_EQ(delegate->calls.size(), 1u);
  EXPECT_FALSE(weak.expired());  // still leaving the screen

  uitest::advance(1);
  EXPECT_TRUE(weak.expired());
}

}  // namespace

namespace {

// The field lines stack top down without overlapping, each as tall as its wrapped text, on a
// phone and a pad.
TEST(MailComposerLayout, FieldLinesDoNotOverlapOnPhoneOrPad) {
  // Each profile gets a fresh home and UI environment and is made current before any view is
  // built, so layout uses that device's screen.
  for (const auto& profile :
       {platform::ui::DeviceProfile::phone(), platform::ui::DeviceProfile::pad()}) {
    tests::TempHome home;
    uitest::UITestEnvironment environment;
    platform::ui::DeviceProfile::setCurrent(profile);
    auto host = std::make_shared<platform::ui::UIViewController>();
    auto window = uitest::showInWindow(host);
    auto composer = std::make_shared<MFMailComposeViewController>();
    std::vector<std::string> recipients;
    // Twelve long addresses push the To line past one line on both devices, which the wrap check
    // below relies on.
    for (int i = 0; i < 12; ++i)
      recipients.push_back("technician" + std::to_string(i) + "@example.com");
    composer->setToRecipients(recipients);
    composer->setSubject("Diagnostics of unit 4711 with the journey log and the device's settings");
    composer->addAttachmentData({'P', 'K'}, "application/zip", "_Diagnostics.zip");
    composer->setMessageBody("body", false);
    host->present(composer, true);
    uitest::advance(1);
    std::vector<std::shared_ptr<platform::ui::UILabel>> lines;
    // Labels are gathered prefix by prefix, so lines is in To, Subject, Attachments order whatever
    // the view order; rfind(prefix, 0) == 0 is a starts-with test.
    for (const char* prefix : {"To: ", "Subject: ", "Attachments: "}) {
      for (const auto& view : uitest::findAllByClass("UILabel")) {
        auto label = std::dynamic_pointer_cast<platform::ui::UILabel>(view);
        if (label && label->text() && label->text()->rfind(prefix, 0) == 0) lines.push_back(label);
      }
    }
    // Exactly one label per prefix; a missing or duplicate label fails here before any indexing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(lines[0]->displayedLines().size(), 1u) << "twelve recipients wrap";
    // Each label must show all its text, be at least its intrinsic height, and start at or below
    // the bottom of the one above, e.g. a To frame ending at y=80 needs Subject's minY of 80 or
    // more.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_FALSE(lines[i]->isTruncated()) << *lines[i]->text();
      EXPECT_GE(lines[i]->frame().height(), lines[i]->intrinsicContentSize().height);
      if (i > 0) {
        EXPECT_LE(lines[i - 1]->frame().maxY(), lines[i]->frame().minY());
      }
    }
  }
}

}  // namespace

namespace {

// The composer as a mail screen reads on either device: a title, its fields apart, the text as
// large beside a pad's screen as beside a phone's.
TEST(MailComposerLayout, ATitledScreenWithDividedFieldsAndTextScaledToTheDevice) {
  // Font size per point of screen width for the To row, phone at index 0 and pad at index 1,
  // compared after the loop.
  double fieldSize[2] = {0, 0};
  int device = 0;
  for (const auto& profile :
       {platform::ui::DeviceProfile::phone(), platform::ui::DeviceProfile::pad()}) {
    SCOPED_TRACE(profile.name);
    tests::TempHome home;
    uitest::UITestEnvironment environment;
    platform::ui::DeviceProfile::setCurrent(profile);
    auto host = std::make_shared<platform::ui::UIViewController>();
    auto window = uitest::showInWindow(host);
    auto composer = std::make_shared<MFMailComposeViewController>();
    composer->setToRecipients({"support@example.com"});
    composer->setSubject("Tallowmere Diagnostics");
    composer->addAttachmentData({'P', 'K'}, "application/zip", "_Diagnostics.zip");
    composer->setMessageBody("Build: 1", false);
    host->present(composer, true);
    uitest::advance(1);
    // Forces layout so the frames read below are final.
    window->layoutIfNeeded();

    // Returns the first label, in findAllByClass order, whose text starts with the given string,
    // or an empty pointer when none does.
    const auto labelStarting = [](const std::string& start) {
      for (const auto& view : uitest::findAllByClass("UILabel")) {
        auto label = std::dynamic_pointer_cast<platform::ui::UILabel>(view);
        if (label && label->text() && label->text()->rfind(start, 0) == 0) return label;
      }
      return std::shared_ptr<platform::ui::UILabel>();
    };
    const auto title = labelStarting("Tallowmere Diagnostics");
    ASSERT_TRUE(title) << "the subject as the screen's title";
    const auto send = labelStarting("Send");
    ASSERT_TRUE(send);
    // Both rectangles are converted with a null target so they share one coordinate space though
    // the labels may sit in different superviews; the +1 allows a point of rounding.
    EXPECT_LT(title->convert(title->bounds(), nullptr).maxY(),
              send->convert(send->bounds(), nullptr).minY() + 1)
        << "the title above the choices";

    std::vector<std::shared_ptr<platform::ui::UILabel>> rows;
    for (const char* start : {"To: ", "Subject: ", "Attachments: ", "Build: 1"}) {
      rows.push_back(labelStarting(start));
      ASSERT_TRUE(rows.back()) << start;
    }
    const auto root = composer->view();
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const auto above = rows[i - 1]->frame();
      const auto below = rows[i]->frame();
      bool divided = false;
      // A divider is any direct subview of the composer's root view, above zero and at most one
      // point tall, lying wholly in the gap between the two rows, at least as wide as the lower
      // row and not clear; one such view is enough.
      for (const auto& view : root->subviews()) {
        const auto frame = view->frame();
        divided |= frame.height() > 0 && frame.height() <= 1 && frame.minY() >= above.maxY() &&
                   frame.maxY() <= below.minY() && frame.width() >= below.width() &&
                   view->backgroundColor() != platform::ui::UIColor::clear();
      }
      EXPECT_TRUE(divided) << "a divider above " << *rows[i]->text();
    }
    // device++ moves the pad's value to index 1 on the second pass.
    fieldSize[device++] = rows[0]->font().pointSize() / profile.screenSize.width;
  }
  // The pad's ratio may fall to 55% of the phone's: 0.04 on the phone needs at least 0.022 on the
  // pad.
  EXPECT_GE(fieldSize[1], fieldSize[0] * 0.55) << "the pad's text shrinks beside its screen";
}

}  // namespace
