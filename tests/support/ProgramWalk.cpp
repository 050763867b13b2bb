#include "tests/support/ProgramWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "tests/support/DemoDevServer.h"

namespace tests {

void ProgramWalk::act(const std::string& pattern, const std::string& command,
                      const std::string& rest) {
  const auto found = app_.waitFor(std::regex(pattern), from_);
  ASSERT_TRUE(found) << "waiting for " << pattern << "\n" << sinceLastCommand();
  send(command + " " + (*found)[1] + rest);
}

void ProgramWalk::actOnSettled(const std::string& item, const std::string& command,
                               const std::string& rest) {
  settle(1);
  const auto number = lastItem(item);
  ASSERT_FALSE(number.empty()) << item << "\n" << lastListing();
  send(command + " " + number + rest);
}

void ProgramWalk::pickRow(const std::string& title) {
  const auto found = app_.waitFor(
      std::regex(
          R"(\n ?(\d+) table, rows \d+-\d+ of \d+\n(?:     row \d+ "[^\n]*\n)*     row (\d+) ")" +
          title + "\""),
      from_);
  ASSERT_TRUE(found) << "waiting for a row " << title << "\n" << sinceLastCommand();
  send("row " + (*found)[1] + " " + (*found)[2]);
}

std::string ProgramWalk::runUntilShown(const std::string& pattern, int seconds) {
  const auto start = app_.output().size();
  const std::regex wanted(pattern);
  for (int waited = 0; waited < seconds; ++waited) {
    settle(1);
    if (::testing::Test::HasFatalFailure()) return {};
    auto shown = app_.output().substr(start);
    if (std::regex_search(shown, wanted)) return shown;
  }
  const auto& output = app_.output();
  ADD_FAILURE() << pattern << " did not show within " << seconds << " s\n"
                << output.substr(
                       std::max(start, output.size() - std::min<std::size_t>(output.size(), 4000)));
  return {};
}

void ProgramWalk::signIn(const std::string& user) {
  // Each field is the text field listed after its caption ("Username" or "AD Username"); the
  // first once nothing covers the screen.
  act(R"(\n ?\d+ UILabel "[^"\n]*Username"\n ?(\d+) text field[^(\n]*\n)", "type", " " + user);
  act(R"(\n ?\d+ UILabel "[^"\n]*Password"\n ?(\d+) text field[^(\n]*\n)", "type",
      " " + DemoDevServer::demoPassword(user));
  act(R"(\n ?(\d+) \[SIGN IN\]\n)", "tap");
  waitToSee("Tallowmere.ContainerViewController");
}

void ProgramWalk::switchOfflineModeOn(const std::string& menuButton) {
  act(menuButton, "tap");
  act(R"(\n ?(\d+) \S+ <settings>\n)", "tap");
  waitToSee("Miscellaneous Settings");
  if (::testing::Test::HasFatalFailure()) return;
  // The menu slides away meanwhile, which numbers the items anew: read them once it has gone.
  settle(2);
  const auto offlineSwitch = lastItem(R"(LabelSwitch "Offline Mode": .*)");
  ASSERT_FALSE(offlineSwitch.empty()) << sinceLastCommand();
  send("tap " + offlineSwitch);
  act(R"(\n ?(\d+) \[(?:YES|Yes)\]\n)", "tap");
  waitToSee("Offline Mode is Activated");
}

void ProgramWalk::waitToSee(const std::string& pattern) {
  ASSERT_TRUE(app_.waitFor(std::regex(pattern), from_)) << "waiting for " << pattern << "\n"
                                                        << sinceLastCommand();
}

void ProgramWalk::send(const std::string& line) {
  // The front end draws a screen once it has settled, before it runs the next command: after a
  // snapshot or a comment, which change nothing, the screen shown last is still the one to act on.
  const bool changesNothing = line.starts_with("snap ") || line.starts_with("#");
  const auto& output = app_.output();
  const auto lastScreen = output.rfind("\nTallowmere.");
  from_ = changesNothing && lastScreen != std::string::npos ? lastScreen : output.size();
  app_.send(line);
}

void ProgramWalk::settle(int seconds) {
  send("wait " + std::to_string(seconds));
  // A comment line is echoed only once the wait is over and the screens it drew are out.
  app_.send("# settled");
  waitToSee(R"(\n> # settled\n)");
}

std::string ProgramWalk::lastListing() const {
  const auto& output = app_.output();
  const auto screen = output.rfind("\nTallowmere.");
  return output.substr(screen == std::string::npos ? 0 : screen);
}

std::string ProgramWalk::lastItem(const std::string& pattern) const {
  const std::string listing = lastListing();
  std::string number;
  const std::regex item("\n ?(\\d+) " + pattern + "\n");
  for (std::sregex_iterator at(listing.begin(), listing.end(), item), end; at != end; ++at) {
    number = (*at)[1];
  }
  return number;
}

}  // namespace tests
