/*
 * Forwards each interactor request to the screen with its arguments unchanged. Each method locks
 * the weak output first, so a screen that has been released receives nothing and the presenter
 * never keeps it alive.
 */
#include "app/search/SearchViewPresenter.h"

namespace tallowmere {

void SearchViewPresenter::showLoader() {
  // lock() gives an empty pointer once the screen's last shared owner is gone; the same check
  // guards every method in this file.
  if (auto view = output.lock()) view->showLoader();
}
void SearchViewPresenter::hideLoader() {
  if (auto view = output.lock()) view->hideLoader();
}
void SearchViewPresenter::showBarcodeNoMatch(const std::string& barcode) {
  if (auto view = output.lock()) view->showBarcodeNoMatch(barcode);
}
void SearchViewPresenter::showSerialNumberNoMatch(const std::string& serialNumber) {
  if (auto view = output.lock()) view->showSerialNumberNoMatch(serialNumber);
}
void SearchViewPresenter::showFailurePopup(const std::string& title, const std::string& message) {
  if (auto view = output.lock()) view->showFailurePopup(title, message);
}
void SearchViewPresenter::showUnitConfiguration(const std::string& companyId,
                                                const std::string& unitNo,
                                                const std::string& serialNo) {
  if (auto view = output.lock()) view->showUnitConfiguration(companyId, unitNo, serialNo);
}
void SearchViewPresenter::showEquipmentsByCustomer(const std::string& companyId,
                                                   const std::string& customerNo) {
  if (auto view = output.lock()) view->showEquipmentsByCustomer(companyId, customerNo);
}

}  // namespace tallowmere
