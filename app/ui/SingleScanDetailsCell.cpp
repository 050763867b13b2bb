#include "app/ui/SingleScanDetailsCell.h"

#include <utility>

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/CellNib.h"
#include "app/ui/Utils.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {

using platform::ui::UILabel;

namespace {

using LabelMember = SingleScanDetailsCell::Label SingleScanDetailsCell::*;

// Title and value outlets, top to bottom.
constexpr std::pair<LabelMember, LabelMember> labelPairs[] = {
    {&SingleScanDetailsCell::equipmentTypeTitleLbl, &SingleScanDetailsCell::equipmentTypeLbl},
    {&SingleScanDetailsCell::modelDescTitleLbl, &SingleScanDetailsCell::modelDescLbl},
    {&SingleScanDetailsCell::manufacturerDescTitleLbl, &SingleScanDetailsCell::manufacturerDescLbl},
    {&SingleScanDetailsCell::productCategoryDescTitleLbl,
     &SingleScanDetailsCell::productCategoryDescLbl},
    {&SingleScanDetailsCell::unitNoTitleLbl, &SingleScanDetailsCell::unitNoLbl},
    {&SingleScanDetailsCell::serialNoTitleLbl, &SingleScanDetailsCell::serialNoLbl},
    {&SingleScanDetailsCell::ownershipStatusTitleLbl, &SingleScanDetailsCell::ownershipStatusLbl},
    {&SingleScanDetailsCell::physicalStatusTitleLbl, &SingleScanDetailsCell::physicalStatusLbl},
    {&SingleScanDetailsCell::productLineTitleLbl, &SingleScanDetailsCell::productLineLbl},
};

struct TitleText {
  LabelMember label;
  const char* key;
  const char* defaultText;
};

constexpr TitleText titles[] = {
    {&SingleScanDetailsCell::equipmentTypeTitleLbl, "Type", "Type"},
    {&SingleScanDetailsCell::serialNoTitleLbl, "SerialNumber", "Serial #"},
    {&SingleScanDetailsCell::unitNoTitleLbl, "UnitNumber", "Unit #"},
    {&SingleScanDetailsCell::ownershipStatusTitleLbl, "OwnershipStatus", "Ownership Status"},
    {&SingleScanDetailsCell::physicalStatusTitleLbl, "PhysicalStatus", "Physical Status"},
    {&SingleScanDetailsCell::modelDescTitleLbl, "ModelCodeAndDescription",
     "Model Code and Description"},
    {&SingleScanDetailsCell::manufacturerDescTitleLbl, "ManufacturerCodeAndDescription",
     "Manufacturer Code and Description"},
    {&SingleScanDetailsCell::productCategoryDescTitleLbl, "ProductCategoryDescription",
     "Product Category Description"},
};

std::string orNotAvailable(const std::string& text) { return text.empty() ? "N/A" : text; }

std::vector<std::shared_ptr<platform::ui::UIView>> buildNib(platform::ui::NibBuilder& nib,
                                                            platform::ui::UIResponder*) {
  using platform::ui::CGRect;
  using Attribute = platform::ui::NSLayoutConstraint::Attribute;
  auto cell = nib.make<SingleScanDetailsCell>();
  cell->setFrame(CGRect(0, 0, 375, 520));
  auto stack = cell->contentView();
  platform::ui::CGFloat y = 10;
  std::shared_ptr<UILabel> above;
  for (const auto& [title, value] : labelPairs) {
    auto titleLabel = nib.make<UILabel>(CGRect(16, y, 343, 17));
    titleLabel->setFont(*platform::ui::UIFont::named(helveticaFontName, 14));
    auto valueLabel = nib.make<UILabel>(CGRect(16, y + 21, 343, 19));
    valueLabel->setFont(*platform::ui::UIFont::named(helveticaBoldFontName, 16));
    valueLabel->setNumberOfLines(0);
    stack->addSubview(titleLabel);
    stack->addSubview(valueLabel);
    (*cell).*title = titleLabel;
    (*cell).*value = valueLabel;
    y += 56;
    if (title == &SingleScanDetailsCell::productLineTitleLbl) {
      const auto top = [&](const std::shared_ptr<UILabel>& view,
                           const std::shared_ptr<UILabel>& over, platform::ui::CGFloat gap) {
        auto constraint = platform::ui::NSLayoutConstraint::make(
            view, Attribute::top, platform::ui::NSLayoutConstraint::Relation::equal, over,
            Attribute::bottom, 1, gap);
        stack->addConstraint(constraint);
        return constraint;
      };
      cell->productLineTitleTopLayoutConstraint = top(titleLabel, above, 10);
      cell->productLineDescTopLayoutConstraint = top(valueLabel, titleLabel, 4);
    }
    above = valueLabel;
  }
  return {cell};
}

}  // namespace

std::shared_ptr<platform::ui::UINib> SingleScanDetailsCell::nib() {
  return registeredNib(identifier, buildNib);
}

SingleScanDetailsCell::SingleScanDetailsCell()
    : UITableViewCell(CellStyle::defaultStyle, identifier) {}

void SingleScanDetailsCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  setTitles();
}

void SingleScanDetailsCell::setTitles() {
  auto& texts = CoreDataManager::shared();
  for (const auto& title : titles) {
    if (const auto label = (this->*title.label).get()) {
      label->setText(texts.localizedText(title.key, title.defaultText));
    }
  }
}

void SingleScanDetailsCell::configure(const EquipmentByUnitDetails::ConfigurationInfo& info) {
  configurationInfo = info;
  const auto set = [](const Label& label, const std::string& text) {
    if (label) label->setText(text);
  };
  set(equipmentTypeLbl, orNotAvailable(info.equipmentType));
  set(modelDescLbl, orNotAvailable(info.modelCode) + " / " + orNotAvailable(info.modelDesc));
  set(manufacturerDescLbl,
      orNotAvailable(info.manufacturer) + " / " + orNotAvailable(info.manufacturerDesc));
  set(productCategoryDescLbl, orNotAvailable(info.productCategoryDesc));
  set(unitNoLbl, orNotAvailable(info.unitNo));
  set(serialNoLbl, orNotAvailable(info.serialNo));
  if (serialNoLbl) serialNoLbl->setTextColor(platform::ui::UIColor::black());
  set(ownershipStatusLbl, orNotAvailable(info.fleetStatus));
  set(physicalStatusLbl, orNotAvailable(info.physicalStatus));

  // Hidden first, so a reused cell loses the rows of its previous unit.
  showProductLine("", "", false);
  const auto entries =
      AppManager::configurationEntries(AppManager::storedConfiguration(), "ShowProductLine");
  if (!entries.empty() && entries.front().value == "true" && !info.productLine.empty()) {
    showProductLine(CoreDataManager::shared().localizedText("ProductLine", "Product Line"),
                    info.productLine, true);
  }
  if (unitNoLbl) unitNoLbl->setTextColor(platform::ui::UIColor::black());
  scaleFonts();
  if (ownershipStatusLbl) ownershipStatusLbl->setFont(Utils::scaledFont(helveticaFontName, 16));
}

void SingleScanDetailsCell::showProductLine(const std::string& title, const std::string& value,
                                            bool shown) {
  if (productLineLbl) productLineLbl->setText(value);
  if (productLineTitleLbl) productLineTitleLbl->setText(title);
  if (const auto top = productLineTitleTopLayoutConstraint.lock()) top->setConstant(shown ? 10 : 0);
  if (const auto top = productLineDescTopLayoutConstraint.lock()) top->setConstant(shown ? 4 : 0);
}

void SingleScanDetailsCell::scaleFonts() {
  for (const auto& [title, value] : labelPairs) {
    if (const auto label = (this->*title).get()) label->setFont(Utils::scaled(label->font(), 14));
    if (const auto label = (this->*value).get()) label->setFont(Utils::scaled(label->font(), 16));
  }
}

}  // namespace tallowmere
