/*
 * Serves two fixed HTML pages held as constants in the program. demoPage compares the request path
 * with each page's path and returns a 200 answer carrying a copy of the matching page, or nullopt
 * so that the caller can try its other routes.
 */
#include "devserver/DemoPages.h"

namespace tallowmere::devserver {

namespace {

constexpr std::string_view kContactPage = R"(<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Contact Brantwell</title>
<style>body { font-family: sans-serif; }</style></head>
<body>
<h1>Contact us</h1>
<p>Questions about the Tallowmere app, your account or your equipment? We are glad to help.</p>
<ul>
<li>Support: mobilesupport@brantwell.com</li>
<li>Phone: +1 612 555 0100 (Monday to Friday, 7:00 to 18:00 Central)</li>
<li>Post: Brantwell Equipment Systems, 100 Harbor Street, Minneapolis, MN 55401</li>
</ul>
<script>window.demo = true;</script>
</body>
</html>
)";

constexpr std::string_view kPrivacyPage = R"(<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Privacy Policy</title></head>
<body>
<h1>Privacy policy</h1>
<p>Tallowmere keeps on your device what you need to work offline: the units you keep, your
settings and the diagnostics logs. It sends your firm's server what you enter and the
diagnostics reports you choose to send.</p>
<p>We do not sell personal data. Ask mobilesupport@brantwell.com to see or erase what we hold
about you.</p>
</body>
</html>
)";

}  // namespace

// The comparison is exact and case-sensitive, so "pages/Contact", "/pages/contact" or a trailing
// slash match nothing.
std::optional<OperationAnswer> demoPage(std::string_view path) {
  if (path == "pages/contact")
    return OperationAnswer{200, std::string(kContactPage), "text/html; charset=utf-8"};
  if (path == "pages/privacy")
    return OperationAnswer{200, std::string(kPrivacyPage), "text/html; charset=utf-8"};
  // Any other path, the empty one included, is left to the caller.
  return std::nullopt;
}

}  // namespace tallowmere::devserver
