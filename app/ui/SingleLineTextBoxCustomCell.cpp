/*
 * Drives one single-line text row of the add-equipment form: a custom text field with a loading
 * spinner, a suggestion drop-down and a character limit per row type. configure fills the field
 * from the row's model and sizes the cell. The text-field delegate callbacks record what is typed
 * and enforce the limit. Once the trimmed text reaches AutoCharLimit characters on a customer-code
 * or model-code row, they start the spinner and schedule a look-up one second later that any newer
 * change cancels. Drop-down and spinner work is posted to the main queue and runs only while the
 * cell still exists; a chosen suggestion goes into both the field and the model.
 */
#include "app/ui/SingleLineTextBoxCustomCell.h"

#include <charconv>

#include "app/core/AppManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/CellNib.h"
#include "app/ui/CustomTextField.h"
#include "app/ui/Palette.h"
#include "app/ui/TextFieldBottomLine.h"
#include "app/ui/Utils.h"
#include "app/ui/WhitespaceText.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/DropDownCell.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UINib.h"
#include "platform/ui/Utf8.h"

namespace tallowmere {

using platform::ui::UITextField;

namespace {

// Pause, in seconds, between a change and the look-up it schedules.
constexpr double lookupDelaySeconds = 1.0;
// The field, and the suggestion list under it, span the form's read-only bands.
constexpr platform::ui::CGFloat kFieldSide = 10;
constexpr platform::ui::CGFloat kFieldTop = 5;
constexpr platform::ui::CGFloat kFieldHeight = 40;

std::vector<std::shared_ptr<platform::ui::UIView>> buildNib(platform::ui::NibBuilder& nib,
                                                            platform::ui::UIResponder*) {
  using platform::ui::CGRect;
  using platform::ui::NSLayoutConstraint;
  auto cell = nib.make<SingleLineTextBoxCustomCell>();
  // Height 60: 5 above the field, 40 for it and 15 below, the same figure configure starts from.
  cell->setFrame(CGRect(0, 0, 375, kFieldTop + kFieldHeight + 15));
  // The field and the spinner sit on the cell itself: its content view is hidden. The field
  // spans the cell's width; its bottom lies the row's space above the cell's.
  auto field =
      nib.make<CustomTextField>(CGRect(kFieldSide, kFieldTop, 375 - 2 * kFieldSide, kFieldHeight));
  field->setFont(platform::ui::UIFont::named(helveticaFontName, 16));
  field->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The constraints below override this frame: 20 × 20, 10 points in from the field's right edge,
  // centred on it vertically.
  auto indicator = nib.make<platform::ui::UIActivityIndicatorView>(CGRect(300, 15, 20, 20));
  indicator->setTranslatesAutoresizingMaskIntoConstraints(false);
  cell->addSubview(field);
  cell->addSubview(indicator);
  // Kept as the cell's bottom constraint so configure can change the space under the field;
  // constant 15 means the cell's bottom sits 15 points below the field's.
  auto bottom = NSLayoutConstraint::make(cell, NSLayoutConstraint::Attribute::bottom,
                                         NSLayoutConstraint::Relation::equal, field,
                                         NSLayoutConstraint::Attribute::bottom, 1, 15);
  cell->addConstraint(bottom);
  NSLayoutConstraint::activate({
      field->leadingAnchor().constraintEqualTo(cell->leadingAnchor(), kFieldSide),
      field->trailingAnchor().constraintEqualTo(cell->trailingAnchor(), -kFieldSide),
      field->heightAnchor().constraintEqualToConstant(kFieldHeight),
      indicator->trailingAnchor().constraintEqualTo(field->trailingAnchor(), -kFieldSide),
      indicator->centerYAnchor().constraintEqualTo(field->centerYAnchor()),
      indicator->widthAnchor().constraintEqualToConstant(20),
      indicator->heightAnchor().constraintEqualToConstant(20),
  });
  cell->textFieldData = field;
  cell->customActivityIndicator = indicator;
  cell->textFieldDataBottomLayoutConstraint = bottom;
  return {cell};
}

std::optional<int> decimalInteger(const std::string& text) {
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Accepts only a whole base-10 integer: "12" gives 12, while "", "12a", " 12", "+12" and values
  // beyond int give nothing.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::shared_ptr<platform::ui::UINib> SingleLineTextBoxCustomCell::nib() {
  // Asks registeredNib for the nib under the cell's identifier, with buildNib as the way to build
  // it.
  return registeredNib(identifier, buildNib);
}

SingleLineTextBoxCustomCell::SingleLineTextBoxCustomCell()
    : UITableViewCell(CellStyle::defaultStyle, identifier),
      dropDown(std::make_shared<platform::ui::DropDown>()) {}

std::weak_ptr<SingleLineTextBoxCustomCell> SingleLineTextBoxCustomCell::weakSelf() const {
  return std::static_pointer_cast<SingleLineTextBoxCustomCell>(sharedView());
}

void SingleLineTextBoxCustomCell::onMain(
    std::function<void(SingleLineTextBoxCustomCell&)> work) const {
  // The work runs on a later main-queue turn, even when called from the main queue, and is dropped
  // if the cell has gone by then.
  platform::dispatch::mainQueue().async([weak = weakSelf(), work = std::move(work)] {
    if (const auto self = weak.lock()) work(*self);
  });
}

std::optional<SingleLineTextBoxType> SingleLineTextBoxCustomCell::rowType() const {
  // No model means no type, and so no limit and no look-up.
  return addEquipmentControlModel ? addEquipmentControlModel->singleLineTextBoxType : std::nullopt;
}

void SingleLineTextBoxCustomCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  setBackgroundColor(platform::ui::UIColor::clear());
  contentView()->setHidden(true);
  if (textFieldData && textFieldData->font()) {
    // Keeps the field's typeface and scales it from a 16-point base.
    textFieldData->setFont(Utils::scaled(*textFieldData->font(), 16));
  }
}

void SingleLineTextBoxCustomCell::restoreBorder() {
  // Any focus line is removed before the border is re-added, so the two do not stack.
  removeBottomLine(*textFieldData);
  applyBottomColorBorder(*textFieldData, textFieldData->bottomColor());
  textFieldData->setNeedsDisplay();
}

void SingleLineTextBoxCustomCell::configure() {
  auto& field = *textFieldData;
  restoreBorder();
  const auto& row = addEquipmentControlModel;
  const auto label = row ? row->labelText : std::nullopt;
  field.setPlaceholder(label);
  platform::ui::TextAttributes placeholderLook;
  placeholderLook.foregroundColor = palette::placeholderBlack;
  field.setAttributedPlaceholder(
      platform::ui::NSAttributedString(label.value_or(""), placeholderLook));
  if (row && row->enteredText) {
    // Model codes show with whitespace runs collapsed; other rows show the saved text passed
    // through withinLimit for the row's type.
    field.setText(rowType() == SingleLineTextBoxType::ModelCode
                      ? collapsingWhitespace(*row->enteredText)
                      : withinLimit(rowType(), *row->enteredText));
  }
  field.setEnabled(true);
  field.setUserInteractionEnabled(true);
  field.setClearButtonMode(UITextField::ViewMode::always);
  field.setDelegate(weakSelf());
  if (const auto bottom = textFieldDataBottomLayoutConstraint.lock()) {
    // Reset to 15 first, so a reused cell without a model does not keep an earlier row's spacing.
    // A row with bottomConstraint 25 makes the cell 5 + 40 + 25 = 70 high.
    bottom->setConstant(15);
    if (row) bottom->setConstant(row->bottomConstraint);
    // The row is as tall as the field and the space around it.
    setFrame({frame().origin, {frame().width(), kFieldTop + kFieldHeight + bottom->constant()}});
    setNeedsLayout();
  }
  // The limit is read again on every configure.
  readAutoCharLimit();
}

void SingleLineTextBoxCustomCell::readAutoCharLimit() {
  const auto entries =
      AppManager::configurationEntries(AppManager::storedConfiguration(), "AutoCharLimit");
  // The limit changes only when the first AutoCharLimit entry holds a whole decimal number;
  // otherwise the previous value stays.
  if (entries.empty() || !entries.front().value) return;
  if (const auto limit = decimalInteger(*entries.front().value)) autoCharLimit = *limit;
}

void SingleLineTextBoxCustomCell::setupDropDown() {
  onMain([](SingleLineTextBoxCustomCell& self) {
    auto& list = *self.dropDown;
    const auto field = self.textFieldData.get();
    list.setAnchorView(field);
    // The list opens below the field, offset by the field's height.
    list.setBottomOffset({0, field ? field->bounds().height() : 0});
    list.setDirection(platform::ui::DropDown::Direction::bottom);
    std::vector<std::string> rows;
    // Only each entry's value is listed; a selection writes the entry's key back.
    for (const auto& item : self.dropDownDataSource) rows.push_back(item.value);
    list.setDataSource(std::move(rows));
    list.setDismissMode(platform::ui::DropDown::DismissMode::automatic);
    list.customCellConfiguration = [](int, const std::string& item,
                                      platform::ui::DropDownCell& cell) {
      cell.optionLabel()->setFont(Utils::scaledFont(helveticaFontName, 14));
      cell.optionLabel()->setText(collapsingWhitespace(item));
    };
    list.reloadAllComponents();
    // Cleared on every setup; only the selection action is set.
    list.cancelAction = nullptr;
    list.willShowAction = nullptr;
    // Captured weakly so the list does not keep the cell alive; a selection after the cell has
    // gone is ignored.
    list.selectionAction = [weak = self.weakSelf()](int index, const std::string&) {
      if (const auto cell = weak.lock()) cell->selectItem(index);
    };
    if (field) list.setWidth(field->frame().width());
    // Styled through the static appearance, not through this list alone.
    auto& appearance = platform::ui::DropDown::appearance();
    appearance.textColor = palette::primaryTextBlack;
    appearance.selectedTextColor = platform::ui::UIColor::white();
    appearance.backgroundColor = platform::ui::UIColor::white();
    appearance.selectionBackgroundColor = palette::themeBlue;
  });
}

void SingleLineTextBoxCustomCell::showDropDown() {
  onMain([](SingleLineTextBoxCustomCell& self) { self.dropDown->show(); });
}

void SingleLineTextBoxCustomCell::hideDropDown() {
  onMain([](SingleLineTextBoxCustomCell& self) { self.dropDown->hide(); });
}

void SingleLineTextBoxCustomCell::startLoading() {
  onMain([](SingleLineTextBoxCustomCell& self) {
    // The clear button is hidden while the spinner shows at the field's right end; stopLoading
    // brings it back.
    self.textFieldData->setClearButtonMode(UITextField::ViewMode::never);
    self.customActivityIndicator->setHidden(false);
    self.customActivityIndicator->startAnimating();
  });
}

void SingleLineTextBoxCustomCell::stopLoading() {
  onMain([](SingleLineTextBoxCustomCell& self) {
    self.textFieldData->setClearButtonMode(UITextField::ViewMode::always);
    self.customActivityIndicator->stopAnimating();
  });
}

void SingleLineTextBoxCustomCell::selectItem(int index) {
  // Editing ends first, even for an out-of-range index, which then changes nothing more.
  textFieldData->endEditing(true);
  if (index < 0 || static_cast<std::size_t>(index) >= dropDownDataSource.size()) return;
  const auto item = dropDownDataSource[static_cast<std::size_t>(index)];
  // An index with no matching model passes an empty ModelInfo.
  const auto model = static_cast<std::size_t>(index) < models.size()
                         ? models[static_cast<std::size_t>(index)]
                         : AutoModelNoDetails::ModelInfo{};
  // The model keeps the raw key; the field shows it with whitespace collapsed.
  if (addEquipmentControlModel) addEquipmentControlModel->enteredText = item.key;
  textFieldData->setText(collapsingWhitespace(item.key));
  listItemSelected(item, model);
}

bool SingleLineTextBoxCustomCell::textFieldShouldBeginEditing(UITextField& textField) {
  // A 2-point teal focus line marks the field while it is being edited.
  addBottomLine(textField, textFieldData.get().get(), palette::focusTeal, 2);
  return true;
}

bool SingleLineTextBoxCustomCell::answersFieldText(const std::string& text) const {
  // Tells whether `text`, trimmed, is the same as the last accepted search text.
  return trimmingWhitespace(text) == searchText;
}

void SingleLineTextBoxCustomCell::dropSuggestions() {
  dropDownDataSource.clear();
  hideDropDown();
  stopLoading();
}

bool SingleLineTextBoxCustomCell::textFieldShouldChangeCharacters(UITextField& textField,
                                                                  platform::ui::NSRange range,
                                                                  const std::string& replacement) {
  const std::string current = textField.text().value_or("");
  // The range counts characters, so its ends become byte offsets before splicing: replacing range
  // (1, 1) of "abc" with "x" gives "axc".
  const auto start = platform::ui::utf8::byteOffset(current, range.location);
  const auto end = platform::ui::utf8::byteOffset(current, range.end());
  const std::string newText = current.substr(0, start) + replacement + current.substr(end);
  const auto type = rowType();
  // The owner hears every attempted change, even one the limit then refuses.
  textFieldCharactersEntered();
  // A change that would pass the row's limit is refused and changes nothing else: with a limit of
  // 10, an 11-character result returns false.
  if (const auto limit = characterLimit(type);
      limit && platform::ui::utf8::characterCount(newText) > *limit) {
    return false;
  }
  searchText = trimmingWhitespace(newText);
  // Each accepted change bumps the counter, which a pending look-up checks when it fires.
  ++changes_;
  // Text shorter than AutoCharLimit (a negative limit counts as 0) clears and hides suggestions:
  // with a limit of 3, "ab" drops them and "abc" starts a look-up.
  if (platform::ui::utf8::characterCount(searchText) <
      static_cast<std::size_t>(std::max(autoCharLimit, 0))) {
    dropSuggestions();
  } else if (type == SingleLineTextBoxType::CustomerCode ||
             type == SingleLineTextBoxType::ModelCode) {
    startLoading();
    // One look-up per pause: a later change withdraws this one.
    const bool customer = type == SingleLineTextBoxType::CustomerCode;
    // The look-up gets the untrimmed new text.
    platform::dispatch::mainQueue().asyncAfter(
        platform::dispatch::MainQueue::Duration(lookupDelaySeconds),
        [weak = weakSelf(), customer, newText, change = changes_] {
          const auto self = weak.lock();
          // Each change within the second moves changes_, so only the last change's look-up runs:
          // typing "a", "b", "c" quickly looks up "abc" once.
          if (!self || change != self->changes_) return;
          if (customer) {
            self->getCustName(newText);
          } else {
            self->getModelNo(newText);
          }
        });
  }
  return true;
}

void SingleLineTextBoxCustomCell::textFieldDidEndEditing(UITextField& textField) {
  // The typed text goes back into the model as it stands.
  if (addEquipmentControlModel)
    addEquipmentControlModel->enteredText = textField.text().value_or("");
  restoreBorder();
  textFieldFinishedEditing();
}

bool SingleLineTextBoxCustomCell::textFieldShouldClear(UITextField&) {
  // Clearing bumps changes_ too, so a look-up scheduled before it never runs.
  searchText.clear();
  ++changes_;
  dropSuggestions();
  if (addEquipmentControlModel) {
    addEquipmentControlModel->enteredText = "";
    // Only a model-code row resets the labels it fills.
    if (rowType() == SingleLineTextBoxType::ModelCode) resetLabels();
  }
  return true;
}

bool SingleLineTextBoxCustomCell::textFieldShouldReturn(UITextField& textField) {
  textField.resignFirstResponder();
  return true;
}

}  // namespace tallowmere
