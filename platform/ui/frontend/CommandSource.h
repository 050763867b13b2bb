#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::ui::frontend {

// Where the front end's commands come from, one line at a time.
class CommandSource {
 public:
  struct Next {
    enum class State { line, notYet, ended };
    State state = State::notYet;
    std::string line;
  };

  virtual ~CommandSource() = default;
  virtual Next next() = 0;
};

// The lines of a script, all there from the start.
class ScriptCommands : public CommandSource {
 public:
  explicit ScriptCommands(std::istream& in);
  // Nothing when the file can't be read.
  static std::unique_ptr<ScriptCommands> fromFile(const std::filesystem::path& file);

  Next next() override;

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Standard input, read on a thread of its own so the main queue keeps running while a person
// types; each line that arrives wakes the main queue.
class StandardInputCommands : public CommandSource {
 public:
  StandardInputCommands();
  ~StandardInputCommands() override;

  Next next() override;

 private:
  void read();
  void arrived(std::optional<std::string> line);

  std::mutex mutex_;
  std::deque<std::string> lines_;
  bool ended_ = false;
  std::atomic<bool> stopping_{false};
  std::thread reader_;
};

}  // namespace platform::ui::frontend
