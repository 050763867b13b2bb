/*
 * Starts the default development server on construction; a failed start is a non-fatal test
 * failure.
 */
#include "tests/support/LocalDevServer.h"

#include <gtest/gtest.h>

namespace tests {

LocalDevServer::LocalDevServer() {
  EXPECT_TRUE(server_.start()) << "the development server could not listen on 127.0.0.1";
}

}  // namespace tests
