#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ui::frontend {

// Carries out the front end's commands on the key window, the way a person's finger and keyboard
// would: taps go through hit testing, typing through the text field's delegate. Items are
// numbered as the front end's list numbers them at the moment the command runs.
class CommandInterpreter {
 public:
  struct Outcome {
    std::string message;
    // The command could not be carried out as written (no such item, wrong kind, bad number).
    // A tap that something else took is not a failure: it says nothing happened.
    bool failed = false;
    bool quit = false;
    // Let the app run this long before the next command.
    double waitSeconds = 0;
  };

  // `snapshotDirectory`: where `snap` names go; without one they are paths of their own.
  explicit CommandInterpreter(std::optional<std::filesystem::path> snapshotDirectory = {});

  // One line: a command with its arguments; blank lines and lines starting with # do nothing.
  Outcome execute(std::string_view line);

  static std::string help();

  // The line as the transcript repeats it: a typed text shows in clear only when its target is
  // a text field on screen that is not secure, else one dot a character, as a secure field
  // shows it.
  static std::string echoed(std::string_view line);

 private:
  std::optional<std::filesystem::path> snapshotDirectory_;
};

}  // namespace platform::ui::frontend
