#include <gtest/gtest.h>
#include <unistd.h>

// The shell's tests end while sign-in procedures they started may still be finishing on their
// own threads; leaving without static destruction keeps those threads off torn-down singletons,
// as the program itself leaves.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  std::fflush(nullptr);
  _exit(result);
}
