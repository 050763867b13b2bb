#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/equipment/AddEquipmentControlModel.h"
#include "app/ui/Outlet.h"
#include "platform/ui/DropDownCell.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"

namespace platform::ui {
class UIImageView;
class UINib;
}  // namespace platform::ui

namespace platform::ui {
class UIImage;
}

namespace tallowmere {

class ImageTextField;

// The add-equipment row for one option of a fixed list: a field that takes no typing and opens a
// picker wheel instead of the keyboard. Ending the edit commits the wheel's row.
class DropDownCustomCell : public platform::ui::UITableViewCell,
                           public platform::ui::UITextFieldDelegate,
                           public platform::ui::UIPickerViewDataSource,
                           public platform::ui::UIPickerViewDelegate {
 public:
  static constexpr const char* identifier = "DropDownCustomCell";
  static std::shared_ptr<platform::ui::UINib> nib();

  DropDownCustomCell();
  std::string_view className() const override { return "DropDownCustomCell"; }

  Outlet<ImageTextField> textFieldDropDownData;
  std::shared_ptr<platform::ui::UIPickerView> picker;
  std::optional<std::vector<DropDownModel>> pickerData = std::vector<DropDownModel>{};
  int selectedRow = 0;
  std::string selectedTitle;
  std::function<void(const DropDownModel&)> dropDownItemSelected = [](const DropDownModel&) {};
  std::shared_ptr<AddEquipmentControlModel> addEquipmentControlModel;

  void awakeFromNib() override;
  // A new picker over the row's options, with the stored choice on the wheel.
  void configure();

  int numberOfComponents(platform::ui::UIPickerView& pickerView) override;
  int numberOfRowsInComponent(platform::ui::UIPickerView& pickerView, int component) override;
  std::optional<std::string> titleForRow(platform::ui::UIPickerView& pickerView, int row,
                                         int component) override;
  void didSelectRow(platform::ui::UIPickerView& pickerView, int row, int component) override;

  bool textFieldShouldBeginEditing(platform::ui::UITextField& textField) override;
  bool textFieldShouldChangeCharacters(platform::ui::UITextField& textField,
                                       platform::ui::NSRange range,
                                       const std::string& replacement) override;
  void textFieldDidEndEditing(platform::ui::UITextField& textField) override;
  bool textFieldShouldReturn(platform::ui::UITextField& textField) override;

 private:
  std::shared_ptr<DropDownCustomCell> self() const;
};

// A row of the drop-down list with an image beside the option's text.
class DropDownMediaItemCell : public platform::ui::DropDownCell {
 public:
  static constexpr const char* nibName = "DropDownMediaItemCell";
  static std::shared_ptr<platform::ui::UINib> nib();

  using DropDownCell::DropDownCell;
  std::string_view className() const override { return "DropDownMediaItemCell"; }

  Outlet<platform::ui::UIImageView> imageDropDownMedia;

  // The image while the row is selected and while it is not.
  void setStateImages(std::shared_ptr<platform::ui::UIImage> normal,
                      std::shared_ptr<platform::ui::UIImage> selected);
  void setSelected(bool selected, bool animated) override;
  // The option's text starts after the image.
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::UIImage> normalImage_;
  std::shared_ptr<platform::ui::UIImage> selectedImage_;
};

}  // namespace tallowmere
