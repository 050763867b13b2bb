#pragma once

#include <compare>
#include <iosfwd>

namespace platform::ui {

// A row of a sectioned list. Orders by section, then row.
struct IndexPath {
  int section = 0;
  int row = 0;

  auto operator<=>(const IndexPath&) const = default;
};

std::ostream& operator<<(std::ostream& out, const IndexPath& indexPath);

}  // namespace platform::ui
