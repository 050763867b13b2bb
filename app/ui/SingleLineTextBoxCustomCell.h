#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/equipment/AddEquipmentControlModel.h"
#include "app/model/AutoLookupDetails.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"

namespace platform::ui {
class DropDown;
class NSLayoutConstraint;
class UIActivityIndicatorView;
class UINib;
}  // namespace platform::ui

namespace tallowmere {

class CustomTextField;

// The free-text row of the add-equipment form. On the customer and model rows typing asks the
// owner for suggestions once the text has rested 1.0 s, and shows them in a list under the field
// while they answer the field's text; on the serial and customer unit rows it limits the length.
class SingleLineTextBoxCustomCell : public platform::ui::UITableViewCell,
                                    public platform::ui::UITextFieldDelegate {
 public:
  static constexpr const char* identifier = "SingleLineTextBoxCustomCell";
  // The cell's interface file, registered under its name on first use.
  static std::shared_ptr<platform::ui::UINib> nib();

  SingleLineTextBoxCustomCell();
  std::string_view className() const override { return "SingleLineTextBoxCustomCell"; }

  Outlet<CustomTextField> textFieldData;
  Outlet<platform::ui::UIActivityIndicatorView> customActivityIndicator;
  std::weak_ptr<platform::ui::NSLayoutConstraint> textFieldDataBottomLayoutConstraint;

  std::function<void()> textFieldFinishedEditing = [] {};
  std::function<void()> textFieldCharactersEntered = [] {};
  std::function<void(const DropDownModel&, const AutoModelNoDetails::ModelInfo&)> listItemSelected =
      [](const DropDownModel&, const AutoModelNoDetails::ModelInfo&) {};
  std::function<void(const std::string&)> getCustName = [](const std::string&) {};
  std::function<void(const std::string&)> getModelNo = [](const std::string&) {};
  std::function<void()> resetLabels = [] {};

  int autoCharLimit = 1;
  // The field's text, trimmed, as of the last change: the only text whose suggestions show.
  std::string searchText;
  std::shared_ptr<platform::ui::DropDown> dropDown;
  std::vector<DropDownModel> dropDownDataSource;
  std::vector<AutoModelNoDetails::ModelInfo> models;
  std::shared_ptr<AddEquipmentControlModel> addEquipmentControlModel;

  void awakeFromNib() override;
  // Fills the field from the row, then reads the look-up threshold.
  void configure();
  // "AutoCharLimit" from the stored configuration, when it is a whole number.
  void readAutoCharLimit();

  // From any queue; each takes effect on a later turn of the main queue, in the order called.
  void setupDropDown();
  void showDropDown();
  void hideDropDown();
  void startLoading();
  void stopLoading();

  // The user picked suggestion `index` from the list.
  void selectItem(int index);
  // Whether suggestions looked up for `text` answer what the field holds now.
  bool answersFieldText(const std::string& text) const;

  bool textFieldShouldBeginEditing(platform::ui::UITextField& textField) override;
  bool textFieldShouldChangeCharacters(platform::ui::UITextField& textField,
                                       platform::ui::NSRange range,
                                       const std::string& replacement) override;
  void textFieldDidEndEditing(platform::ui::UITextField& textField) override;
  bool textFieldShouldClear(platform::ui::UITextField& textField) override;
  bool textFieldShouldReturn(platform::ui::UITextField& textField) override;

 private:
  std::weak_ptr<SingleLineTextBoxCustomCell> weakSelf() const;
  // Runs `work` with the cell on the main queue, unless the cell has gone by then.
  void onMain(std::function<void(SingleLineTextBoxCustomCell&)> work) const;
  void restoreBorder();
  std::optional<SingleLineTextBoxType> rowType() const;
  // The field was emptied or fell below the limit: no list and no spinner.
  void dropSuggestions();

  // Bumped by every change and clear: a look-up waiting for an earlier text stays unsent.
  unsigned changes_ = 0;
};

}  // namespace tallowmere
