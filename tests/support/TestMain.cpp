#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/foundation/Bundle.h"
#include "platform/ui/UIImage.h"

// Tests end while requests they started may still be finishing on their own threads. Leaving
// without static destruction keeps those threads off torn-down singletons, as the program itself
// leaves.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The app's own images, as the program reads them.
  platform::ui::UIImage::setAssetDirectories({platform::Bundle::main().assetCatalogue()});
  const int result = RUN_ALL_TESTS();
  std::fflush(nullptr);
  _exit(result);
}
