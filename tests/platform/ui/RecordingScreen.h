#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIViewController.h"

namespace platform::ui {

// A screen that writes its life-cycle calls into a shared log as "<name>.<call>".
class RecordingScreen : public UIViewController {
 public:
  RecordingScreen(std::string name, std::shared_ptr<std::vector<std::string>> log)
      : name_(std::move(name)), log_(std::move(log)) {}

  std::string_view className() const override { return "Tallowmere.RecordingScreen"; }
  void viewDidLoad() override { note("load"); }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }
  void didReceiveMemoryWarning() override { note("memoryWarning"); }
  // A null parent means the screen is leaving its container, so it logs willLeave instead of
  // willMove; didMove follows the same rule with didLeave.
  void willMove(UIViewController* parent) override { note(parent ? "willMove" : "willLeave"); }
  void didMove(UIViewController* parent) override { note(parent ? "didMove" : "didLeave"); }

 private:
  void note(const std::string& call) { log_->push_back(name_ + "." + call); }

  std::string name_;
  std::shared_ptr<std::vector<std::string>> log_;
};

}  // namespace platform::ui
