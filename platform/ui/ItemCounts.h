#pragma once

#include <algorithm>
#include <vector>

namespace platform::ui {

// How many items each group of a data source holds (rows per section, rows per wheel), asked
// once; negative answers count as none.
class ItemCounts {
 public:
  template <class CountGroups, class CountItems>
  static ItemCounts ask(CountGroups countGroups, CountItems countItems) {
    ItemCounts counts;
    for (int group = 0, groups = std::max(0, countGroups()); group < groups; ++group) {
      counts.perGroup_.push_back(std::max(0, countItems(group)));
    }
    return counts;
  }

  int groups() const { return static_cast<int>(perGroup_.size()); }
  // None for a group that does not exist.
  int items(int group) const {
    return group >= 0 && group < groups() ? perGroup_[static_cast<std::size_t>(group)] : 0;
  }

 private:
  std::vector<int> perGroup_;
};

}  // namespace platform::ui
