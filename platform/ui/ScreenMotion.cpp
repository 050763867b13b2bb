/*
 * Counts live ScreenMotion objects in one atomic counter, raised by constructors and lowered by
 * destructors.
 */
#include "platform/ui/ScreenMotion.h"

#include <atomic>

namespace platform::ui {
namespace {

std::atomic<int> motions{0};

}  // namespace

ScreenMotion::ScreenMotion() { ++motions; }
ScreenMotion::~ScreenMotion() { --motions; }

int screenMotionsInFlight() { return motions.load(); }

}  // namespace platform::ui
