// Where the add-equipment form's lists and picker sit: over the rows they serve without hiding
// them or letting the rows below show through, and the read-only text off its band's edges.
#include <gtest/gtest.h>

#include "app/equipment/LabelCustomCell.h"
#include "app/ui/DropDownCustomCell.h"
#include "app/ui/ImageTextField.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/KeyboardAvoidanceManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/equipment/AddEquipmentFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
namespace ui = platform::ui;
using tallowmere::AddEquipmentControlType;

// Converts a view's bounds with no target view, so frames from different cells can be compared in
// one coordinate space.
ui::CGRect inWindow(const ui::UIView& view) { return view.convert(view.bounds(), nullptr); }

// The first read-only band in view and its text.
std::shared_ptr<tallowmere::LabelCustomCell> readOnlyRow(ui::UITableView& table) {
  // Looks only at the cells in view, and returns nullptr when no read-only value row is on screen.
  for (const auto& cell : table.visibleCells()) {
    auto row = std::dynamic_pointer_cast<tallowmere::LabelCustomCell>(cell);
    if (row && row->addEquipmentControlModel &&
        row->addEquipmentControlModel->addEquipmentControlType ==
            AddEquipmentControlType::ReadOnlyLabelValue) {
      return row;
    }
  }
  return nullptr;
}

// The read-only text must sit at least 10 points inside both edges of its band. Its left edge must
// also match the text of the row 0 caption.
TEST_F(AddEquipmentTest, ReadOnlyTextKeepsOffItsBandsEdges) {
  openForm();
  const auto row = readOnlyRow(*form->tableView);
  ASSERT_TRUE(row);
  const auto band = inWindow(*row->labelContainerView);
  const auto text = inWindow(*row->labelText);
  EXPECT_GE(text.minX() - band.minX(), 10) << "text " << text << " on band " << band;
  EXPECT_GE(band.maxX() - text.maxX(), 10) << "text " << text << " on band " << band;
  const auto caption =
      std::dynamic_pointer_cast<tallowmere::LabelCustomCell>(form->tableView->cellForRow({0, 0}));
  ASSERT_TRUE(caption);
  EXPECT_EQ(text.minX(), inWindow(*caption->labelText).minX())
      << "read-only text lines up with the captions";
}

// The suggestion list must span at least the full width of the read-only band below it, so it
// covers the band rather than letting it show at the sides.
TEST_F(AddEquipmentTest, TheSuggestionListCoversTheBandsBelowWithAnEdgeAndAShadow) {
  openForm();
  const auto cell = typeAndLookUp(kCustomerBox, "Gra");
  ASSERT_TRUE(cell && cell->dropDown->isVisible());
  const auto band = inWindow(*readOnlyRow(*form->tableView)->labelContainerView);
  const auto list = cell->dropDown->listFrame();
  EXPECT_LE(list.minX(), band.minX()) << "list " << list << " band " << band;
  EXPECT_GE(list.maxX(), band.maxX()) << "list " << list << " band " << band;

  // The border and shadow are read from the layer of the list table's superview, not from the
  // table itself.
  const auto& edge = *cell->dropDown->tableView()->superview()->layer();
  EXPECT_GT(edge.borderWidth(), 0);
  EXPECT_TRUE(edge.shadowColor().has_value());
  EXPECT_GT(edge.shadowOpacity(), 0);
  EXPECT_GT(edge.shadowRadius(), 0);
}

// Where the front end starts a field's text: after its left view, else inside its border.
ui::CGFloat textStart(const ui::UITextField& field) {
  // The left view counts only while it is the field's own subview and is not hidden. Otherwise a
  // bordered field starts its text at 7 and a borderless one at 0. For example, a bordered field
  // with no left view gives 7, which just meets the check at 238.
  const auto& side = field.leftView();
  if (side && side->superview().get() == &field && !side->isHidden()) return side->frame().maxX();
  return field.borderStyle() == ui::UITextField::BorderStyle::none ? 0 : 7;
}

// Focusing the line-of-business field shows a picker wheel with a Done toolbar directly above it,
// and the form scrolls so the field sits above the toolbar yet below the table's top. Done ends
// editing, removes the toolbar, commits the wheel's row and takes away the extra bottom inset.
TEST_F(AddEquipmentTest, TheLineOfBusinessWheelLeavesItsFieldInSightAndDoneCommitsIt) {
  // As the app's launch does.
  ui::KeyboardAvoidanceManager::shared().setEnabled(true);
  openForm();
  uitest::scrollTo(form->tableView, {0, kLineOfBusinessRow});
  const auto cell = std::dynamic_pointer_cast<tallowmere::DropDownCustomCell>(
      form->tableView->cellForRow({0, kLineOfBusinessRow}));
  ASSERT_TRUE(cell);
  const auto field = cell->textFieldDropDownData.get();
  ASSERT_TRUE(uitest::tap(field).reached);
  uitest::drain();
  ASSERT_TRUE(field->isEditing());
  EXPECT_GE(textStart(*field), 7) << "the text keeps off the field's edge while edited";
  const auto picker = std::dynamic_pointer_cast<ui::UIPickerView>(field->inputView());
  ASSERT_TRUE(picker && picker->window());
  const auto toolbar = ui::KeyboardAvoidanceManager::shared().toolbar();
  ASSERT_TRUE(toolbar) << "a toolbar with Done above the wheel";
  // The toolbar's bottom meets the picker's top exactly, with no gap.
  EXPECT_EQ(inWindow(*toolbar).maxY(), inWindow(*picker).minY());
  EXPECT_LE(inWindow(*field).maxY(), inWindow(*toolbar).minY())
      << "the form scrolled the field above the toolbar";
  EXPECT_GE(inWindow(*field).minY(), inWindow(*form->tableView).minY());

  // Row 1 of the demo list is "CON", the second of AGR, CON, PWR and MAT, which is what Done must
  // commit.
  ASSERT_TRUE(uitest::spinPicker(picker, 1));
  const auto done = uitest::findByText("Done");
  ASSERT_TRUE(done);
  ASSERT_TRUE(uitest::tap(done).reached);
  uitest::drain();
  EXPECT_FALSE(field->isEditing());
  EXPECT_FALSE(ui::KeyboardAvoidanceManager::shared().toolbar());
  EXPECT_EQ(form->selectedLineOfBusinessCode, "CON");
  EXPECT_EQ(form->tableView->contentInset().bottom, 0) << "the room below goes with the wheel";
}

}  // namespace
}  // namespace tests
