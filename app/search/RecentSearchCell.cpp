/*
 * Builds the home screen's recent-search row in code and fills it from a stored search. The nib
 * lays out a title, an elapsed-time label and a bottom line. configure picks the searched value by
 * the search's type and phrases its age with timeAgo, which reads the clock on each call.
 */
#include "app/search/RecentSearchCell.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/model/CoreDataManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/CellNib.h"
#include "app/ui/Utils.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/LayoutPriority.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/Utf8.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGRect;

// A unit of elapsed time: the localization key, the plural fallback word and the unit's length in
// seconds. A month counts 31 days and a year 365.
struct TimeUnit {
  const char* key;
  const char* word;
  double seconds;
};

// Largest last: the text takes the largest unit that counts at least one.
constexpr std::array<TimeUnit, 7> kUnits{{
    {"Seconds", "seconds", 1},
    {"Minutes", "minutes", 60},
    {"Hours", "hours", 3600},
    {"Days", "days", 86400},
    {"Weeks", "weeks", 604800},
    {"Months", "months", 2678400},
    {"Years", "years", 31536000},
}};

// The number as "%.0f" writes it: rounded to a whole number, halves to even.
std::string wholeNumber(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

}  // namespace

std::shared_ptr<ui::UINib> RecentSearchCell::nib() {
  // Frames give the 375-point design size. The cell is the nib's one top-level view, and its three
  // outlets are wired before it is returned.
  return registeredNib(reuseIdentifier, [](ui::NibBuilder& nib, ui::UIResponder*) {
    auto cell = nib.make<RecentSearchCell>();
    cell->setFrame(CGRect(0, 0, 375, 44));
    auto title = layout::placed(nib.make<ui::UILabel>(CGRect(16, 0, 220, 44)));
    title->setFont(Utils::font(helveticaFontName, 16));
    auto time = layout::placed(nib.make<ui::UILabel>(CGRect(236, 0, 123, 44)));
    time->setFont(Utils::font(helveticaFontName, 16));
    time->setTextAlignment(ui::NSTextAlignment::right);
    time->setTextColor(ui::UIColor::gray());
    auto line = layout::placed(nib.make<ui::UIView>(CGRect(16, 43, 343, 1)));
    line->setBackgroundColor(ui::UIColor::lightGray());
    auto& content = *cell->contentView();
    for (const auto& view : std::vector<std::shared_ptr<ui::UIView>>{title, time, line}) {
      content.addSubview(view);
    }
    // The title, the time and the line follow the row's width.
    for (const auto& label : {title, time}) {
      ui::NSLayoutConstraint::activate(
          {label->topAnchor().constraintEqualTo(content.topAnchor()),
           label->bottomAnchor().constraintEqualTo(content.bottomAnchor())});
    }
    // The time takes at least its 123 points and what its text needs beyond that; the title
    // gives way.
    ui::setContentHuggingPriority(*time, ui::layoutPriority::defaultLow + 1,
                                  ui::LayoutAxis::horizontal);
    ui::setContentCompressionResistancePriority(*title, ui::layoutPriority::defaultHigh - 1,
                                                ui::LayoutAxis::horizontal);
    ui::NSLayoutConstraint::activate(
        {title->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 16),
         title->trailingAnchor().constraintEqualTo(time->leadingAnchor()),
         layout::sizeBound(*time, ui::NSLayoutConstraint::Attribute::width,
                           ui::NSLayoutConstraint::Relation::greaterThanOrEqual, 123),
         time->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -16)});
    layout::pinBottomLine(*line, content, 16, 16);
    cell->titleLbl = title;
    cell->timeLapsedLbl = time;
    cell->bottomLineView = line;
    return std::vector<std::shared_ptr<ui::UIView>>{cell};
  });
}

std::optional<std::string> RecentSearchCell::timeAgo(std::chrono::system_clock::time_point since) {
  const double interval = std::chrono::duration<double>(platform::Clock::now() - since).count();
  // Walks from years down to seconds and stops at the first unit whose rounded count is above
  // zero. Example: 100 s is 0 in years through hours, then 100/60 ≈ 1.67 rounds to "2", giving "2
  // minutes ago". For 30 s, 0.5 minutes rounds to even "0", so it falls through to "30 seconds
  // ago".
  for (auto unit = kUnits.rbegin(); unit != kUnits.rend(); ++unit) {
    const auto number = wholeNumber(interval / unit->seconds);
    // The rounded text decides, not the raw quotient. "0" and any negative text (a time still to
    // come, e.g. "-3") are skipped.
    if (std::strtod(number.c_str(), nullptr) <= 0) continue;
    auto word = CoreDataManager::shared().localizedText(unit->key, unit->word);
    // A count of exactly one drops the word's last character, counted in UTF-8 characters so a
    // localized word is not cut inside a multi-byte letter: "minutes" becomes "minute". An empty
    // word stays empty.
    if (number == "1") {
      const auto count = ui::utf8::characterCount(word);
      word = std::string(ui::utf8::slice(word, 0, count == 0 ? 0 : count - 1));
    }
    return number + " " + word + " " + CoreDataManager::shared().localizedText("Ago", "ago");
  }
  // Reached when every unit rounds to zero or below: under half a second, or a time still to come.
  return std::nullopt;
}

// Keeps the entry, then shows the searched value chosen by the search's type; a cycle count sets
// no title text. Both fonts go through Utils::scaled at 16 points on every call.
void RecentSearchCell::configure(const RecentSearchResult& entry) {
  recentSearchItem = entry;
  if (titleLbl) {
    switch (entry.recentSearchType) {
      case RecentSearchType::unit:
      case RecentSearchType::customerUnit:
        titleLbl->setText(entry.unitNo);
        break;
      case RecentSearchType::barcode:
        titleLbl->setText(entry.barcodeNo);
        break;
      case RecentSearchType::customer:
        titleLbl->setText(entry.customerId);
        break;
      case RecentSearchType::cycleCount:
        break;
    }
    titleLbl->setFont(Utils::scaled(titleLbl->font(), 16));
  }
  if (timeLapsedLbl) {
    // When timeAgo gives nothing, the label's text is left as it was.
    if (const auto text = timeAgo(entry.createdOn)) timeLapsedLbl->setText(*text);
    timeLapsedLbl->setFont(Utils::scaled(timeLapsedLbl->font(), 16));
  }
}

}  // namespace tallowmere
