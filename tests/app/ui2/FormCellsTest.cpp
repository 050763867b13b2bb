/*
 * Drives the two add-equipment form cells through simulated typing, pasting, taps and picker turns
 * on a virtual clock. `TextBoxCellTest::shownCell` loads a text-box cell from its interface file,
 * binds it to a shared row model, configures it and records each callback into fixture fields; the
 * tests then check the debounced look-ups, length limits and what is written back to the row.
 * `DropDownCellTest` does the same for the picker cell and records the options it commits. The
 * shared `row` is replaced between loop iterations so each case starts from an empty model.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/ui/CustomTextField.h"
#include "app/ui/DropDownCustomCell.h"
#include "app/ui/ImageTextField.h"
#include "app/ui/Palette.h"
#include "app/ui/SingleLineTextBoxCustomCell.h"
#include "app/ui/TextFieldBottomLine.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/DropDownCell.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIPickerView.h"
#include "tests/app/ui2/ControlsFixture.h"

namespace tests {
namespace {

using tallowmere::AddEquipmentControlModel;
using tallowmere::AutoModelNoDetails;
using tallowmere::DropDownModel;
using tallowmere::SingleLineTextBoxType;

class TextBoxCellTest : public ControlsTest {
 protected:
  // A cell for a row of `type`, configured and on screen, recording what it asks its owner.
  std::shared_ptr<tallowmere::SingleLineTextBoxCustomCell> shownCell(SingleLineTextBoxType type) {
    // The row's fields are set before `configure`, and the callbacks are assigned only afterwards,
    // so anything `configure` itself triggers is not recorded.
    auto cell = loadCell<tallowmere::SingleLineTextBoxCustomCell>();
    row->singleLineTextBoxType = type;
    row->labelText = "Customer";
    row->bottomConstraint = 20;
    cell->addEquipmentControlModel = row;
    cell->configure();
    cell->getCustName = [this](const std::string& text) { customerLookups.push_back(text); };
    cell->getModelNo = [this](const std::string& text) { modelLookups.push_back(text); };
    cell->textFieldCharactersEntered = [this] { ++changes; };
    cell->resetLabels = [this] { ++resets; };
    cell->listItemSelected = [this](const DropDownModel& item,
                                    const AutoModelNoDetails::ModelInfo& model) {
      chosen.push_back(item);
      chosenModels.push_back(model);
    };
    place(cell);
    return cell;
  }

  std::shared_ptr<AddEquipmentControlModel> row = std::make_shared<AddEquipmentControlModel>();
  std::vector<std::string> customerLookups;
  std::vector<std::string> modelLookups;
  std::vector<DropDownModel> chosen;
  std::vector<AutoModelNoDetails::ModelInfo> chosenModels;
  int changes = 0;
  int resets = 0;
};

TEST_F(TextBoxCellTest, ConfigureFillsTheFieldFromTheRow) {
  row->enteredText = "M-1\n  big";
  const auto cell = shownCell(SingleLineTextBoxType::ModelCode);
  const auto field = cell->textFieldData.get();
  // The newline and the run of spaces collapse to one space in the field, while the placeholder
  // comes from the row's label text.
  EXPECT_EQ(field->text(), "M-1 big");
  EXPECT_EQ(field->placeholder(), "Customer");
  EXPECT_EQ(field->clearButtonMode(), platform::ui::UITextField::ViewMode::always);
  EXPECT_EQ(field->borderStyle(), platform::ui::UITextField::BorderStyle::roundedRect);
  EXPECT_EQ(cell->textFieldDataBottomLayoutConstraint.lock()->constant(), 20);
  EXPECT_TRUE(cell->contentView()->isHidden());
  // With no configuration stored, the look-up threshold is 1.
  EXPECT_EQ(cell->autoCharLimit, 1);
}

TEST_F(TextBoxCellTest, LimitThreeLooksUpOnlyFromTheThirdCharacter) {
  storeConfiguration("AutoCharLimit", "3");
  const auto cell = shownCell(SingleLineTextBoxType::CustomerCode);
  ASSERT_EQ(cell->autoCharLimit, 3);
  const auto field = cell->textFieldData.get();
  cell->dropDownDataSource = {{"old", "old"}};
  ASSERT_TRUE(uitest::typeText(field, "AB"));
  // Typing below the threshold clears old suggestions at once and starts no spinner. Two
  // characters against a limit of 3 never reach a look-up, even after two seconds.
  EXPECT_TRUE(cell->dropDownDataSource.empty());
  EXPECT_FALSE(cell->customActivityIndicator->isAnimating());
  uitest::advance(2);
  EXPECT_TRUE(customerLookups.empty());

  ASSERT_TRUE(uitest::typeText(field, "C"));
  // At the third character the spinner starts and the clear button is hidden while the look-up is
  // pending.
  EXPECT_TRUE(cell->customActivityIndicator->isAnimating());
  EXPECT_EQ(field->clearButtonMode(), platform::ui::UITextField::ViewMode::never);
  // The look-up waits one second: at 0.99 s nothing has fired, and by 1.01 s it has, with the full
  // text.
  uitest::advance(0.99);
  EXPECT_TRUE(customerLookups.empty());
  uitest::advance(0.02);
  EXPECT_EQ(customerLookups, std::vector<std::string>{"ABC"});
  EXPECT_TRUE(modelLookups.empty());
  // Each typed character counts as one change: A, B, C gives 3.
  EXPECT_EQ(changes, 3);
}

TEST_F(TextBoxCellTest, ThresholdCountsTrimmedTextButLooksUpUntrimmed) {
  storeConfiguration("AutoCharLimit", "3");
  const auto cell = shownCell(SingleLineTextBoxType::CustomerCode);
  // " AB " trims to two characters, below the limit of 3, so no look-up is made.
  ASSERT_TRUE(uitest::paste(cell->textFieldData.get(), " AB "));
  uitest::advance(2);
  EXPECT_TRUE(customerLookups.empty());
  ASSERT_TRUE(uitest::replace(cell->textFieldData.get(), {0, 4}, "ABC "));
  uitest::advance(2);
  // "ABC " trims to three and passes, yet the untrimmed text with its trailing space is what gets
  // looked up.
  EXPECT_EQ(customerLookups, std::vector<std::string>{"ABC "});
}

TEST_F(TextBoxCellTest, QuickKeystrokesMakeOneLookUpWhenTheTextRests) {
  const auto cell = shownCell(SingleLineTextBoxType::ModelCode);
  // Keys arrive 0.2 s apart, each within a second of the last, so each one restarts the one-second
  // wait. Only the final text fires, one second after the last key.
  for (const char* key : {"M", "O", "D", "E"}) {
    ASSERT_TRUE(uitest::typeText(cell->textFieldData.get(), key));
    uitest::advance(0.2);
  }
  uitest::advance(1);
  EXPECT_EQ(modelLookups, std::vector<std::string>{"MODE"}) << "each key withdrew the last one";
  // The comparison trims spaces but needs the whole text, so a shorter prefix does not count as an
  // answer.
  EXPECT_TRUE(cell->answersFieldText(" MODE "));
  EXPECT_FALSE(cell->answersFieldText("MOD"));
}

TEST_F(TextBoxCellTest, LookUpThresholdFromConfiguration) {
  struct Case {
    const char* stored;
    int expected;
  };
  // Text that does not parse and an empty value both fall back to 1, while "0" is taken as a real
  // limit of zero.
  for (const auto& c : {Case{"letters", 1}, Case{"", 1}, Case{"4", 4}, Case{"0", 0}}) {
    SCOPED_TRACE(c.stored);
    storeConfiguration("AutoCharLimit", c.stored);
    auto cell = loadCell<tallowmere::SingleLineTextBoxCustomCell>();
    cell->configure();
    EXPECT_EQ(cell->autoCharLimit, c.expected);
  }
}

TEST_F(TextBoxCellTest, LimitZeroLooksUpEvenForAnEmptiedField) {
  storeConfiguration("AutoCharLimit", "0");
  row->enteredText = "A";
  const auto cell = shownCell(SingleLineTextBoxType::CustomerCode);
  // With a limit of zero, deleting the only character still sends a look-up, with empty text.
  ASSERT_TRUE(uitest::deleteBackward(cell->textFieldData.get()));
  uitest::advance(1);
  EXPECT_EQ(customerLookups, std::vector<std::string>{""});
}

TEST_F(TextBoxCellTest, LengthLimitsCountCharacters) {
  struct Case {
    SingleLineTextBoxType type;
    std::size_t limit;
  };
  for (const auto& c : {Case{SingleLineTextBoxType::SerialNumber, 21},
                        Case{SingleLineTextBoxType::CustomerUnitNumber, 16}}) {
    SCOPED_TRACE(c.limit);
    row = std::make_shared<AddEquipmentControlModel>();
    changes = 0;
    const auto cell = shownCell(c.type);
    const auto field = cell->textFieldData.get();
    // Multi-byte characters count once each.
    std::string full;
    // Builds exactly `limit` multi-byte characters, so the pasted text fills the limit while being
    // twice as long in bytes.
    for (std::size_t i = 0; i < c.limit; ++i) full += "\xC3\xA9";
    ASSERT_TRUE(uitest::paste(field, full));
    EXPECT_EQ(field->text(), full);
    uitest::typeText(field, "X");
    EXPECT_EQ(field->text(), full);
    uitest::paste(field, "YZ");
    EXPECT_EQ(field->text(), full);
    // All three edits count as changes, including the two that were refused for going past the
    // limit.
    EXPECT_EQ(changes, 3);
    uitest::advance(2);
    // Serial-number and unit-number rows never look up a customer, whatever is typed.
    EXPECT_TRUE(customerLookups.empty());
    // Taking the cell off screen keeps the next iteration's `shown` cell from overlapping this
    // one.
    cell->removeFromSuperview();
  }
}

TEST_F(TextBoxCellTest, ChosenSuggestionIsCollapsedInTheFieldButRawInTheRow) {
  const auto cell = shownCell(SingleLineTextBoxType::ModelCode);
  ASSERT_TRUE(uitest::typeText(cell->textFieldData.get(), "M"));
  // The owner's answer.
  AutoModelNoDetails::ModelInfo info;
  info.modelName = "M1\n  X";
  info.modelDesc = "Loader";
  cell->dropDownDataSource = {{"M1\n  X", "M1\n  X | Loader"}, {"M2", "M2 | Digger"}};
  cell->models = {info};
  // These steps stand in for the owner answering a look-up: stop the spinner, build the list, then
  // show it.
  cell->stopLoading();
  cell->setupDropDown();
  cell->showDropDown();
  uitest::drain();
  const auto list = platform::ui::DropDown::visibleDropDown();
  ASSERT_EQ(list, cell->dropDown);
  EXPECT_EQ(list->dataSource(), (std::vector<std::string>{"M1\n  X | Loader", "M2 | Digger"}));
  // The list is sized to the text field's width.
  EXPECT_EQ(list->width(), cell->textFieldData->frame().width());

  ASSERT_TRUE(uitest::selectDropDownRow(0));
  // Picking a row collapses the whitespace for display, keeps the raw name in the row, and ends
  // editing.
  EXPECT_EQ(cell->textFieldData->text(), "M1 X");
  EXPECT_EQ(row->enteredText, "M1\n  X");
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], (DropDownModel{"M1\n  X", "M1\n  X | Loader"}));
  EXPECT_EQ(chosenModels[0].modelDesc, "Loader");
  EXPECT_FALSE(cell->textFieldData->isEditing());

  // No model record at that index: the empty one.
  cell->selectItem(1);
  // Index 1 is a valid suggestion but has no model record, so an empty `ModelInfo` is passed with
  // it.
  EXPECT_EQ(chosenModels[1].modelName, "");
  // Outside the suggestions: nothing.
  cell->selectItem(5);
  // Index 5 is outside the two suggestions, so nothing is passed on and the count stays 2.
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(TextBoxCellTest, ClearEmptiesTheRowAndResetsModelLabels) {
  struct Case {
    SingleLineTextBoxType type;
    int resets;
  };
  for (const auto& c :
       {Case{SingleLineTextBoxType::ModelCode, 1}, Case{SingleLineTextBoxType::CustomerCode, 0}}) {
    row = std::make_shared<AddEquipmentControlModel>();
    row->enteredText = "C-9";
    resets = 0;
    const auto cell = shownCell(c.type);
    ASSERT_TRUE(uitest::tapClear(cell->textFieldData.get()));
    EXPECT_EQ(row->enteredText, "");
    // Clearing always empties the row, but only a model-code row asks its owner to reset the
    // labels.
    EXPECT_EQ(resets, c.resets);
    cell->removeFromSuperview();
  }
}

TEST_F(TextBoxCellTest, EditingShowsTheFocusLineAndEndingWritesTheRow) {
  const auto cell = shownCell(SingleLineTextBoxType::SerialNumber);
  int finished = 0;
  cell->textFieldFinishedEditing = [&] { ++finished; };
  const auto field = cell->textFieldData.get();
  ASSERT_TRUE(uitest::typeText(field, "SN1"));
  const auto line = field->viewWithTag(tallowmere::bottomLineViewTag);
  ASSERT_TRUE(line);
  // While editing, a bottom line in the focus colour is added directly to the field.
  EXPECT_EQ(line->backgroundColor(), tallowmere::palette::focusTeal);
  ASSERT_TRUE(uitest::pressReturn(field));
  // Pressing return writes the text to the row, removes the focus line and reports once that
  // editing finished.
  EXPECT_EQ(row->enteredText, "SN1");
  EXPECT_FALSE(field->viewWithTag(tallowmere::bottomLineViewTag));
  EXPECT_EQ(finished, 1);
}

class DropDownCellTest : public ControlsTest {
 protected:
  // Mirrors the text-box helper: the options go into the row before `configure`, and the commit
  // callback is attached afterwards.
  std::shared_ptr<tallowmere::DropDownCustomCell> shownCell(std::vector<DropDownModel> options) {
    auto cell = loadCell<tallowmere::DropDownCustomCell>();
    row->dropDownDataSource = std::move(options);
    cell->addEquipmentControlModel = row;
    cell->configure();
    cell->dropDownItemSelected = [this](const DropDownModel& option) {
      committed.push_back(option);
    };
    place(cell);
    return cell;
  }
  const std::vector<DropDownModel> abc{{"A", "Alpha"}, {"B", "Beta"}, {"C", "Gamma"}};
  std::shared_ptr<AddEquipmentControlModel> row = std::make_shared<AddEquipmentControlModel>();
  std::vector<DropDownModel> committed;
};

TEST_F(DropDownCellTest, LeavingWithoutTurningCommitsTheFirstOption) {
  const auto cell = shownCell(abc);
  const auto field = cell->textFieldDropDownData.get();
  ASSERT_TRUE(uitest::tap(field));
  EXPECT_TRUE(field->isShowingInputView());
  EXPECT_TRUE(field->viewWithTag(tallowmere::bottomLineViewTag));
  ASSERT_TRUE(uitest::endEditing());
  // Ending editing without turning the wheel commits the first option to the row and the callback,
  // but the field's text stays empty.
  EXPECT_EQ(committed, std::vector<DropDownModel>{abc[0]});
  EXPECT_EQ(row->selectedOption, abc[0]);
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(field->viewWithTag(tallowmere::bottomLineViewTag));
}

TEST_F(DropDownCellTest, TurningTheWheelCommitsItsRow) {
  const auto cell = shownCell(abc);
  const auto field = cell->textFieldDropDownData.get();
  ASSERT_TRUE(uitest::tap(field));
  ASSERT_TRUE(uitest::spinPicker(cell->picker, 2));
  // Turning the wheel writes the option's title into the row at once, before editing ends; the
  // commit follows on ending.
  EXPECT_EQ(row->enteredText, "Gamma");
  ASSERT_TRUE(uitest::endEditing());
  EXPECT_EQ(field->text(), "Gamma");
  EXPECT_EQ(row->selectedOption, abc[2]);
  EXPECT_EQ(committed, std::vector<DropDownModel>{abc[2]});
}

TEST_F(DropDownCellTest, StoredChoiceIsPutOnTheWheel) {
  row->enteredText = "Beta";
  row->selectedOption = abc[1];
  const auto cell = shownCell(abc);
  EXPECT_EQ(cell->textFieldDropDownData->text(), "Beta");
  // `configure` finds the stored option's index in the list and sets the wheel to it.
  EXPECT_EQ(cell->selectedRow, 1);
  EXPECT_EQ(cell->selectedTitle, "Beta");
  EXPECT_EQ(cell->picker->selectedRow(0), 1);
}

TEST_F(DropDownCellTest, TypingAndPastingChangeNothing) {
  const auto cell = shownCell(abc);
  const auto field = cell->textFieldDropDownData.get();
  uitest::typeText(field, "x");
  // The field refuses both typed and pasted text, since its value comes only from the wheel.
  EXPECT_EQ(field->text(), "");
  uitest::paste(field, "pasted");
  EXPECT_EQ(field->text(), "");
}

TEST_F(DropDownCellTest, ReusedCellBeyondAShorterListCommitsNothing) {
  const auto cell = shownCell(abc);
  ASSERT_TRUE(uitest::tap(cell->textFieldDropDownData.get()));
  ASSERT_TRUE(uitest::spinPicker(cell->picker, 2));
  ASSERT_TRUE(uitest::endEditing());
  committed.clear();

  // Reused for a row of one option, nothing stored: selectedRow stays 2.
  row = std::make_shared<AddEquipmentControlModel>();
  row->dropDownDataSource = {{"Z", "Zeta"}};
  cell->addEquipmentControlModel = row;
  cell->configure();
  // The cell keeps the row index from its last use, and index 2 is past the end of the new
  // one-option list.
  ASSERT_EQ(cell->selectedRow, 2);
  ASSERT_TRUE(uitest::tap(cell->textFieldDropDownData.get()));
  ASSERT_TRUE(uitest::endEditing());
  // Ending editing with an out-of-range index commits nothing and leaves the new row without a
  // choice.
  EXPECT_TRUE(committed.empty());
  EXPECT_FALSE(row->selectedOption);
}

TEST_F(DropDownCellTest, EmptyListOnlyRestoresTheBorder) {
  const auto cell = shownCell({});
  const auto field = cell->textFieldDropDownData.get();
  ASSERT_TRUE(uitest::tap(field));
  // Editing removes the border even when there is nothing to pick; ending puts the rounded
  // rectangle back and commits nothing.
  EXPECT_EQ(field->borderStyle(), platform::ui::UITextField::BorderStyle::none);
  ASSERT_TRUE(uitest::endEditing());
  EXPECT_EQ(field->borderStyle(), platform::ui::UITextField::BorderStyle::roundedRect);
  EXPECT_TRUE(committed.empty());
}

TEST_F(DropDownCellTest, MediaRowCellShowsItsImageInTheList) {
  auto list = std::make_shared<platform::ui::DropDown>();
  auto anchor = std::make_shared<platform::ui::UIView>(platform::ui::CGRect(20, 100, 200, 40));
  place(anchor);
  list->setAnchorView(anchor);
  list->setCellNib(tallowmere::DropDownMediaItemCell::nib());
  list->setDataSource({"Continue", "Delete"});
  std::vector<std::string> images;
  list->customCellConfiguration = [&](int index, const std::string&,
                                      platform::ui::DropDownCell& cell) {
    auto& media = dynamic_cast<tallowmere::DropDownMediaItemCell&>(cell);
    media.imageDropDownMedia->setImage(
        platform::ui::UIImage::named(index == 0 ? "compose_black" : "delete"));
    images.push_back(media.imageDropDownMedia->image()->name());
  };
  ASSERT_TRUE(list->show());
  uitest::drain();
  EXPECT_EQ(images, (std::vector<std::string>{"compose_black", "delete"}));
}

}  // namespace
}  // namespace tests
