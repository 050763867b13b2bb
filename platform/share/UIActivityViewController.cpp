#include "platform/share/UIActivityViewController.h"

#include <algorithm>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"

namespace fs = std::filesystem;

namespace platform::share {
namespace {

std::error_code exportFile(const fs::path& source, const fs::path& folder) {
  const fs::path name = source.filename();
  if (name.empty() || name == "." || name == "..") {
    return std::make_error_code(std::errc::invalid_argument);
  }
  std::error_code ec;
  fs::copy_file(source, folder / name, fs::copy_options::overwrite_existing, ec);
  return ec;
}

void appendText(std::string& texts, const std::string& text) {
  if (!texts.empty()) texts += "\n";
  texts += text;
}

}  // namespace

UIActivityViewController::UIActivityViewController(std::vector<UIActivityItem> activityItems)
    : items_(std::move(activityItems)) {}

fs::path UIActivityViewController::exportsFolder() { return AppHome::shared().root() / "Exports"; }

bool UIActivityViewController::offers(std::string_view activityType) const {
  return std::find(excluded_.begin(), excluded_.end(), activityType) == excluded_.end();
}

bool UIActivityViewController::perform(std::string_view activityType) {
  if (finished_ || activityType.empty() || !offers(activityType)) return false;
  const UIActivityType type(activityType);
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
  for (const UIActivityItem& item : items_) {
    if (const auto* file = std::get_if<fs::path>(&item)) {
      if (const std::error_code ec = exportFile(*file, folder)) return ec;
    } else if (const auto* text = std::get_if<std::string>(&item)) {
      appendText(texts, *text);
    } else if (const auto& source = std::get<std::shared_ptr<UIActivityItemSource>>(item)) {
      if (const auto answer =
              source->activityViewControllerItemForActivityType(*this, activityType)) {
        appendText(texts, *answer);
      }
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
  finished_ = true;
  const std::shared_ptr<ModalScreen> keepAlive = weak_from_this().lock();
  dismiss(true);
  if (completion_) {
    const bool completed = activityType.has_value() && !error;
    completion_(std::move(activityType), completed, {}, error);
  }
}

}  // namespace platform::share
