#pragma once

#include <string_view>

namespace platform::net {

// Whether a request session can send to this text as it stands: an absolute http or https URL
// with a host, no user name or password, and nothing in it that would first need escaping
// (blanks, control characters).
bool isSendableURL(std::string_view text);

// Whether the text parses as a URL that names a user, a password or login options.
bool carriesCredentials(std::string_view text);

// A sendable URL that keeps what it carries private: https, or plain http only to this machine
// (127.0.0.0/8, ::1, localhost).
bool isPrivateURL(std::string_view text);
// Whether a sendable URL names this machine (127.0.0.0/8, ::1, localhost).
bool isLoopbackURL(std::string_view text);

}  // namespace platform::net
