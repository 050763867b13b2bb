#pragma once

#include <atomic>

#include "platform/forms/NetworkType.h"

namespace platform::forms {

// The forms engine's settings object, overwritten by the app before each run. The app writes
// these on the main queue while the engine may read them from its own queues, hence atomics.
class FormRepositoryConfiguration {
 public:
  static FormRepositoryConfiguration& sharedInstance();

  std::atomic<bool> offlineMode = false;
  std::atomic<NETWORK_TYPE> networkType = NETWORK_TYPE::wifi;
  std::atomic<bool> mediaToGallery = false;

 private:
  FormRepositoryConfiguration() = default;
};

}  // namespace platform::forms
