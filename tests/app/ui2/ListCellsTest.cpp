/*
 * Tests how table cells fill from model data and stored settings. The scan details cell takes its
 * titles from stored texts, falling back to English. It shows "N/A" for empty values and shows the
 * product line only when the "ShowProductLine" setting is exactly "true" and the unit has one. The
 * help cell builds its title from a stored text or the capitalised description and greys it while
 * forced offline. `unit` gives a fully filled record, and `roleRow` inserts a role row into the
 * shared view context.
 */
#include <memory>
#include <string>

#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Role_Authorization.h"
#include "app/ui/ListCells.h"
#include "app/ui/Palette.h"
#include "app/ui/SingleScanDetailsCell.h"
#include "app/ui/Utils.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "tests/app/ui2/ControlsFixture.h"

namespace tests {
namespace {

using tallowmere::EquipmentByUnitDetails;
using tallowmere::SingleScanDetailsCell;

// Every field is filled, so a test clears just the one whose fallback it checks.
EquipmentByUnitDetails::ConfigurationInfo unit() {
  EquipmentByUnitDetails::ConfigurationInfo info;
  info.equipmentType = "Loader";
  info.modelCode = "L-20";
  info.modelDesc = "Wheel loader";
  info.manufacturer = "KB";
  info.manufacturerDesc = "Karlberg";
  info.productCategoryDesc = "Earthmoving";
  info.unitNo = "U100";
  info.serialNo = "SN-1";
  info.fleetStatus = "Owned";
  info.physicalStatus = "On yard";
  info.productLine = "PL7";
  info.productLineDesc = "Heavy";
  return info;
}

using ScanCellTest = ControlsTest;

TEST_F(ScanCellTest, TitlesComeFromTheTextsWithEnglishDefaults) {
  // Only the unit number title gets a stored text; the other titles show their English defaults.
  storeText("UnitNumber", "Einheit");
  const auto cell = loadCell<SingleScanDetailsCell>();
  EXPECT_EQ(cell->unitNoTitleLbl->text(), "Einheit");
  EXPECT_EQ(cell->serialNoTitleLbl->text(), "Serial #");
  EXPECT_EQ(cell->modelDescTitleLbl->text(), "Model Code and Description");
  EXPECT_EQ(cell->productCategoryDescTitleLbl->text(), "Product Category Description");
}

TEST_F(ScanCellTest, EmptyRecordShowsNotAvailable) {
  const auto cell = loadCell<SingleScanDetailsCell>();
  // An empty record puts "N/A" in every value, and in both halves of the paired model and
  // manufacturer labels.
  cell->configure({});
  EXPECT_EQ(cell->modelDescLbl->text(), "N/A / N/A");
  EXPECT_EQ(cell->manufacturerDescLbl->text(), "N/A / N/A");
  for (const auto* label :
       {&cell->equipmentTypeLbl, &cell->productCategoryDescLbl, &cell->unitNoLbl,
        &cell->serialNoLbl, &cell->ownershipStatusLbl, &cell->physicalStatusLbl}) {
    EXPECT_EQ((*label)->text(), "N/A");
  }
  auto partial = unit();
  partial.modelDesc.clear();
  cell->configure(partial);
  // Only the missing half of a pair falls back: code "L-20" with no description gives "L-20 /
  // N/A".
  EXPECT_EQ(cell->modelDescLbl->text(), "L-20 / N/A");
  EXPECT_EQ(cell->ownershipStatusLbl->text(), "Owned");
  // Values use scaled 16-point Helvetica, titles a scaled 14-point size.
  EXPECT_EQ(cell->ownershipStatusLbl->font(), tallowmere::Utils::scaledFont("Helvetica", 16));
  EXPECT_EQ(cell->unitNoTitleLbl->font().pointSize(), tallowmere::Utils::scaledSize(14));
}

// The check is exact: "True", "1", " true" or no setting all hide the line, and so does an empty
// product line even with "true".
TEST_F(ScanCellTest, ProductLineOnlyForExactlyTrue) {
  struct Case {
    std::optional<std::string> setting;
    std::string productLine;
    bool shown;
  };
  const Case cases[] = {
      {"true", "PL7", true},   {"True", "PL7", false},       {"1", "PL7", false},
      {" true", "PL7", false}, {std::nullopt, "PL7", false}, {"true", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting.value_or("(none)") + "/" + c.productLine);
    if (c.setting) storeConfiguration("ShowProductLine", *c.setting);
    const auto cell = loadCell<SingleScanDetailsCell>();
    auto info = unit();
    // Configuring twice proves hiding undoes an earlier showing: both texts are emptied and the
    // top gaps shrink from 10 and 4 to 0.
    cell->configure(info);  // a unit with a product line first, as a reused cell had it
    info.productLine = c.productLine;
    cell->configure(info);
    EXPECT_EQ(cell->productLineLbl->text(), c.shown ? "PL7" : "");
    EXPECT_EQ(cell->productLineTitleLbl->text(), c.shown ? "Product Line" : "");
    EXPECT_EQ(cell->productLineTitleTopLayoutConstraint.lock()->constant(), c.shown ? 10 : 0);
    EXPECT_EQ(cell->productLineDescTopLayoutConstraint.lock()->constant(), c.shown ? 4 : 0);
    // The cases share one store, which is reset after each so a setting cannot carry into the next
    // case.
    tallowmere::CoreDataManager::shared().resetForTesting();
  }
}

using ListCellTest = ControlsTest;

// Inserts a new row into the shared view context; either value may be absent and is passed to the
// row as it is.
tallowmere::Role_Authorization roleRow(const std::optional<std::string>& code,
                                       const std::optional<std::string>& description) {
  auto& context = *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
  tallowmere::Role_Authorization row(
      context.insertNewObject(tallowmere::Role_Authorization::entityName));
  row.setRoleMenuCode(code);
  row.setRoleMenuDescription(description);
  return row;
}

TEST_F(ListCellTest, HelpTitleFromCodeOrCapitalisedDescription) {
  const auto cell = loadCell<tallowmere::HelpItemCell>();
  cell->configure(roleRow("TestNetworkSpeed", "test network speed"));
  // With no stored text, the description is capitalised word by word.
  EXPECT_EQ(cell->titleLbl->text(), "Test Network Speed");
  storeText("TestNetworkSpeed", "Netztest");
  // A stored text for the code replaces the description.
  cell->configure(roleRow("TestNetworkSpeed", "test network speed"));
  EXPECT_EQ(cell->titleLbl->text(), "Netztest");
  // Without a code the reused cell keeps its title but still gets colour and size.
  cell->configure(roleRow(std::nullopt, "anything"));
  EXPECT_EQ(cell->titleLbl->text(), "Netztest");
  EXPECT_EQ(cell->titleLbl->font().pointSize(), tallowmere::Utils::scaledSize(16));
}

TEST_F(ListCellTest, HelpTitleGreyWhileOffline) {
  const auto cell = loadCell<tallowmere::HelpItemCell>();
  const auto nibColour = cell->titleLbl->textColor();
  auto& defaults = platform::UserDefaults::standard();
  // Offline mode is read from the standard user defaults at configure time.
  defaults.setBool(tallowmere::defaults_keys::IsForceOfflineModeActive, true);
  cell->configure(roleRow("Help", "help"));
  EXPECT_EQ(cell->titleLbl->textColor(), tallowmere::palette::disabledGrey);
  defaults.setBool(tallowmere::defaults_keys::IsForceOfflineModeActive, false);
  cell->configure(roleRow("Help", "help"));
  // Leaving offline mode puts back the colour the cell had from its nib, not some fixed colour.
  EXPECT_EQ(cell->titleLbl->textColor(), nibColour);
}

// Each pick-list cell sets itself up on load: the office cell turns off selection and uses a
// scaled 14-point font; the product cell hides its tick; the setting cell applies a scaled
// 16-point font in `setupUI`.
TEST_F(ListCellTest, PickListCellsSetThemselvesUp) {
  const auto office = loadCell<tallowmere::EquipmentOfficeCell>();
  EXPECT_EQ(office->selectionStyle(), platform::ui::UITableViewCell::SelectionStyle::none);
  EXPECT_EQ(office->lblOffice->font().pointSize(), tallowmere::Utils::scaledSize(14));
  EXPECT_EQ(office->reuseIdentifier(), "EquipmentOfficeCell");

  const auto product = loadCell<tallowmere::ProductCell>();
  EXPECT_TRUE(product->tickView->isHidden());
  // This reuse identifier differs from the cell's class name.
  EXPECT_EQ(product->reuseIdentifier(), "ProductListCell");

  const auto setting = loadCell<tallowmere::SettingItemCell>();
  setting->settingItem = tallowmere::SettingItem{"Language"};
  setting->titleLbl->setText(setting->settingItem->title);
  setting->setupUI();
  EXPECT_EQ(setting->titleLbl->font().pointSize(), tallowmere::Utils::scaledSize(16));
}

}  // namespace
}  // namespace tests
