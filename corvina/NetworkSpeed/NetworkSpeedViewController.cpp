#include "corvina/NetworkSpeed/NetworkSpeedViewController.h"

#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/NetworkSpeed/CorvinaNavigationController.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"

namespace corvina {

namespace ui = platform::ui;

std::string NetworkSpeedViewController::text(const std::string& key) {
  const auto& texts = CorvinaConfiguration::sharedInstance().localizationDetails;
  const auto found = texts.find(key);
  return found == texts.end() ? key : found->second;
}

void NetworkSpeedViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  const auto title = text("TestNetworkSpeedNavTitle");
  setTitle(title);
  navigationItem().setTitle(title);
  std::weak_ptr<NetworkSpeedViewController> weak =
      std::static_pointer_cast<NetworkSpeedViewController>(sharedController());
  navigationItem().setLeftBarButtonItem(std::make_shared<ui::UIBarButtonItem>(
      "Back", ui::UIBarButtonItem::Style::plain, weak, [weak](ui::UIBarButtonItem&) {
        if (auto self = weak.lock()) self->goBack();
      }));
  const auto bounds = view()->bounds();
  auto status = std::make_shared<ui::UILabel>(
      ui::CGRect{{16, bounds.size.height / 2 - 60}, {bounds.size.width - 32, 44}});
  status->setText(text("ReadyToCollectDiagnosticInformation"));
  status->setTextAlignment(ui::NSTextAlignment::center);
  view()->addSubview(status);
  sendReportButton = std::make_shared<ui::UIButton>(
      ui::CGRect{{16, bounds.size.height - 120}, {bounds.size.width - 32, 48}});
  sendReportButton->setTitle(text("SendReportToBrantwell"));
  sendReportButton->addTarget(
      weak,
      [weak](ui::UIControl&) {
        if (auto self = weak.lock()) self->sendReport();
      },
      ui::UIControl::touchUpInside);
  view()->addSubview(sendReportButton);
}

void NetworkSpeedViewController::sendReport() {
  if (auto host = CorvinaManager::sharedInstance().userLogDelegate()) host->sendReportEmail();
}

void NetworkSpeedViewController::goBack() {
  if (auto host = CorvinaManager::sharedInstance().userLogDelegate()) host->didSelectBack();
  if (CorvinaConfiguration::sharedInstance().dismissViewController) {
    dismiss(true);
  } else if (auto navigation = navigationController()) {
    navigation->popViewController(true);
  }
}

void CorvinaManager::getRootViewController(const RootViewControllerCompletion& completion) {
  auto screen = std::make_shared<NetworkSpeedViewController>();
  auto navigation = std::make_shared<CorvinaNavigationController>(screen);
  navigation->setNavigationBarHidden(false);
  navigation->setModalPresentationStyle(
      ui::UIViewController::ModalPresentationStyle::overFullScreen);
  if (completion) completion(navigation, screen, std::nullopt);
}

}  // namespace corvina
