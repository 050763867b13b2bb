/*
 * Computes row positions in a sectioned table from section row counts, a sparse set of known
 * heights and one default height. The constructor lays out each section's top and height once and
 * records, for every known row, the extra height contributed by the known rows above it. top,
 * height and firstRowEndingBelow then use binary searches over these lists. next and previous step
 * across sections and skip empty ones.
 */
#include "platform/ui/TableRowGeometry.h"

#include <algorithm>

namespace platform::ui {

TableRowGeometry::TableRowGeometry(const std::vector<int>& rowsPerSection,
                                   const std::map<IndexPath, CGFloat>& knownHeights,
                                   CGFloat defaultHeight)
    : defaultHeight_(defaultHeight) {
  sections_.resize(rowsPerSection.size());
  for (std::size_t at = 0; at < rowsPerSection.size(); ++at) {
    // A negative row count is clamped to zero rows.
    sections_[at].rows = std::max(0, rowsPerSection[at]);
  }
  for (const auto& [indexPath, height] : knownHeights) {
    // Known heights for rows or sections outside the counts are dropped.
    if (!contains(indexPath)) continue;
    // The lower_bound lookups below need each section's known list in ascending row order.
    sections_[static_cast<std::size_t>(indexPath.section)].known.push_back(
        {indexPath.row, height, 0});
  }
  CGFloat top = 0;
  for (auto& section : sections_) {
    CGFloat excess = 0;
    // Example with default 44 and known rows 2 at 60 and 5 at 30: row 2 gets excessBefore 0 and
    // row 5 gets 16. The section excess ends at 16 - 14 = 2, so a 10-row section is 440 + 2 = 442
    // high.
    for (auto& known : section.known) {
      known.excessBefore = excess;
      excess += known.height - defaultHeight_;
    }
    section.top = top;
    section.height = static_cast<CGFloat>(section.rows) * defaultHeight_ + excess;
    top += section.height;
  }
  totalHeight_ = top;
}

const TableRowGeometry::Section* TableRowGeometry::section(int index) const {
  if (index < 0 || index >= static_cast<int>(sections_.size())) return nullptr;
  return &sections_[static_cast<std::size_t>(index)];
}

bool TableRowGeometry::contains(const IndexPath& indexPath) const {
  const auto* found = section(indexPath.section);
  return found && indexPath.row >= 0 && indexPath.row < found->rows;
}

CGFloat TableRowGeometry::excessAbove(const Section& section, int row) const {
  auto known = std::lower_bound(section.known.begin(), section.known.end(), row,
                                [](const KnownRow& known, int row) { return known.row < row; });
  if (known == section.known.end()) {
    if (section.known.empty()) return 0;
    const auto& last = section.known.back();
    // Every known row lies above `row`, so the excess includes the last one's own excess too. In
    // the example, row 7 gives 16 + 30 - 44 = 2.
    return last.excessBefore + last.height - defaultHeight_;
  }
  return known->excessBefore;
}

CGFloat TableRowGeometry::height(const IndexPath& indexPath) const {
  const auto* found = section(indexPath.section);
  if (!found) return 0;
  auto known = std::lower_bound(found->known.begin(), found->known.end(), indexPath.row,
                                [](const KnownRow& known, int row) { return known.row < row; });
  // Rows with no recorded height fall back to the default, and so do rows past the section's
  // count.
  return known != found->known.end() && known->row == indexPath.row ? known->height
                                                                    : defaultHeight_;
}

CGFloat TableRowGeometry::top(const IndexPath& indexPath) const {
  const auto* found = section(indexPath.section);
  if (!found) return 0;
  // In the example, row 7 of a section at top 0 lies at 7 * 44 + 2 = 310.
  return found->top + static_cast<CGFloat>(indexPath.row) * defaultHeight_ +
         excessAbove(*found, indexPath.row);
}

CGFloat TableRowGeometry::bottom(const Section& section, int row) const {
  // Recovers the section's index by pointer arithmetic, so `section` must be an element of
  // sections_.
  const int index = static_cast<int>(&section - sections_.data());
  return top({index, row}) + height({index, row});
}

std::optional<IndexPath> TableRowGeometry::firstRowEndingBelow(CGFloat y) const {
  for (std::size_t at = 0; at < sections_.size(); ++at) {
    const auto& section = sections_[at];
    // Skips empty sections and those ending at or above `y`; a section that remains has its last
    // row ending below `y`, so the search always lands on a row.
    if (section.rows == 0 || section.top + section.height <= y) continue;
    // Bottoms never decrease down a section: halve the rows until the first one below `y`.
    int low = 0, high = section.rows - 1;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      // This row ends below `y`, so the answer is this row or an earlier one.
      if (bottom(section, middle) > y) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return IndexPath{static_cast<int>(at), low};
  }
  return std::nullopt;
}

std::optional<IndexPath> TableRowGeometry::next(const IndexPath& indexPath) const {
  if (const auto* found = section(indexPath.section); found && indexPath.row + 1 < found->rows) {
    return IndexPath{indexPath.section, indexPath.row + 1};
  }
  // Looks for the first row of the next non-empty section; an invalid section index starts the
  // search just after it.
  for (int index = indexPath.section + 1; index < static_cast<int>(sections_.size()); ++index) {
    if (sections_[static_cast<std::size_t>(index)].rows > 0) return IndexPath{index, 0};
  }
  return std::nullopt;
}

std::optional<IndexPath> TableRowGeometry::previous(const IndexPath& indexPath) const {
  if (indexPath.row > 0 && section(indexPath.section)) {
    return IndexPath{indexPath.section, indexPath.row - 1};
  }
  // A section index past the end is clamped, so the search starts from the last section.
  for (int index = std::min(indexPath.section, static_cast<int>(sections_.size())) - 1; index >= 0;
       --index) {
    const int rows = sections_[static_cast<std::size_t>(index)].rows;
    if (rows > 0) return IndexPath{index, rows - 1};
  }
  return std::nullopt;
}

}  // namespace platform::ui
