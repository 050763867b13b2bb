#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "platform/ndt7/NDT7Test.h"

namespace platform::ui {
class CircularProgressView;
class NSLayoutConstraint;
class NibBuilder;
class UIButton;
class UILabel;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

// The app's own network speed screen, opened from the help screen: a round GO button with a
// radar pulse behind it, then an ndt7 download and upload test whose speed fills a ring while it
// runs. It shows the test server, the device's location and carrier and both speeds, and writes
// each test that measured an upload speed to the error log. Main queue.
class NetworkSpeedViewController : public MainViewController,
                                   public platform::ndt7::NDT7TestInteraction {
 public:
  // The scene "NetworkSpeedViewController" of storyboard "Menu"; a plain controller when the
  // storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, NetworkSpeedViewController& screen);
  std::string_view className() const override { return "Tallowmere.NetworkSpeedViewController"; }

  // --- Outlets, connected by the scene ---
  Outlet<platform::ui::CircularProgressView> slider;
  Outlet<platform::ui::UIView> viewSpeedTest;  // the panel with the results
  Outlet<platform::ui::UIButton> buttonStartAgain;
  Outlet<platform::ui::UIButton> buttonGO;
  Outlet<platform::ui::UILabel> labelServerNameTitle;
  Outlet<platform::ui::UILabel> labelServerName;
  Outlet<platform::ui::UILabel> labelProgress;
  Outlet<platform::ui::UILabel> labelMbps;
  Outlet<platform::ui::UIView> viewServerAddress;
  Outlet<platform::ui::UILabel> lableServerAddress;
  Outlet<platform::ui::UIView> viewLocation;
  Outlet<platform::ui::UILabel> labelLocationTitle;
  Outlet<platform::ui::UILabel> labelLocation;
  Outlet<platform::ui::UIView> viewCarrier;
  Outlet<platform::ui::UILabel> labelCarrierTitle;
  Outlet<platform::ui::UILabel> labelCarrier;
  Outlet<platform::ui::UILabel> labelDownloadSpeedTitle;
  Outlet<platform::ui::UILabel> labelDownloadSpeed;
  Outlet<platform::ui::UILabel> labelUploadSpeedTitle;
  Outlet<platform::ui::UILabel> labelUploadSpeed;
  std::weak_ptr<platform::ui::NSLayoutConstraint> testButtonBottom;
  std::weak_ptr<platform::ui::NSLayoutConstraint> widthSlider;
  std::weak_ptr<platform::ui::NSLayoutConstraint> heightSlider;

  // --- State ---
  std::shared_ptr<platform::ndt7::NDT7Test> speedTest;  // replaced at each start
  std::optional<double> downloadSpeed;                  // Mbps, one decimal
  std::optional<double> uploadSpeed;

  // --- Life cycle ---
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void viewWillDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;

  // --- Actions ---
  void goAction();
  void restartTest();
  void goBack() override;

  // --- The ndt7 client's delegate ---
  void test(platform::ndt7::NDT7TestKind kind, bool running) override;
  void measurement(platform::ndt7::NDT7MeasurementOrigin origin, platform::ndt7::NDT7TestKind kind,
                   const platform::ndt7::NDT7Measurement& measurement) override;
  void error(platform::ndt7::NDT7TestKind kind, const platform::Error& error) override;

  // The error-log entry of a finished test, from the figures and labels shown now.
  std::map<std::string, std::string> speedTestEntry() const;

 private:
  std::shared_ptr<NetworkSpeedViewController> sharedScreen();
  std::weak_ptr<NetworkSpeedViewController> weakScreen();
  void startTest();
  void showDeviceDetails();
  void showResults();
  void setSliderProgress(double progress);
  void showRingFigure(bool shown);
  void stopAnimations();
};

}  // namespace tallowmere
