#pragma once

#include <atomic>
#include <memory>

#include "platform/forms/FormsAnalyticsRequest.h"
#include "platform/ui/UINavigationController.h"

namespace platform::forms {

class QuillmoorDelegate;

// The forms engine's screens, as the engine hands them to the app after a start. The app makes
// itself the engine's delegate here; the engine's screens call back through it.
class QuillmoorNavigationController : public ui::UINavigationController {
 public:
  using ui::UINavigationController::UINavigationController;
  std::string_view className() const override { return "Quillmoor.NavigationController"; }

  // Not owned: the delegate must outlive the engine's screens (the app's manager does).
  QuillmoorDelegate* quillmoorDelegate() const { return quillmoorDelegate_; }
  void setQuillmoorDelegate(QuillmoorDelegate* delegate) { quillmoorDelegate_ = delegate; }

  // Hands a well-formed analytics request to the delegate; false (and nothing sent) otherwise.
  bool reportAnalytics(const FormsAnalyticsRequest& request) const;

  void loadView() override;
  void viewDidLayoutSubviews() override;

 private:
  // The engine's screens fill the whole screen: the host sets their view clear, so the strip
  // above the bar gets its own backdrop, as the engine's full-screen screens have.
  std::shared_ptr<ui::UIView> statusBackdrop_;
  std::atomic<QuillmoorDelegate*> quillmoorDelegate_ = nullptr;
};

}  // namespace platform::forms
