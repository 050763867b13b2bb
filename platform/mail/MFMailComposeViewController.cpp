/*
 * Implements the mail composer: setters fill a MimeMessage and refresh the labels once the view
 * exists. The first of the three choices finishes the composer. Send and Save Draft stamp the
 * message and write it as an .eml into the Outbox or Drafts folder under the app home, then finish
 * records the result and tells the delegate.
 */
#include "platform/mail/MFMailComposeViewController.h"

#include <cstdio>
#include <ctime>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIStackView.h"

namespace fs = std::filesystem;

namespace platform::mail {
namespace {

// The sender is read from the user defaults at each write, else the built-in default address is
// used.
std::string accountAddress() {
  return UserDefaults::standard()
      .string(std::string(MFMailComposeViewController::accountAddressKey))
      .value_or(std::string(MFMailComposeViewController::defaultAccountAddress));
}

// Takes the text after the last '@', so "x@y@z" gives "z". No '@', or nothing after it, gives
// "localhost", so a Message-ID always has a right-hand side.
std::string domainOf(const std::string& address) {
  const std::size_t at = address.rfind('@');
  const std::string domain = at == std::string::npos ? "" : address.substr(at + 1);
  return domain.empty() ? "localhost" : domain;
}

// "20240305-140327-<uuid>.eml": sorts by the time written, never collides.
std::string messageFileName(std::chrono::system_clock::time_point date, const std::string& uuid) {
  // Uses UTC, so the name doesn't depend on the time zone; the 15-character stamp fits the 32-byte
  // buffer.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return std::string(stamp) + "-" + uuid + ".eml";
}

std::string joined(const std::vector<std::string>& texts) {
  std::string text;
  // Joins with commas and no leading separator: {"a","b"} gives "a, b", and an empty list gives
  // "".
  for (const std::string& piece : texts) text += (text.empty() ? "" : ", ") + piece;
  return text;
}

// The composer's text size: the system's 17 points on a phone; on a pad as much larger as the
// app's own pad text is.
ui::CGFloat textSize() {
  const auto& device = ui::DeviceProfile::current();
  constexpr ui::CGFloat base = 17;
  // On a 768-point-wide pad the size is 17 + 768 × 2 / 375, about 21.1 points.
  return device.idiom == ui::DeviceProfile::Idiom::pad ? base + device.screenSize.width * 2 / 375
                                                       : base;
}

std::shared_ptr<ui::UILabel> makeLabel() {
  auto label = std::make_shared<ui::UILabel>();
  // Zero lines lets a label wrap to as many lines as its text needs, which the column's layout
  // relies on.
  label->setNumberOfLines(0);
  label->setFont(ui::UIFont::systemFont(textSize()));
  return label;
}

// A hairline between two rows.
std::shared_ptr<ui::UIView> makeDivider() {
  auto divider = std::make_shared<ui::UIView>();
  divider->setBackgroundColor(ui::UIColor(0.78, 0.78, 0.8, 1));
  return divider;
}

}  // namespace

bool MFMailComposeViewController::canSendMail() {
  const std::string key(canSendMailKey);
  UserDefaults& defaults = UserDefaults::standard();
  // An absent key means true; a stored value decides otherwise.
  return !defaults.contains(key) || defaults.boolean(key);
}

fs::path MFMailComposeViewController::outboxFolder() { return AppHome::shared().root() / "Outbox"; }
fs::path MFMailComposeViewController::draftsFolder() { return AppHome::shared().root() / "Drafts"; }

void MFMailComposeViewController::loadView() {
  using ui::UIStackView;
  auto root = std::make_shared<ui::UIView>(ui::UIScreen::main().bounds());
  root->setBackgroundColor(ui::UIColor::white());

  auto buttons = std::make_shared<UIStackView>();
  buttons->setDistribution(UIStackView::Distribution::fillEqually);
  // Member pointers let one loop build all three buttons; the order here is their order in the
  // stack.
  const std::pair<const char*, void (MFMailComposeViewController::*)()> choices[] = {
      {"Cancel", &MFMailComposeViewController::cancel},
      {"Save Draft", &MFMailComposeViewController::saveDraft},
      {"Send", &MFMailComposeViewController::send},
  };
  for (const auto& [title, choice] : choices) {
    auto button = std::make_shared<ui::UIButton>(ui::UIButton::ButtonType::system);
    button->setTitle(title);
    button->titleLabel()->setFont(ui::UIFont::systemFont(textSize()));
    button->addTarget(
        weak_from_this(), [this, choice = choice](ui::UIControl&) { (this->*choice)(); },
        ui::UIControl::touchUpInside);
    buttons->addArrangedSubview(std::move(button));
  }

  titleLabel_ = std::make_shared<ui::UILabel>();
  titleLabel_->setFont(ui::UIFont::boldSystemFont(textSize()));
  titleLabel_->setTextAlignment(ui::NSTextAlignment::center);
  toLabel_ = makeLabel();
  subjectLabel_ = makeLabel();
  attachmentsLabel_ = makeLabel();
  bodyLabel_ = makeLabel();
  // The bar's backdrop, from the screen's top to below the choices.
  auto bar = std::make_shared<ui::UIView>();
  bar->setBackgroundColor(ui::UIColor(0.97, 0.97, 0.97, 1));
  bar->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(bar);
  // A column below the status bar: the title, the choices, then each field as tall as its
  // wrapped text, with a hairline under the bar and between the fields.
  using C = ui::NSLayoutConstraint;
  const ui::UIEdgeInsets safe = ui::DeviceProfile::current().safeAreaInsets;
  const std::vector<std::shared_ptr<ui::UIView>> rows = {
      titleLabel_,   buttons,       makeDivider(),     toLabel_,      makeDivider(),
      subjectLabel_, makeDivider(), attachmentsLabel_, makeDivider(), bodyLabel_};
  std::shared_ptr<ui::UIView> above;
  for (const std::shared_ptr<ui::UIView>& row : rows) {
    row->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(row);
    // Every row but the buttons is either a label or a hairline, so a row that is neither a label
    // nor the buttons is a hairline.
    const bool divider = std::dynamic_pointer_cast<ui::UILabel>(row) == nullptr && row != buttons;
    // Hairlines run across the screen; the rest keeps 16 points from its sides.
    const ui::CGFloat side = divider ? 0 : 16;
    // The first row, the title, starts 8 points below the safe area's top; each later row starts 8
    // points below the one above it.
    C::activate({row->leadingAnchor().constraintEqualTo(root->leadingAnchor(), side),
                 row->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -side),
                 above ? row->topAnchor().constraintEqualTo(above->bottomAnchor(), 8)
                       : row->topAnchor().constraintEqualTo(root->topAnchor(), safe.top + 8)});
    if (divider) C::activate({row->heightAnchor().constraintEqualToConstant(1)});
    above = row;
  }
  // The buttons are as tall as the title plus 20 points, and the bar ends 8 points under them. The
  // body may not run past the safe area's bottom.
  C::activate(
      {buttons->heightAnchor().constraintEqualTo(titleLabel_->heightAnchor(), 1, 20),
       bar->topAnchor().constraintEqualTo(root->topAnchor()),
       bar->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
       bar->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
       bar->bottomAnchor().constraintEqualTo(buttons->bottomAnchor(), 8),
       bodyLabel_->bottomAnchor().constraintLessThanOrEqualTo(root->bottomAnchor(), -safe.bottom)});
  setView(std::move(root));
  // Fields filled before loading appear only now, since showFields does nothing until the view
  // exists.
  showFields();
}

void MFMailComposeViewController::showFields() {
  // Setters may run before the view is loaded; in that case they only store the message.
  if (!isViewLoaded()) return;
  titleLabel_->setText(message_.subject.empty() ? "New Message" : message_.subject);
  toLabel_->setText("To: " + joined(message_.to));
  subjectLabel_->setText("Subject: " + message_.subject);
  std::vector<std::string> names;
  for (const MailAttachment& attachment : message_.attachments)
    names.push_back(attachment.fileName);
  attachmentsLabel_->setText("Attachments: " + joined(names));
  bodyLabel_->setText(message_.body);
}

void MFMailComposeViewController::setMailComposeDelegate(
    std::weak_ptr<MFMailComposeViewControllerDelegate> delegate) {
  delegate_ = std::move(delegate);
}

void MFMailComposeViewController::setToRecipients(std::vector<std::string> recipients) {
  message_.to = std::move(recipients);
  showFields();
}

void MFMailComposeViewController::setSubject(std::string subject) {
  message_.subject = std::move(subject);
  showFields();
}

void MFMailComposeViewController::setMessageBody(std::string body, bool isHTML) {
  message_.body = std::move(body);
  message_.bodyIsHTML = isHTML;
  showFields();
}

void MFMailComposeViewController::addAttachmentData(std::vector<std::uint8_t> data,
                                                    std::string mimeType, std::string fileName) {
  message_.attachments.push_back({std::move(data), std::move(mimeType), std::move(fileName)});
  showFields();
}

void MFMailComposeViewController::send() {
  // A set result means the composer has already finished, so later taps and calls do nothing.
  if (result_) return;
  const std::error_code ec = writeMessage(outboxFolder());
  // A write failure still finishes the composer, with failed and the error, so a second send is
  // not possible.
  finish(ec ? MFMailComposeResult::failed : MFMailComposeResult::sent, ec);
}

void MFMailComposeViewController::saveDraft() {
  if (result_) return;
  const std::error_code ec = writeMessage(draftsFolder());
  finish(ec ? MFMailComposeResult::failed : MFMailComposeResult::saved, ec);
}

void MFMailComposeViewController::cancel() {
  if (result_) return;
  finish(MFMailComposeResult::cancelled, {});
}

std::error_code MFMailComposeViewController::writeMessage(const fs::path& folder) {
  // The folder is made first; if that fails, nothing about the message changes.
  if (const std::error_code ec = makePrivateFolder(folder)) return ec;
  const std::string uuid = makeUUIDString();
  // Sender, date, Message-ID and boundary are stamped here, just before the text is built, and
  // they stay set even if the write fails.
  message_.from = accountAddress();
  message_.date = Clock::now();
  // One UUID names the file, the Message-ID and the boundary, so a file can be matched to its
  // message.
  message_.messageId = uuid + "@" + domainOf(message_.from);
  // The body and attachments are all base64, which has no '-' or '_', so none of their lines can
  // look like the "--=_…" delimiter.
  message_.boundary = "=_" + uuid;
  const fs::path file = folder / messageFileName(message_.date, uuid);
  const std::error_code ec = writeFileAtomically(file, message_.rfc5322Text());
  // writtenFile stays empty when the write fails.
  if (!ec) writtenFile_ = file;
  return ec;
}

void MFMailComposeViewController::finish(MFMailComposeResult result, std::error_code error) {
  // The result is set before the delegate runs, so a send or cancel from inside the callback does
  // nothing.
  result_ = result;
  // The delegate dismisses this composer, which may drop its presenter's reference to it.
  const auto keepAlive = weak_from_this().lock();
  if (const auto delegate = delegate_.lock()) {
    delegate->mailComposeController(*this, result, error);
  }
}

}  // namespace platform::mail
