#include <gtest/gtest.h>

#include "platform/net/RequestURL.h"

namespace {

using platform::net::carriesCredentials;
using platform::net::isPrivateURL;
using platform::net::isSendableURL;

TEST(RequestURL, AUrlWithCredentialsIsNeverSent) {
  struct Case {
    const char* url;
    bool credentials;
    bool sendable;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/", false, true},
      {"https://service.example/api/", false, true},
      {"http://user:password@127.0.0.1:8080/", true, false},
      {"https://user@service.example/", true, false},
      {"https://:secret@service.example/", true, false},
      {"https://user;auth=NTLM@service.example/", true, false},
      {"http://127.0.0.1:8080/?next=user@host", false, true},
      {"not a url", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(carriesCredentials(c.url), c.credentials);
    EXPECT_EQ(isSendableURL(c.url), c.sendable);
    if (c.credentials) {
      EXPECT_FALSE(isPrivateURL(c.url));
    }
  }
}

}  // namespace
