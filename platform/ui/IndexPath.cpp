/*
 * Prints an index path as section then row, for example [0, 3].
 */
#include "platform/ui/IndexPath.h"

#include <ostream>

namespace platform::ui {

std::ostream& operator<<(std::ostream& out, const IndexPath& indexPath) {
  return out << '[' << indexPath.section << ", " << indexPath.row << ']';
}

}  // namespace platform::ui
