/*
 * Builds the screens the search leads to, and wires up the search screen's own parts. Each route
 * hands the shared push helper a factory and a preparing lambda. The helper finds the navigation
 * controller, casts the new screen to the expected class, shows the bar, lets the lambda fill the
 * screen, then pushes it animated. SearchViewConfigurator links the router, interactor and
 * presenter to the view controller, and the presenter holds the screen weakly.
 */
#include "app/search/SearchViewRouter.h"

#include "app/equipment/AddEquipmentViewController.h"
#include "app/equipment/EquipmentsByCustomerViewController.h"
#include "app/equipment/EquipmentsByCustomerViewInteractor.h"
#include "app/equipment/UnitConfigurationViewController.h"
#include "app/equipment/UnitConfigurationViewInteractor.h"
#include "app/search/ProductForSerialNumberViewController.h"
#include "app/search/SearchViewPresenter.h"
#include "platform/ui/UINavigationController.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;

// The new screen as a T from its factory, prepared and pushed.
template <class T, class Factory, class Prepare>
void push(ui::UIViewController& from, Factory factory, Prepare prepare) {
  auto navigation = from.navigationController();
  // A screen outside a navigation stack gets no route, and its factory is never called.
  if (!navigation) return;
  // dynamic_pointer_cast gives null when the factory returns a different class, so a mismatched
  // factory is skipped without a push.
  auto screen = std::dynamic_pointer_cast<T>(factory());
  if (!screen) return;
  navigation->setNavigationBarHidden(false);
  // The lambda runs before pushViewController, so the new screen's data is set before the push.
  prepare(*screen);
  navigation->pushViewController(screen, true);
}

}  // namespace

void SearchViewRouter::showUnitConfiguration(Source& from, const std::string& companyId,
                                             const std::string& unitNo,
                                             const std::string& serialNo) {
  // The lambda captures the arguments by reference, which holds only because push calls it
  // synchronously before returning.
  push<UnitConfigurationViewController>(from, UnitConfigurationViewController::instantiate,
                                        [&](UnitConfigurationViewController& screen) {
                                          // screen.output is used without a null check, so the
                                          // factory must already have wired the new screen's
                                          // interactor.
                                          screen.output->loadEquipmentByUnit(
                                              companyId, unitNo, serialNo,
                                              SearchCriteriaOptions::unitNo, true);
                                        });
}

void SearchViewRouter::showEquipmentsByCustomer(Source& from, const std::string& companyId,
                                                const std::string& customerNo) {
  push<EquipmentsByCustomerViewController>(from, EquipmentsByCustomerViewController::instantiate,
                                           [&](EquipmentsByCustomerViewController& screen) {
                                             screen.output->companyId = companyId;
                                             screen.output->customerNo = customerNo;
                                           });
}

void SearchViewRouter::showAddEquipment(Source& from, const std::string& serialNumber) {
  // shared_from_this requires from to be owned by a shared_ptr already. The pointer is kept weak
  // so the callback below does not keep the search screen alive.
  std::weak_ptr<SearchViewController> search =
      std::dynamic_pointer_cast<SearchViewController>(from.shared_from_this());
  push<AddEquipmentViewController>(from, AddEquipmentViewController::instantiate,
                                   [&](AddEquipmentViewController& screen) {
                                     screen.newSerialNumber = serialNumber;
                                     // When equipment is added, the search screen gets
                                     // lookUpOnReturn set, if it still exists.
                                     screen.onEquipmentAdded = [search] {
                                       if (const auto shown = search.lock()) {
                                         shown->lookUpOnReturn = true;
                                       }
                                     };
                                   });
}

void SearchViewRouter::showProductPicker(Source& from, const std::string& serialNumber,
                                         SearchCriteriaOptions searchCriteriaOption) {
  push<ProductForSerialNumberViewController>(from,
                                             ProductForSerialNumberViewController::instantiate,
                                             [&](ProductForSerialNumberViewController& screen) {
                                               screen.serialNumber = serialNumber;
                                               screen.searchCriteriaOption = searchCriteriaOption;
                                             });
}

SearchViewConfigurator& SearchViewConfigurator::shared() {
  // A function-local static, initialised once on the first call.
  static SearchViewConfigurator configurator;
  return configurator;
}

void SearchViewConfigurator::configure(SearchViewController& viewController) {
  viewController.router = std::make_shared<SearchViewRouter>();
  auto presenter = std::make_shared<SearchViewPresenter>();
  // The temporary shared_ptr is dropped at the end of the statement, so only the view controller's
  // existing owners keep it alive.
  presenter->output = std::shared_ptr<SearchViewPresenterOutput>(
      std::static_pointer_cast<SearchViewController>(viewController.shared_from_this()));
  auto interactor = std::make_shared<SearchViewInteractor>();
  // The chain runs from the view controller to the interactor to the presenter, and leads back to
  // the view controller only through the presenter's weak pointer.
  interactor->output = presenter;
  viewController.output = interactor;
}

}  // namespace tallowmere
