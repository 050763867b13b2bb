#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "corvina/Utility/NetMonitor.h"
#include "platform/json/JsonFwd.h"
#include "platform/ndt7/NDT7Test.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {
class NibBuilder;
class UIBarButtonItem;
class UIButton;
class UIImageView;
class UILabel;
class UIStackView;
class UIView;
}  // namespace platform::ui

namespace corvina {

// The network speed test: it runs an ndt7 download and upload test as soon as it loads, shows the
// two speeds, writes them with the test's context to "NetworkLog", checks the host's server API
// and then offers the host's report or another test. Main queue.
class NetworkSpeedViewController : public platform::ui::UIViewController,
                                   public NetworkChange,
                                   public platform::ndt7::NDT7TestInteraction {
 public:
  // The class's own name, also its scene identifier.
  static constexpr const char* name = "NetworkSpeedViewController";
  // The scene of the storyboard "Storyboard"; a plain view controller when it is of another class.
  static std::shared_ptr<platform::ui::UIViewController> get();
  // The scene of the framework's storyboard.
  static void registerScene();

  ~NetworkSpeedViewController() override;
  std::string_view className() const override { return "Corvina.NetworkSpeedViewController"; }

  // --- Outlets, connected by the scene ---
  std::shared_ptr<platform::ui::UIView> viewSpeedTest;  // the results panel
  std::shared_ptr<platform::ui::UIButton> buttonSendReport;
  std::shared_ptr<platform::ui::UIButton> buttonStartAgain;
  std::shared_ptr<platform::ui::UILabel> labelDownloadSpeedTitle;
  std::shared_ptr<platform::ui::UILabel> labelDownloadSpeed;
  std::shared_ptr<platform::ui::UILabel> labelUploadSpeedTitle;
  std::shared_ptr<platform::ui::UILabel> labelUploadSpeed;
  std::shared_ptr<platform::ui::UILabel> testCompletedLabel;
  std::shared_ptr<platform::ui::UILabel> reportGeneratedLabel;
  std::shared_ptr<platform::ui::UILabel> additionalDiagnosticsLabel;
  std::shared_ptr<platform::ui::UIStackView> downloadAndUploadMbpsStackView;
  std::shared_ptr<platform::ui::UIView> viewGatheringDiagnosticInfo;  // the gathering panel
  std::shared_ptr<platform::ui::UILabel> labelGatheringDiagnostic;
  std::shared_ptr<platform::ui::UIImageView> imageViewLoader;
  std::shared_ptr<platform::ui::UIButton> buttonSendReportWithFailure;  // never shown
  std::shared_ptr<platform::ui::UIButton> buttonCancelTest;
  std::shared_ptr<platform::ui::UIBarButtonItem> buttonBack;
  // Gives a button its pill shape (from its height now) and a one-point border, then connects it.
  static void connect(std::shared_ptr<platform::ui::UIButton>& outlet,
                      std::shared_ptr<platform::ui::UIButton> button);

  // --- State ---
  std::shared_ptr<platform::ndt7::NDT7Test> ndt7Client;  // the current run's client
  std::optional<double> downloadSpeed;                   // Mbps
  std::optional<double> uploadSpeed;
  NetMonitor& netConnection = NetMonitor::shared();
  bool isNetworkTestInProgress = false;
  // The first cellular provider's name, if any.
  std::optional<std::string> carrierName() const;
  std::string deviceLocation() const;
  std::string serverAddress() const;
  std::string serverName() const;

  std::shared_ptr<NetworkSpeedViewController> sharedScreen();
  std::weak_ptr<NetworkSpeedViewController> weakScreen();

  // --- Life cycle ---
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void removeObserver();
  void appMovedToBackground();
  void appCameToForeground();
  void removeAnimations();
  void networkNotReachable() override;
  void noNetworkActionForTestConnection();
  void setLabels();
  void setButtons();
  void setDynamicFont();
  void showHideGatheringInfoView(bool isHidden = false);
  void showHideSpeedTestResultsView(bool isHidden = false);
  void goBack();

  // --- The run ---
  void startTest();
  void cancelTest(bool isBackAction = true);
  void resetStats();
  void cancelTestAction();
  void restartTest();
  void test(platform::ndt7::NDT7TestKind kind, bool running) override;
  void measurement(platform::ndt7::NDT7MeasurementOrigin origin, platform::ndt7::NDT7TestKind kind,
                   const platform::ndt7::NDT7Measurement& measurement) override;
  void error(platform::ndt7::NDT7TestKind kind, const platform::Error& error) override;

  // --- Results and the server check ---
  // Seconds from lhs to rhs, both "yyyy-MMM-dd HH:mm:ss ZZZ" texts; a text that doesn't read
  // counts as now.
  double getDateDiff(const std::string& lhs, const std::string& rhs) const;
  void sendReportAction();

 private:
  // What the screen knows of one run.
  struct Run {
    bool cancelledHere = false;  // by the screen: cancel, back, a new run or the network's loss
  };
  struct RunTexts;

  void cancelClient();
  void runCompleted(const std::optional<platform::Error>& error, const Run& run);
  void showFailure();
  void failedRun();
  static void subtestStopped(const std::weak_ptr<NetworkSpeedViewController>& weak);
  static void locationAnswered(bool enabled, const RunTexts& texts,
                               const std::weak_ptr<NetworkSpeedViewController>& weak);
  static void writeSpeedTestEntry(const RunTexts& texts, const std::string& lineNumber,
                                  const std::weak_ptr<NetworkSpeedViewController>& weak);
  void testServerNetwork();
  void processTestConnectionResponse(const platform::json::Value& result, bool setHeader);
  void serverCheckAnswered(const platform::json::Value& json, std::int64_t status,
                           const std::string& startTime);
  void closeServerCheck();
  void setDeviceLocation(std::string location);

  std::shared_ptr<Run> run_;
  // Written on the main queue, read where the location and address answers arrive.
  mutable std::mutex textsMutex_;
  std::string deviceLocation_;
  std::string serverAddress_;
  std::string serverName_;
};

}  // namespace corvina
