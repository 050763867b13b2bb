/*
 * Shows one scanned unit as nine title and value label pairs whose frames are worked out in code.
 * buildNib creates the labels in labelPairs order and wires each outlet through a member pointer.
 * awakeFromNib fills the localized titles, and configure fills the values, showing "N/A" for empty
 * fields. placement is the single layout routine: layoutSubviews applies its frames and
 * fittingSize takes its height, so the drawn rows and the reported height agree. The two
 * constraints above the product line pair carry only its gaps, which showProductLine zeroes to
 * hide the pair and placement reads back.
 */
#include "app/ui/SingleScanDetailsCell.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/CardColumns.h"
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

// The product line title has no entry: showProductLine sets it while the pair shows and empties it
// while the pair is hidden.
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

// For example, an empty model code with the description "Pump" shows as "N/A / Pump" in configure.
std::string orNotAvailable(const std::string& text) { return text.empty() ? "N/A" : text; }

constexpr platform::ui::CGFloat kInset = 16;
constexpr platform::ui::CGFloat kTitleGap = 4;  // between a title and its value
constexpr platform::ui::CGFloat kPairGap = 10;  // between a value and the next title
// The width the nib is built at, and the width fittingSize measures at while the cell has no width
// yet.
constexpr platform::ui::CGFloat kDesignWidth = 375;

// Each label starts with a placeholder frame at y 0 that layoutSubviews replaces. `above` tracks
// the previous pair's value label, so the product line title can be pinned under it.
std::vector<std::shared_ptr<platform::ui::UIView>> buildNib(platform::ui::NibBuilder& nib,
                                                            platform::ui::UIResponder*) {
  using platform::ui::CGRect;
  using Attribute = platform::ui::NSLayoutConstraint::Attribute;
  auto cell = nib.make<SingleScanDetailsCell>();
  cell->setFrame(CGRect(0, 0, kDesignWidth, 520));
  auto stack = cell->contentView();
  std::shared_ptr<UILabel> above;
  for (const auto& [title, value] : labelPairs) {
    auto titleLabel = nib.make<UILabel>(CGRect(kInset, 0, kDesignWidth - 2 * kInset, 17));
    titleLabel->setFont(*platform::ui::UIFont::named(helveticaFontName, 14));
    titleLabel->setNumberOfLines(0);
    auto valueLabel = nib.make<UILabel>(CGRect(kInset, 0, kDesignWidth - 2 * kInset, 19));
    valueLabel->setFont(*platform::ui::UIFont::named(helveticaBoldFontName, 16));
    valueLabel->setNumberOfLines(0);
    stack->addSubview(titleLabel);
    stack->addSubview(valueLabel);
    (*cell).*title = titleLabel;
    (*cell).*value = valueLabel;
    // Only the product line pair gets constraints; for it, `above` is the physical status value,
    // the pair just before.
    if (title == &SingleScanDetailsCell::productLineTitleLbl) {
      // Gaps above the product line pair; 0 while it is hidden.
      const auto top = [&](const std::shared_ptr<UILabel>& view,
                           const std::shared_ptr<UILabel>& over, platform::ui::CGFloat gap) {
        auto constraint = platform::ui::NSLayoutConstraint::make(
            view, Attribute::top, platform::ui::NSLayoutConstraint::Relation::equal, over,
            Attribute::bottom, 1, gap);
        // Only a value layoutSubviews reads: the frames it gives decide.
        constraint->setPriority(platform::ui::NSLayoutConstraint::requiredPriority - 1);
        // The cell keeps only weak references to these constraints; when one is gone,
        // showProductLine skips it and placement uses a gap of 0.
        stack->addConstraint(constraint);
        return constraint;
      };
      cell->productLineTitleTopLayoutConstraint = top(titleLabel, above, kPairGap);
      cell->productLineDescTopLayoutConstraint = top(valueLabel, titleLabel, kTitleGap);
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
  // Only a first entry whose value is exactly "true" shows the pair, and then only when the unit
  // has a product line; "True" or a missing key leaves it hidden.
  const auto entries =
      AppManager::configurationEntries(AppManager::storedConfiguration(), "ShowProductLine");
  if (!entries.empty() && entries.front().value == "true" && !info.productLine.empty()) {
    showProductLine(CoreDataManager::shared().localizedText("ProductLine", "Product Line"),
                    info.productLine, true);
  }
  if (unitNoLbl) unitNoLbl->setTextColor(platform::ui::UIColor::black());
  scaleFonts();
  // This must come after scaleFonts, which would replace it; the ownership status value ends in
  // the regular Helvetica face at 16.
  if (ownershipStatusLbl) ownershipStatusLbl->setFont(Utils::scaledFont(helveticaFontName, 16));
}

// With shown false, the texts are empty and both gaps are 0, so placement gives the pair no height
// at all. With shown true, the gaps are 10 and 4, the same as kPairGap and kTitleGap.
void SingleScanDetailsCell::showProductLine(const std::string& title, const std::string& value,
                                            bool shown) {
  if (productLineLbl) productLineLbl->setText(value);
  if (productLineTitleLbl) productLineTitleLbl->setText(title);
  if (const auto top = productLineTitleTopLayoutConstraint.lock()) top->setConstant(shown ? 10 : 0);
  if (const auto top = productLineDescTopLayoutConstraint.lock()) top->setConstant(shown ? 4 : 0);
}

// Each line adds the title gap, places its titles and moves down by the tallest. It then adds the
// value gap, places the values and moves down by the tallest. For one pair per line with a 17-high
// title and a 19-high value, the title sits at y 10, the value at y 31, and the next title at y
// 60.
std::vector<std::pair<UILabel*, platform::ui::CGRect>> SingleScanDetailsCell::placement(
    platform::ui::CGFloat rowWidth, platform::ui::CGFloat* height) const {
  using platform::ui::CGFloat;
  // Clamped to 1, so a zero-width row still gives a positive wrap width.
  const CGFloat inner = std::max<CGFloat>(rowWidth - 2 * kInset, 1);
  // Two pairs to a line on a pad's width, each line as high as its higher pair.
  const std::size_t perLine = pairsSideBySide(inner) ? 2 : 1;
  // At a row width of 768 with two per line, the inner width is 736 and each column 360; the
  // second column starts at x 392.
  const CGFloat width = perLine == 2 ? (inner - kInset) / 2 : inner;
  std::vector<std::pair<UILabel*, platform::ui::CGRect>> frames;
  CGFloat y = 0;
  const auto place = [&](UILabel* label, CGFloat x, CGFloat top) {
    // A missing outlet gets no frame and takes no height, and an empty text measures 0 high.
    if (!label) return CGFloat{0};
    const auto text = label->text().value_or("");
    const CGFloat textHeight =
        text.empty() ? 0 : Utils::heightForLabelText(text, label->font(), width);
    frames.emplace_back(label, platform::ui::CGRect(x, top, width, textHeight));
    return textHeight;
  };
  constexpr std::size_t count = std::size(labelPairs);
  for (std::size_t first = 0; first < count; first += perLine) {
    CGFloat titleGap = kPairGap;
    CGFloat valueGap = kTitleGap;
    // The product line pair is the last of nine, at an even index, so it starts a line whether
    // there are one or two pairs per line; this check on `first` therefore always finds it.
    if (labelPairs[first].first == &SingleScanDetailsCell::productLineTitleLbl) {
      const auto titleTop = productLineTitleTopLayoutConstraint.lock();
      const auto valueTop = productLineDescTopLayoutConstraint.lock();
      titleGap = titleTop ? titleTop->constant() : 0;
      valueGap = valueTop ? valueTop->constant() : 0;
    }
    // With two per line, the last line holds only the product line pair.
    const std::size_t last = std::min(first + perLine, count);
    y += titleGap;
    CGFloat titles = 0;
    for (std::size_t i = first; i < last; ++i) {
      const CGFloat x = kInset + static_cast<CGFloat>(i - first) * (width + kInset);
      titles = std::max(titles, place((this->*labelPairs[i].first).get().get(), x, y));
    }
    y += titles + valueGap;
    CGFloat values = 0;
    for (std::size_t i = first; i < last; ++i) {
      const CGFloat x = kInset + static_cast<CGFloat>(i - first) * (width + kInset);
      values = std::max(values, place((this->*labelPairs[i].second).get().get(), x, y));
    }
    y += values;
  }
  // A trailing gap of 10 under the last value; layoutSubviews passes null and ignores it.
  if (height) *height = y + kPairGap;
  return frames;
}

void SingleScanDetailsCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  for (const auto& [label, frame] : placement(bounds().size.width, nullptr)) {
    label->setFrame(frame);
  }
}

platform::ui::CGSize SingleScanDetailsCell::fittingSize() const {
  platform::ui::CGFloat height = 0;
  // A cell not yet sized is measured at the design width of 375.
  const platform::ui::CGFloat width = frame().size.width > 0 ? frame().size.width : kDesignWidth;
  placement(width, &height);
  return {width, height};
}

void SingleScanDetailsCell::scaleFonts() {
  for (const auto& [title, value] : labelPairs) {
    // Titles are rescaled from base 14 and values from 16, each starting from the label's current
    // font; configure runs this on every use.
    if (const auto label = (this->*title).get()) label->setFont(Utils::scaled(label->font(), 14));
    if (const auto label = (this->*value).get()) label->setFont(Utils::scaled(label->font(), 16));
  }
}

}  // namespace tallowmere
