#pragma once

#include <functional>
#include <string>

#include "app/ui/Outlet.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class UIButton;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

// The "Equipment Added" pop-up, from the interface file "AddEquipmentSuccessAlertView": the new
// unit's numbers, model and type, and a No / Yes question. Its buttons only call their closures.
class AddEquipmentSuccessAlertView : public platform::ui::UIView {
 public:
  explicit AddEquipmentSuccessAlertView(platform::ui::CGRect frame = {});
  std::string_view className() const override { return "AddEquipmentSuccessAlertView"; }

  Outlet<platform::ui::UIView> mainView;
  Outlet<platform::ui::UILabel> labelEquipmentAdded;
  Outlet<platform::ui::UILabel> labelUnitNumberTitle, labelUnitNumber;
  Outlet<platform::ui::UILabel> labelCustomerUnitNumberTitle, labelCustomerUnitNumber;
  Outlet<platform::ui::UILabel> labelSerialNumberTitle, labelSerialNumber;
  Outlet<platform::ui::UILabel> labelModelTitle, labelModel;
  Outlet<platform::ui::UILabel> labelEquipmentTypeTitle, labelEquipmentType;
  Outlet<platform::ui::UILabel> labelConfirmationMessage;
  Outlet<platform::ui::UIButton> buttonNo;
  Outlet<platform::ui::UIButton> buttonYes;

  std::function<void()> noButtonPressed = [] {};
  std::function<void()> yesButtonPressed = [] {};

  // Each non-empty text becomes its value; an empty one leaves "N/A".
  void configure(const std::string& unitNumber, const std::string& customerUnitNumber,
                 const std::string& serialNumber, const std::string& model,
                 const std::string& equipmentType);

  void noButtonTapped();
  void yesButtonTapped();

 private:
  void setButtonTitles();
  // Headline, values, question and answers at 16, titles at 14, screen-scaled.
  void applyFonts();
  // Places the texts at their fonts' sizes: values wrap rather than being cut, and the card
  // grows with the fonts and with the texts.
  void layoutCard();
};

}  // namespace tallowmere
