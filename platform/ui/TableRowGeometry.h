#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {

// Where the rows of a table lie, without a record per row: only the rows whose height is known
// (asked or measured) are kept; every other row counts at the default height. A row's position is
// then arithmetic over the known rows above it, so the cost of a question grows with the rows
// that were shown, never with the row count.
class TableRowGeometry {
 public:
  // Rows per section (negative counts as none), the known heights and the height of every other
  // row (above zero).
  TableRowGeometry(const std::vector<int>& rowsPerSection,
                   const std::map<IndexPath, CGFloat>& knownHeights, CGFloat defaultHeight);

  bool contains(const IndexPath& indexPath) const;
  CGFloat height(const IndexPath& indexPath) const;
  CGFloat top(const IndexPath& indexPath) const;
  CGFloat totalHeight() const { return totalHeight_; }
  // The first row whose bottom lies below `y`; nothing when every row ends above it.
  std::optional<IndexPath> firstRowEndingBelow(CGFloat y) const;
  // The row after (before) this one, across sections; nothing at the end (start).
  std::optional<IndexPath> next(const IndexPath& indexPath) const;
  std::optional<IndexPath> previous(const IndexPath& indexPath) const;

 private:
  struct KnownRow {
    int row;
    CGFloat height;
    CGFloat excessBefore;  // what the known rows above it add beyond the default height
  };
  struct Section {
    int rows = 0;
    CGFloat top = 0;
    CGFloat height = 0;
    std::vector<KnownRow> known;  // by row
  };

  const Section* section(int index) const;
  // Known rows above `row` add this much beyond the default height.
  CGFloat excessAbove(const Section& section, int row) const;
  CGFloat bottom(const Section& section, int row) const;

  std::vector<Section> sections_;
  CGFloat defaultHeight_;
  CGFloat totalHeight_ = 0;
};

}  // namespace platform::ui
