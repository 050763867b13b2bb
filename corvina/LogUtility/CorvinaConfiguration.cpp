/*
 * Holds the single configuration instance, created on first use and never destroyed.
 */
#include "corvina/LogUtility/CorvinaConfiguration.h"

namespace corvina {

CorvinaConfiguration& CorvinaConfiguration::sharedInstance() {
  static CorvinaConfiguration* const instance = new CorvinaConfiguration();
  return *instance;
}

}  // namespace corvina
