#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/ui/UIViewController.h"

namespace platform::share {

// A share target, named by its reverse-DNS identifier.
using UIActivityType = std::string;

// The platform's own share targets.
namespace activity {
inline constexpr std::string_view airDrop = "com.apple.UIKit.activity.AirDrop";
inline constexpr std::string_view print = "com.apple.UIKit.activity.Print";
inline constexpr std::string_view assignToContact = "com.apple.UIKit.activity.AssignToContact";
inline constexpr std::string_view saveToCameraRoll = "com.apple.UIKit.activity.SaveToCameraRoll";
inline constexpr std::string_view addToReadingList = "com.apple.UIKit.activity.AddToReadingList";
inline constexpr std::string_view postToVimeo = "com.apple.UIKit.activity.PostToVimeo";
inline constexpr std::string_view postToFacebook = "com.apple.UIKit.activity.PostToFacebook";
inline constexpr std::string_view postToTwitter = "com.apple.UIKit.activity.PostToTwitter";
inline constexpr std::string_view postToWeibo = "com.apple.UIKit.activity.PostToWeibo";
inline constexpr std::string_view message = "com.apple.UIKit.activity.Message";
inline constexpr std::string_view copyToPasteboard = "com.apple.UIKit.activity.CopyToPasteboard";
inline constexpr std::string_view postToFlickr = "com.apple.UIKit.activity.PostToFlickr";
inline constexpr std::string_view postToTencentWeibo = "com.apple.UIKit.activity.TencentWeibo";
inline constexpr std::string_view openInIBooks = "com.apple.UIKit.activity.OpenInIBooks";
inline constexpr std::string_view markupAsPDF = "com.apple.UIKit.activity.MarkupAsPDF";
inline constexpr std::string_view mail = "com.apple.UIKit.activity.Mail";
inline constexpr std::string_view saveToFiles = "com.apple.DocumentManagerUICore.SaveToFiles";
}  // namespace activity

class UIActivityViewController;

// An item whose text the sheet asks for when the user has chosen a target.
class UIActivityItemSource {
 public:
  virtual ~UIActivityItemSource() = default;
  virtual std::string activityViewControllerPlaceholderItem(
      UIActivityViewController& controller) = 0;
  // The item for the chosen target (absent when the question comes without one); nothing to
  // leave it out.
  virtual std::optional<std::string> activityViewControllerItemForActivityType(
      UIActivityViewController& controller, const std::optional<UIActivityType>& activityType) = 0;
  virtual std::string activityViewControllerSubjectForActivityType(
      UIActivityViewController& /*controller*/,
      const std::optional<UIActivityType>& /*activityType*/) {
    return {};
  }
};

// A file to share, a text, or a source that answers with the text for each target.
using UIActivityItem =
    std::variant<std::filesystem::path, std::string, std::shared_ptr<UIActivityItemSource>>;

// The share sheet. Whatever target the user picks, the items are exported into the "Exports"
// folder of the app home: files under their own names (replacing older copies) with what they
// held when the sheet was made, so a file removed or replaced since still goes whole, the texts
// into "Message.txt" and a non-empty subject into "Subject.txt". Its screen lists the items with a
// button for each of the platform's own targets it offers ("Mail", "Save to Files") and
// "Cancel"; other apps' targets are reached through perform(). It is shown as a popover (on a
// pad, where it needs an anchor). Main queue only.
class UIActivityViewController : public ui::UIViewController {
 public:
  // Called once, on the main queue when the sheet has been dismissed: the chosen target (none
  // when cancelled), whether it completed, returned items (none here) and the error of a failed
  // export.
  using CompletionWithItemsHandler =
      std::function<void(std::optional<UIActivityType> activityType, bool completed,
                         std::vector<UIActivityItem> returnedItems, std::error_code activityError)>;

  explicit UIActivityViewController(std::vector<UIActivityItem> activityItems);

  std::string_view className() const override { return "UIActivityViewController"; }
  void loadView() override;

  const std::vector<UIActivityItem>& activityItems() const { return items_; }
  void setExcludedActivityTypes(std::vector<UIActivityType> types) { excluded_ = std::move(types); }
  const std::vector<UIActivityType>& excludedActivityTypes() const { return excluded_; }
  void setCompletionWithItemsHandler(CompletionWithItemsHandler handler) {
    completion_ = std::move(handler);
  }
  bool offers(std::string_view activityType) const;

  // The user picks a target: the items are exported and the sheet closes. False (and nothing
  // happens) when the sheet doesn't offer it or is already closed.
  bool perform(std::string_view activityType);
  // The user closes the sheet without choosing.
  void cancel();
  bool isFinished() const { return finished_; }

  static std::filesystem::path exportsFolder();

 private:
  std::error_code exportItems(const UIActivityType& activityType);
  void finish(std::optional<UIActivityType> activityType, std::error_code error);

  // A file item's content as the sheet was made, or why it couldn't be read.
  struct TakenFile {
    std::string content;
    std::error_code error;
  };

  std::vector<UIActivityItem> items_;
  std::vector<TakenFile> files_;  // one for each file item, in order
  std::vector<UIActivityType> excluded_;
  CompletionWithItemsHandler completion_;
  bool finished_ = false;
};

}  // namespace platform::share
