#include "platform/forms/QuillmoorNavigationController.h"

#include "platform/forms/QuillmoorDelegate.h"

namespace platform::forms {

bool QuillmoorNavigationController::reportAnalytics(const FormsAnalyticsRequest& request) const {
  auto* delegate = quillmoorDelegate();
  if (delegate == nullptr || !request.isWellFormed()) return false;
  delegate->logFormsAnalytics(request);
  return true;
}

}  // namespace platform::forms
