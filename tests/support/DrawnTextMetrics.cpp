#include "tests/support/DrawnTextMetrics.h"

#include <memory>

#include "platform/ui/frontend/CairoTextMetrics.h"

namespace tests {

// Installs the Cairo-based metrics process-wide; the destructor sets nullptr rather than restoring
// whatever metrics were set before.
DrawnTextMetrics::DrawnTextMetrics() {
  platform::ui::setTextMetrics(std::make_shared<platform::ui::frontend::CairoTextMetrics>());
}

DrawnTextMetrics::~DrawnTextMetrics() { platform::ui::setTextMetrics(nullptr); }

}  // namespace tests
