/*
 * Builds a share sheet for text, file and item-source entries, and exports the chosen items into
 * the app home's Exports folder. The constructor reads every file item at once into files_, in
 * item order, keeping a read error per file. exportItems later walks items_ and files_ in step: it
 * writes each file under its own name, joins texts into Message.txt and puts the first non-empty
 * subject into Subject.txt. perform and cancel both end in finish, which marks the sheet finished
 * and hands the outcome to the completion.
 */
#include "platform/share/UIActivityViewController.h"

#include <algorithm>
#include <limits>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/KeptFile.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace fs = std::filesystem;

namespace platform::share {
namespace {

std::error_code exportFile(const fs::path& name, const std::string& content,
                           const fs::path& folder) {
  // Names that would point at the folder itself or its parent are refused before any write; the
  // shown caller passes only filename(), so no path separators reach here.
  if (name.empty() || name == "." || name == "..") {
    return std::make_error_code(std::errc::invalid_argument);
  }
  return writeFileAtomically(folder / name, content);
}

// Maps a kept-file outcome to a standard error; a missing file, for example, becomes
// no_such_file_or_directory, and failed falls through to io_error.
std::error_code readError(KeptFile::Outcome outcome) {
  switch (outcome) {
    case KeptFile::Outcome::read:
      return {};
    case KeptFile::Outcome::missing:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case KeptFile::Outcome::notAFile:
      return std::make_error_code(std::errc::invalid_argument);
    case KeptFile::Outcome::tooLarge:
      return std::make_error_code(std::errc::file_too_large);
    case KeptFile::Outcome::failed:
      break;
  }
  return std::make_error_code(std::errc::io_error);
}

// The platform's own targets that get a button when the sheet offers them.
constexpr std::pair<std::string_view, const char*> kOwnTargets[] = {
    {activity::mail, "Mail"},
    {activity::saveToFiles, "Save to Files"},
};

constexpr ui::CGFloat kRowHeight = 44;

void appendText(std::string& texts, const std::string& text) {
  if (!texts.empty()) texts += "\n";
  texts += text;
}

}  // namespace

UIActivityViewController::UIActivityViewController(std::vector<UIActivityItem> activityItems)
    : items_(std::move(activityItems)) {
  setModalPresentationStyle(ModalPresentationStyle::popover);
  for (const UIActivityItem& item : items_) {
    if (const auto* file = std::get_if<fs::path>(&item)) {
      // Files are read when the sheet is built, so a later change to a source file doesn't alter
      // what gets exported.
      KeptFile taken = readKeptFile(*file, std::numeric_limits<std::size_t>::max());
      // One entry per file item and none for other kinds, which keeps files_ aligned with the file
      // items of items_.
      files_.push_back({std::move(taken.content), readError(taken.outcome)});
    }
  }
}

void UIActivityViewController::loadView() {
  using C = ui::NSLayoutConstraint;
  auto backdrop = std::make_shared<ui::UIView>(ui::UIScreen::main().bounds());
  backdrop->setBackgroundColor(ui::UIColor::black().withAlphaComponent(0.4));
  auto panel = std::make_shared<ui::UIView>();
  panel->setTranslatesAutoresizingMaskIntoConstraints(false);
  panel->setBackgroundColor(ui::UIColor::white());
  backdrop->addSubview(panel);
  const ui::UIEdgeInsets safe = ui::DeviceProfile::current().safeAreaInsets;

  // Rows top down, each at least a row high and as tall as its wrapped text; the panel holds
  // them at the bottom of the screen and never reaches above the status bar.
  std::shared_ptr<ui::UIView> above;
  auto addRow = [&](std::shared_ptr<ui::UIView> row) {
    row->setTranslatesAutoresizingMaskIntoConstraints(false);
    panel->addSubview(row);
    C::activate({row->leadingAnchor().constraintEqualTo(panel->leadingAnchor(), 16),
                 row->trailingAnchor().constraintEqualTo(panel->trailingAnchor(), -16),
                 C::make(row, C::Attribute::height, C::Relation::greaterThanOrEqual, nullptr,
                         C::Attribute::notAnAttribute, 1, kRowHeight),
                 above ? row->topAnchor().constraintEqualTo(above->bottomAnchor())
                       : row->topAnchor().constraintEqualTo(panel->topAnchor())});
    above = std::move(row);
  };
  for (const UIActivityItem& item : items_) {
    auto label = std::make_shared<ui::UILabel>();
    label->setNumberOfLines(0);
    if (const auto* file = std::get_if<fs::path>(&item)) {
      label->setText(file->filename().string());
    } else if (const auto* text = std::get_if<std::string>(&item)) {
      label->setText(*text);
    } else if (const auto& source = std::get<std::shared_ptr<UIActivityItemSource>>(item)) {
      label->setText(source->activityViewControllerPlaceholderItem(*this));
    }
    addRow(std::move(label));
  }
  auto addButton = [&](const char* title, std::function<void()> choice) {
    auto button = std::make_shared<ui::UIButton>(ui::UIButton::ButtonType::system);
    button->setTitle(title);
    button->addTarget(
        weak_from_this(), [choice = std::move(choice)](ui::UIControl&) { choice(); },
        ui::UIControl::touchUpInside);
    addRow(std::move(button));
  };
  // Only non-excluded targets get a button; Cancel is always added last, so above is never null
  // when the panel's bottom is pinned.
  for (const auto& [type, title] : kOwnTargets) {
    if (offers(type)) addButton(title, [this, type = type] { perform(type); });
  }
  addButton("Cancel", [this] { cancel(); });

  C::activate({panel->leadingAnchor().constraintEqualTo(backdrop->leadingAnchor()),
               panel->trailingAnchor().constraintEqualTo(backdrop->trailingAnchor()),
               panel->bottomAnchor().constraintEqualTo(backdrop->bottomAnchor()),
               panel->topAnchor().constraintGreaterThanOrEqualTo(backdrop->topAnchor(), safe.top),
               above->bottomAnchor().constraintEqualTo(panel->bottomAnchor(), -safe.bottom)});
  setView(std::move(backdrop));
}

fs::path UIActivityViewController::exportsFolder() { return AppHome::shared().root() / "Exports"; }

bool UIActivityViewController::offers(std::string_view activityType) const {
  return std::find(excluded_.begin(), excluded_.end(), activityType) == excluded_.end();
}

bool UIActivityViewController::perform(std::string_view activityType) {
  // An empty type, an excluded one, or any call after the sheet has finished is refused with
  // false.
  if (finished_ || activityType.empty() || !offers(activityType)) return false;
  const UIActivityType type(activityType);
  // The sheet finishes even when the export fails; the error goes to the completion and the
  // activity counts as not completed.
  finish(type, exportItems(type));
  return true;
}

void UIActivityViewController::cancel() {
  if (!finished_) finish(std::nullopt, {});
}

std::error_code UIActivityViewController::exportItems(const UIActivityType& activityType) {
  const fs::path folder = exportsFolder();
  if (const std::error_code ec = makePrivateFolder(folder)) return ec;
  std::string texts;
  std::string subject;
  // taken advances only on file items, matching the one entry per file item held in files_.
  auto taken = files_.begin();
  for (const UIActivityItem& item : items_) {
    if (const auto* file = std::get_if<fs::path>(&item)) {
      const TakenFile& content = *taken++;
      // The first unreadable or unwritable file stops the export, leaving files already written in
      // place and skipping Message.txt and Subject.txt.
      if (content.error) return content.error;
      if (const std::error_code ec = exportFile(file->filename(), content.content, folder)) {
        return ec;
      }
    } else if (const auto* text = std::get_if<std::string>(&item)) {
      // Texts are joined by newlines in item order: items "a" and "b" followed by a source
      // answering "c" give "a\nb\nc".
      appendText(texts, *text);
    } else if (const auto& source = std::get<std::shared_ptr<UIActivityItemSource>>(item)) {
      if (const auto answer =
              source->activityViewControllerItemForActivityType(*this, activityType)) {
        appendText(texts, *answer);
      }
      // Once a source has given a non-empty subject, later sources are not asked for one.
      if (subject.empty()) {
        subject = source->activityViewControllerSubjectForActivityType(*this, activityType);
      }
    }
  }
  if (!texts.empty()) {
    if (const std::error_code ec = writeFileAtomically(folder / "Message.txt", texts)) return ec;
  }
  if (!subject.empty()) {
    if (const std::error_code ec = writeFileAtomically(folder / "Subject.txt", subject)) return ec;
  }
  return {};
}

void UIActivityViewController::finish(std::optional<UIActivityType> activityType,
                                      std::error_code error) {
  // Set before dismissing, so a perform or cancel arriving meanwhile is refused.
  finished_ = true;
  // Completed only for a chosen activity with no export error: cancel gives false, and perform
  // with a failed export gives false along with that error.
  const bool completed = activityType.has_value() && !error;
  dismiss(true, [completion = std::move(completion_), activityType = std::move(activityType),
                 completed, error] {
    if (completion) completion(activityType, completed, {}, error);
  });
}

}  // namespace platform::share
