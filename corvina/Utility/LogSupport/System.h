#pragma once

#include "corvina/Utility/LogSupport/CPU.h"
#include "corvina/Utility/LogSupport/Hardware.h"
#include "corvina/Utility/LogSupport/Memory.h"

namespace corvina {

// The probes under one roof: System::cpu::applicationUsage(), System::memory::systemUsage()...
struct System {
  using hardware = Hardware;
  using cpu = CPU;
  using memory = Memory;

  // The firmware's platform profile set to "low-power"; false where the host has none.
  static bool isLowPowerModeEnabled();
};

}  // namespace corvina
