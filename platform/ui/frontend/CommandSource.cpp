/*
 * Supplies the front end's command lines in two ways: a script read whole when built and handed
 * out in order, and standard input read on a thread of its own. The reader polls every 100 ms so
 * it can see the stop flag, splits what it reads at newlines, and queues the lines under the mutex
 * for next() on the main queue, waking that queue each time. End of input or a failed read passes
 * on any unfinished last line and then marks the source ended.
 */
#include "platform/ui/frontend/CommandSource.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/dispatch/MainQueue.h"

namespace platform::ui::frontend {
namespace {

// How often the reader looks whether it should stop.
constexpr int pollMilliseconds = 100;

}  // namespace

ScriptCommands::ScriptCommands(std::istream& in) {
  for (std::string line; std::getline(in, line);) {
    // Drops a trailing carriage return, so a script saved with CRLF endings reads like one with
    // LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
  }
}

std::unique_ptr<ScriptCommands> ScriptCommands::fromFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  return std::make_unique<ScriptCommands>(in);
}

CommandSource::Next ScriptCommands::next() {
  if (next_ == lines_.size()) return {Next::State::ended, {}};
  return {Next::State::line, lines_[next_++]};
}

// reader_ is the last member declared, so the mutex, the deque and the flags exist before the
// thread touches them.
StandardInputCommands::StandardInputCommands() : reader_([this] { read(); }) {}

StandardInputCommands::~StandardInputCommands() {
  stopping_ = true;
  reader_.join();
}

CommandSource::Next StandardInputCommands::next() {
  std::lock_guard lock(mutex_);
  if (!lines_.empty()) {
    Next next{Next::State::line, std::move(lines_.front())};
    lines_.pop_front();
    return next;
  }
  // Ended is answered only once the queued lines are all taken, so the lines read just before the
  // end still run.
  return {ended_ ? Next::State::ended : Next::State::notYet, {}};
}

void StandardInputCommands::arrived(std::optional<std::string> line) {
  {
    std::lock_guard lock(mutex_);
    if (line) {
      if (!line->empty() && line->back() == '\r') line->pop_back();
      lines_.push_back(std::move(*line));
    } else {
      ended_ = true;
    }
  }
  // An empty task is enough: the front end looks for input whenever the queue is idle.
  dispatch::mainQueue().async([] {});
}

void StandardInputCommands::read() {
  std::string pending;
  char buffer[4096];
  while (!stopping_) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, pollMilliseconds);
    // A timeout or an interrupted poll loops again, which is how stopping_ gets looked at every
    // 100 ms.
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    // A failed poll or a closed descriptor counts as a failed read, so both end the input below.
    const ssize_t count = ready < 0 || (input.revents & POLLNVAL) != 0
                              ? -1
                              : ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A last line with no newline still arrives before the end is marked.
      if (!pending.empty()) arrived(std::move(pending));
      arrived(std::nullopt);
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(count));
    // One read may hold several lines or part of one: "tap 1\nty" passes on "tap 1" and keeps "ty"
    // for the next read.
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      arrived(pending.substr(0, end));
      pending.erase(0, end + 1);
    }
  }
}

}  // namespace platform::ui::frontend
