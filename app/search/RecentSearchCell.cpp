#include "app/search/RecentSearchCell.h"

#include "app/model/CoreDataManager.h"
#include "app/ui/AutoLayout.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {

namespace ui = platform::ui;

RecentSearchCell::RecentSearchCell() : UITableViewCell(CellStyle::defaultStyle, reuseIdentifier) {
  titleLbl = std::make_shared<ui::UILabel>(ui::CGRect{{16, 0}, {240, 44}});
  timeLbl = std::make_shared<ui::UILabel>(ui::CGRect{{256, 0}, {100, 44}});
  timeLbl->setTextAlignment(ui::NSTextAlignment::right);
  bottomLineView = std::make_shared<ui::UIView>(ui::CGRect{{16, 43}, {340, 1}});
  bottomLineView->setBackgroundColor(ui::UIColor::lightGray());
  contentView()->addSubview(titleLbl);
  contentView()->addSubview(timeLbl);
  contentView()->addSubview(bottomLineView);
  // The title, the time and the line follow the row's width.
  auto& content = *contentView();
  for (const auto& view : std::vector<std::shared_ptr<ui::UIView>>{titleLbl, timeLbl}) {
    layout::placed(view);
    ui::NSLayoutConstraint::activate(
        {view->topAnchor().constraintEqualTo(content.topAnchor()),
         view->bottomAnchor().constraintEqualTo(content.bottomAnchor())});
  }
  layout::placed(bottomLineView);
  ui::NSLayoutConstraint::activate(
      {titleLbl->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 16),
       titleLbl->trailingAnchor().constraintEqualTo(timeLbl->leadingAnchor()),
       timeLbl->widthAnchor().constraintEqualToConstant(100),
       timeLbl->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -19)});
  layout::pinBottomLine(*bottomLineView, content, 16, 19);
}

std::string RecentSearchCell::titleText(const RecentSearchResult& entry) {
  auto& texts = CoreDataManager::shared();
  switch (entry.recentSearchType) {
    case RecentSearchType::customer:
      return texts.localizedText("CustomerName", "Customer Name") + ": " + entry.customerId;
    case RecentSearchType::barcode:
      return texts.localizedText("BarcodeScan", "Barcode Scan") + ": " + entry.barcodeNo;
    default:
      return texts.localizedText("UnitNumber", "Unit #") + ": " + entry.unitNo;
  }
}

std::string RecentSearchCell::elapsedText(std::chrono::system_clock::time_point since) {
  using namespace std::chrono;
  const auto seconds = duration_cast<std::chrono::seconds>(platform::Clock::now() - since).count();
  if (seconds < 60) return "now";
  if (seconds < 3600) return std::to_string(seconds / 60) + " min";
  if (seconds < 86400) return std::to_string(seconds / 3600) + " h";
  return std::to_string(seconds / 86400) + " d";
}

void RecentSearchCell::configure(const RecentSearchResult& entry) {
  titleLbl->setText(titleText(entry));
  timeLbl->setText(elapsedText(entry.createdOn));
}

}  // namespace tallowmere
