#include <gtest/gtest.h>

#include "app/settings/ServiceURLRule.h"

namespace tests {
namespace {

using tallowmere::ServiceURLCheck;

struct URLCase {
  const char* url;
  ServiceURLCheck expected;
};

TEST(ServiceURLRule, ThePatternAndPlainHttpOnlyHere) {
  const URLCase cases[] = {
      {"https://connect.example.com/TallowmereAPI/api/", ServiceURLCheck::acceptable},
      {"https://connect.example.com:8443/api/", ServiceURLCheck::acceptable},
      {"https://example.com", ServiceURLCheck::acceptable},
      // A server's root.
      {"https://example.com/", ServiceURLCheck::acceptable},
      {"http://127.0.0.1:47321/", ServiceURLCheck::acceptable},
      {"https://example.com/api/v1?x=1#top", ServiceURLCheck::acceptable},
      // An unescaped "." in the pattern takes any character between host parts.
      {"https://example-com", ServiceURLCheck::acceptable},
      {"https://example.com/a b", ServiceURLCheck::acceptable},
      {"http://127.8.9.10/api/", ServiceURLCheck::acceptable},
      {"http://localhost:8080/", ServiceURLCheck::acceptable},
      // Plain http anywhere else would carry the password and the token in clear.
      {"http://connect.example.com/api/", ServiceURLCheck::plainHttpElsewhere},
      {"http://128.0.0.1/", ServiceURLCheck::plainHttpElsewhere},
      {"http://localhost.example.com/", ServiceURLCheck::plainHttpElsewhere},
      {"http://127.0.0.1.example.com/", ServiceURLCheck::plainHttpElsewhere},
      {"http://10.0.0.5:8080/", ServiceURLCheck::plainHttpElsewhere},
      // The scheme in lower case only, and something after it.
      {"HTTPS://example.com/", ServiceURLCheck::invalid},
      {"Https://example.com/", ServiceURLCheck::invalid},
      {"example.com/api/", ServiceURLCheck::invalid},
      {"https://", ServiceURLCheck::invalid},
      {"http://", ServiceURLCheck::invalid},
      {"ftp://example.com/", ServiceURLCheck::invalid},
      {"", ServiceURLCheck::invalid},
      // A bracketed address has colons, which the host part never takes.
      {"http://[::1]:8080/", ServiceURLCheck::invalid},
      // No credentials inside the URL.
      {"https://dana@example.com/api/", ServiceURLCheck::invalid},
      {"https://dana:secret@example.com/api/", ServiceURLCheck::invalid},
      {"http://dana@127.0.0.1/", ServiceURLCheck::invalid},
  };
  for (const auto& [url, expected] : cases) {
    EXPECT_EQ(tallowmere::checkServiceURL(url), expected) << url;
  }
}

}  // namespace
}  // namespace tests
