/*
 * Checks the firmware platform profile, read through ProbeSources, against "low-power"; an
 * unreadable profile file gives false.
 */
#include "corvina/Utility/LogSupport/System.h"

#include "corvina/Utility/LogSupport/ProbeSources.h"

namespace corvina {

bool System::isLowPowerModeEnabled() {
  return ProbeSources::readLine("sys/firmware/acpi/platform_profile").value_or("") == "low-power";
}

}  // namespace corvina
