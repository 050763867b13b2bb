#pragma once

#include <memory>

namespace platform::ui {
class UITableView;
}

namespace tallowmere {

enum class TableBackgroundState { noData = 0, loading = 1, none = 2 };

// Puts "No data available", a spinner or nothing behind the table's rows, on a later turn of the
// main queue (from any queue; nothing happens once the table is gone).
void setBackgroundState(const std::shared_ptr<platform::ui::UITableView>& table,
                        TableBackgroundState state);

}  // namespace tallowmere
