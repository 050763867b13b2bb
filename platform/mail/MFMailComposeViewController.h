#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/mail/MimeMessage.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {
class UILabel;
}

namespace platform::mail {

// How the user left the composer; the numbers are part of the interface.
enum class MFMailComposeResult : int { cancelled = 0, saved = 1, sent = 2, failed = 3 };

class MFMailComposeViewController;

class MFMailComposeViewControllerDelegate {
 public:
  virtual ~MFMailComposeViewControllerDelegate() = default;
  // The user closed the mail; the delegate dismisses the composer. `error` is set with failed.
  virtual void mailComposeController(MFMailComposeViewController& controller,
                                     MFMailComposeResult result, std::error_code error) = 0;
};

// The mail composer. This system has no mail account of its own: a sent mail is written as an
// RFC 5322 message (.eml) into the "Outbox" folder of the app home, a saved one into "Drafts",
// where a mail client or a relay can pick them up. Its screen shows the mail with "Cancel",
// "Save Draft" and "Send" buttons. It may be filled in before it is shown on any queue; once
// shown, main queue only.
class MFMailComposeViewController : public ui::UIViewController {
 public:
  // Settings read from the user defaults: whether mail can be sent (absent means true) and the
  // sender's address.
  static constexpr std::string_view canSendMailKey = "MailCanSendMail";
  static constexpr std::string_view accountAddressKey = "MailAccountAddress";
  static constexpr std::string_view defaultAccountAddress = "tallowmere@localhost";

  static bool canSendMail();

  std::string_view className() const override { return "MFMailComposeViewController"; }
  void loadView() override;

  // The delegate is held weakly.
  void setMailComposeDelegate(std::weak_ptr<MFMailComposeViewControllerDelegate> delegate);
  void setToRecipients(std::vector<std::string> recipients);
  void setSubject(std::string subject);
  void setMessageBody(std::string body, bool isHTML);
  void addAttachmentData(std::vector<std::uint8_t> data, std::string mimeType,
                         std::string fileName);

  const std::vector<std::string>& toRecipients() const { return message_.to; }
  const std::string& subject() const { return message_.subject; }
  const std::string& messageBody() const { return message_.body; }
  bool isHTML() const { return message_.bodyIsHTML; }
  const std::vector<MailAttachment>& attachments() const { return message_.attachments; }

  // The user's choices, also the screen's buttons. The first one finishes the mail and tells the
  // delegate, which dismisses the composer; later ones do nothing. send() and saveDraft() answer
  // failed when the message can't be written.
  void send();
  void saveDraft();
  void cancel();

  std::optional<MFMailComposeResult> result() const { return result_; }
  // The .eml written by send() or saveDraft().
  const std::optional<std::filesystem::path>& writtenFile() const { return writtenFile_; }

  static std::filesystem::path outboxFolder();
  static std::filesystem::path draftsFolder();

 private:
  void finish(MFMailComposeResult result, std::error_code error);
  std::error_code writeMessage(const std::filesystem::path& folder);
  // Shows the message's fields once the screen is loaded.
  void showFields();

  MimeMessage message_;
  std::shared_ptr<ui::UILabel> titleLabel_;
  std::shared_ptr<ui::UILabel> toLabel_;
  std::shared_ptr<ui::UILabel> subjectLabel_;
  std::shared_ptr<ui::UILabel> attachmentsLabel_;
  std::shared_ptr<ui::UILabel> bodyLabel_;
  std::weak_ptr<MFMailComposeViewControllerDelegate> delegate_;
  std::optional<MFMailComposeResult> result_;
  std::optional<std::filesystem::path> writtenFile_;
};

}  // namespace platform::mail
