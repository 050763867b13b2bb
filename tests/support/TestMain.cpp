#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

// Tests end while requests they started may still be finishing on their own threads. Leaving
// without static destruction keeps those threads off torn-down singletons, as the program itself
// leaves.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::fflush(nullptr);
  _exit(result);
}
