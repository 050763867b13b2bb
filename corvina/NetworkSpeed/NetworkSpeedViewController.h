#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIViewController.h"

namespace platform::ui {
class UIButton;
}

namespace corvina {

// The speed-test screen as far as its host needs it now: its title from the host's texts, the
// send-report button and the way back. The measurements come with the speed test.
class NetworkSpeedViewController : public platform::ui::UIViewController {
 public:
  std::string_view className() const override { return "Corvina.NetworkSpeedViewController"; }

  std::shared_ptr<platform::ui::UIButton> sendReportButton;

  void viewDidLoad() override;
  // The send-report button: the host's sendReportEmail.
  void sendReport();
  // Leaving: the host's didSelectBack, then the screen pops (or dismisses) itself.
  void goBack();

  // A host text by key, the key itself when the host gave none.
  static std::string text(const std::string& key);
};

}  // namespace corvina
