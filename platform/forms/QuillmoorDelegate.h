#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/json/JsonFwd.h"

namespace platform::ui {
class UIViewController;
}

namespace platform::forms {

struct FormsAnalyticsRequest;

// How the forms engine calls back into its host app, in protocol order. The engine calls the
// screen, menu, orientation and unit requirements on the main queue.
class QuillmoorDelegate {
 public:
  // Called exactly once per request: a token and no error, or "" and an error.
  using TokenCompletion =
      std::function<void(const std::string& token, const std::optional<Error>& error)>;
  using Screen = std::shared_ptr<ui::UIViewController>;

  virtual ~QuillmoorDelegate() = default;

  // 1. The user left the forms; `from` is the engine's screen.
  virtual void didExitForms(const Screen& from) = 0;
  // 2.
  virtual void toggleMenu() = 0;
  // 3.
  virtual void resendEmail(const Screen& from, const std::string& transactionId,
                           const std::string& rentalContractNo, const std::string& idmSession) = 0;
  // 4. A fresh bearer token for the engine's own calls.
  virtual void generateToken(TokenCompletion completion) = 0;
  // 5. The unit the forms worked on changed on the server.
  virtual void updateUnitConfigInfo() = 0;
  // 6.
  virtual void setOrientationLocked(bool locked) = 0;
  // 7. A device orientation value.
  virtual void setDeviceOrientation(int orientation) = 0;
  // 8. - 10. The host's diagnostics and user-journey logs.
  virtual void logSystemDiagnosis(const std::string& screen, const std::string& desc,
                                  const std::string& line, const std::string& function) = 0;
  virtual void logErrorDiagnosis(const std::string& screen, const std::string& desc,
                                 const std::string& line, const std::string& function) = 0;
  virtual void logUserEvent(const std::string& text) = 0;
  // 11. - 13. Notices about the engine's own state.
  virtual void formsDidLoad(const json::Value& details) = 0;
  virtual void hostVersionRequested() = 0;
  virtual void formsDidUnload(const json::Value& details) = 0;
  // 14. - 16. Usage analytics.
  virtual void logScreenView(const std::string& screen) = 0;
  virtual void logEvent(const std::string& name, const std::string& screen) = 0;
  virtual void tokenRenewed() = 0;
  // 17. - 50. The engine's own analytics, one kind per request (FormsAnalyticsRequest.h).
  virtual void logFormsAnalytics(const FormsAnalyticsRequest& request) = 0;
};

}  // namespace platform::forms
