/*
 * Builds a form drop-down cell and a media item cell in code for their interface files. The form
 * cell puts a padded text field directly on the cell and hides its content view; configure gives
 * the field a one-column picker, fed from the row model's options, as its input view. Typing is
 * refused, a picked row writes the model's entered text, and when editing ends the chosen option
 * is stored in the model and reported. The media cell swaps its image with selection and moves its
 * option label past the image.
 */
#include "app/ui/DropDownCustomCell.h"

#include <algorithm>

#include "app/ui/AppWideValues.h"
#include "app/ui/CellNib.h"
#include "app/ui/ImageTextField.h"
#include "app/ui/Palette.h"
#include "app/ui/TextFieldBottomLine.h"
#include "app/ui/Utils.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINib.h"

namespace tallowmere {

using platform::ui::CGRect;
using platform::ui::UITextField;

namespace {
// The field spans the form's read-only bands.
constexpr platform::ui::CGFloat kFieldSide = 10;
// A spacer this wide, moved in by as much: the text starts where a bordered field's does.
constexpr platform::ui::CGFloat kTextInset = 4;
}  // namespace

std::shared_ptr<platform::ui::UINib> DropDownCustomCell::nib() {
  return registeredNib(identifier, [](platform::ui::NibBuilder& nib, platform::ui::UIResponder*) {
    auto cell = nib.make<DropDownCustomCell>();
    // Built at 375 wide with the field 10 in from each side; the constraints below then keep those
    // insets at whatever width the cell gets.
    cell->setFrame(CGRect(0, 0, 375, 60));
    auto field = nib.make<ImageTextField>(CGRect(kFieldSide, 5, 375 - 2 * kFieldSide, 40));
    field->setFont(platform::ui::UIFont::named(helveticaFontName, 16));
    field->setBorderStyle(UITextField::BorderStyle::roundedRect);
    // The text keeps its inset when editing takes the border away.
    field->setPadding(kTextInset);
    // On the cell itself (its content view is hidden), across the cell's width.
    cell->addSubview(field);
    field->setTranslatesAutoresizingMaskIntoConstraints(false);
    platform::ui::NSLayoutConstraint::activate({
        field->leadingAnchor().constraintEqualTo(cell->leadingAnchor(), kFieldSide),
        field->trailingAnchor().constraintEqualTo(cell->trailingAnchor(), -kFieldSide),
        field->topAnchor().constraintEqualTo(cell->topAnchor(), 5),
        field->heightAnchor().constraintEqualToConstant(40),
    });
    cell->textFieldDropDownData = field;
    return std::vector<std::shared_ptr<platform::ui::UIView>>{cell};
  });
}

DropDownCustomCell::DropDownCustomCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {}

std::shared_ptr<DropDownCustomCell> DropDownCustomCell::self() const {
  return std::static_pointer_cast<DropDownCustomCell>(sharedView());
}

void DropDownCustomCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  setBackgroundColor(platform::ui::UIColor::clear());
  // The field sits on the cell itself, so hiding the content view leaves it visible.
  contentView()->setHidden(true);
  // Rescaled only when the field has a font; the field built in nib() starts with Helvetica 16.
  if (textFieldDropDownData && textFieldDropDownData->font()) {
    textFieldDropDownData->setFont(Utils::scaled(*textFieldDropDownData->font(), 16));
  }
}

void DropDownCustomCell::configure() {
  // Each configure makes a new picker, with the cell as its source and delegate.
  picker = std::make_shared<platform::ui::UIPickerView>();
  picker->setBackgroundColor(platform::ui::UIColor::white());
  picker->setDataSource(self());
  picker->setDelegate(self());
  const auto& row = addEquipmentControlModel;
  // The model's options are copied; with no model the picker has no rows.
  pickerData = row ? std::optional(row->dropDownDataSource) : std::nullopt;

  auto& field = *textFieldDropDownData;
  field.setDelegate(self());
  field.setInputView(picker);
  // A clear insertion point hides the caret, since text arrives only through the picker.
  field.setInsertionPointColor(platform::ui::UIColor::clear());
  field.setPlaceholder("");
  if (row && row->enteredText) {
    field.setText(*row->enteredText);
    // Preselects the option whose key matches the model's selected option: keys A, B, C with B
    // selected give row 1. No match leaves selectedRow and selectedTitle as they were.
    if (pickerData && !pickerData->empty() && row->selectedOption) {
      for (std::size_t index = 0; index < pickerData->size(); ++index) {
        if ((*pickerData)[index].key != row->selectedOption->key) continue;
        selectedRow = static_cast<int>(index);
        selectedTitle = (*pickerData)[index].value;
        picker->selectRow(selectedRow, 0, true);
        break;
      }
    }
  }
  field.setEnabled(true);
  field.setUserInteractionEnabled(true);
  field.setClearButtonMode(UITextField::ViewMode::always);
}

int DropDownCustomCell::numberOfComponents(platform::ui::UIPickerView&) { return 1; }

int DropDownCustomCell::numberOfRowsInComponent(platform::ui::UIPickerView&, int) {
  return pickerData ? static_cast<int>(pickerData->size()) : 0;
}

std::optional<std::string> DropDownCustomCell::titleForRow(platform::ui::UIPickerView&, int row,
                                                           int) {
  if (!pickerData || row < 0 || static_cast<std::size_t>(row) >= pickerData->size()) {
    return std::nullopt;
  }
  // Each title asked for overwrites selectedTitle, so it holds the last title drawn, not
  // necessarily the chosen one.
  selectedTitle = (*pickerData)[static_cast<std::size_t>(row)].value;
  return selectedTitle;
}

void DropDownCustomCell::didSelectRow(platform::ui::UIPickerView&, int row, int) {
  // The row is stored even when out of range; the model's text changes only for a valid row.
  selectedRow = row;
  if (pickerData && !pickerData->empty() && addEquipmentControlModel && row >= 0 &&
      static_cast<std::size_t>(row) < pickerData->size()) {
    addEquipmentControlModel->enteredText = (*pickerData)[static_cast<std::size_t>(row)].value;
  }
}

// The focus line of addBottomLine without its change of border.
bool DropDownCustomCell::textFieldShouldBeginEditing(UITextField& textField) {
  // Any earlier line is removed first so repeated begins never stack lines; the tag lets
  // removeBottomLine find this 2-point line later.
  removeBottomLine(textField);
  const auto frame = textField.frame();
  auto line =
      std::make_shared<platform::ui::UIView>(CGRect(0, frame.height() - 2, frame.width(), 2));
  line->setTag(bottomLineViewTag);
  line->setBackgroundColor(palette::focusTeal);
  textField.addSubview(line);
  textField.setBorderStyle(UITextField::BorderStyle::none);
  return true;
}

bool DropDownCustomCell::textFieldShouldChangeCharacters(UITextField&, platform::ui::NSRange,
                                                         const std::string&) {
  // Refusing every edit keeps the field's text set only from the picker and model.
  return false;
}

void DropDownCustomCell::textFieldDidEndEditing(UITextField& textField) {
  removeBottomLine(textField);
  const bool hasOptions = pickerData && !pickerData->empty();
  if (hasOptions && addEquipmentControlModel && addEquipmentControlModel->enteredText) {
    // Restores the model's text, then the border matching the field's bottom colour.
    textField.setText(*addEquipmentControlModel->enteredText);
  }
  applyBottomColorBorder(textField, textFieldDropDownData->bottomColor());
  textField.setNeedsDisplay();
  // A reused cell's row may lie beyond a shorter list: then nothing is committed.
  if (!hasOptions || selectedRow < 0 ||
      static_cast<std::size_t>(selectedRow) >= pickerData->size()) {
    return;
  }
  // The option is copied, stored in the model, then passed to dropDownItemSelected.
  const auto option = (*pickerData)[static_cast<std::size_t>(selectedRow)];
  if (addEquipmentControlModel) addEquipmentControlModel->selectedOption = option;
  dropDownItemSelected(option);
}

bool DropDownCustomCell::textFieldShouldReturn(UITextField& textField) {
  textField.resignFirstResponder();
  return true;
}

std::shared_ptr<platform::ui::UINib> DropDownMediaItemCell::nib() {
  return registeredNib(nibName, [](platform::ui::NibBuilder& nib, platform::ui::UIResponder*) {
    auto cell = nib.make<DropDownMediaItemCell>();
    // A 200 × 44 cell with a 20-point image at x 12, y 12 in its content view.
    cell->setFrame(CGRect(0, 0, 200, 44));
    auto image = nib.make<platform::ui::UIImageView>(CGRect(12, 12, 20, 20));
    cell->contentView()->addSubview(image);
    cell->imageDropDownMedia = image;
    return std::vector<std::shared_ptr<platform::ui::UIView>>{cell};
  });
}

void DropDownMediaItemCell::setStateImages(std::shared_ptr<platform::ui::UIImage> normal,
                                           std::shared_ptr<platform::ui::UIImage> selected) {
  normalImage_ = std::move(normal);
  selectedImage_ = std::move(selected);
  // The image follows the cell's current selection state.
  if (imageDropDownMedia)
    imageDropDownMedia->setImage(isSelected() ? selectedImage_ : normalImage_);
}

void DropDownMediaItemCell::setSelected(bool selected, bool animated) {
  DropDownCell::setSelected(selected, animated);
  // Only swaps when a state image was set, so a cell without state images keeps its image.
  if (imageDropDownMedia && (normalImage_ || selectedImage_)) {
    imageDropDownMedia->setImage(selected ? selectedImage_ : normalImage_);
  }
}

void DropDownMediaItemCell::layoutSubviews() {
  DropDownCell::layoutSubviews();
  if (!imageDropDownMedia || !imageDropDownMedia->image()) return;
  const auto image = imageDropDownMedia->frame();
  const auto area = contentView()->bounds();
  // The label starts 10 past the image's right edge: an image at x 12, 20 wide, gives 42, and a
  // 200-wide content view leaves 148, never below zero.
  const platform::ui::CGFloat start = image.origin.x + image.size.width + 10;
  optionLabel()->setFrame(CGRect(start, 0,
                                 std::max<platform::ui::CGFloat>(0, area.size.width - start - 10),
                                 area.size.height));
}

}  // namespace tallowmere
