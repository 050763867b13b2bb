/*
 * Runs the built program as a child, with its standard input on one pipe and its standard output
 * and error merged on another. ProgramSession owns the child and the parent's pipe ends. waitFor
 * and finish collect output through readUntil, and send writes command lines. finish or the
 * destructor reaps the child. runProgram finishes a session at once, so its input closes before
 * any command is sent.
 */
#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tests {

ProgramRun runProgram(const std::vector<std::string>& arguments, std::chrono::seconds limit) {
  ProgramSession session(arguments);
  return session.finish(limit);
}

ProgramSession::ProgramSession(const std::vector<std::string>& arguments) {
  int inputEnds[2], outputEnds[2];
  // Close-on-exec keeps every pipe end out of the child except the copies dup2 makes. If a pipe
  // fails, child_ stays -1 and started() is false.
  if (::pipe2(inputEnds, O_CLOEXEC) != 0) return;
  if (::pipe2(outputEnds, O_CLOEXEC) != 0) {
    ::close(inputEnds[0]);
    ::close(inputEnds[1]);
    return;
  }
  // A program that ended before a command reaches it must not end the test with it; the program
  // itself starts with the usual SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  // Ignored signals stay ignored across exec, so resetting SIGPIPE to its default here is what
  // gives the child its usual disposition.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inputEnds[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputEnds[1], STDERR_FILENO);

  // argv points into texts, which must outlive the spawn. posix_spawn does no PATH search, so the
  // first entry is used as a path.
  std::vector<std::string> texts{TALLOWMERE_PROGRAM};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(inputEnds[0]);
  ::close(outputEnds[1]);
  // Only the parent's ends are kept. With the child's write end closed, reading the output sees
  // end of file once the program has gone, rather than waiting out the deadline.
  input_ = inputEnds[1];
  outputPipe_ = outputEnds[0];
  if (spawned == 0) child_ = child;
}

ProgramSession::~ProgramSession() {
  // Every walk of a screen is also a check that it draws no image it lacks.
  static const std::regex missingImage(R"(Missing image: "[^"]*")");
  for (std::sregex_iterator it(output_.begin(), output_.end(), missingImage), end; it != end;
       ++it) {
    ADD_FAILURE() << "the program drew a placeholder: " << it->str()
                  << " (draw it: add a line to app/Assets/icons.tsv)";
  }
  if (input_ >= 0) ::close(input_);
  if (outputPipe_ >= 0) ::close(outputPipe_);
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
}

template <class Done>
bool ProgramSession::readUntil(Done done, std::chrono::steady_clock::time_point deadline) {
  char buffer[4096];
  while (!done()) {
    // This is checked after done(), so output already read can still satisfy a later wait after
    // the program has ended.
    if (ended_) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd readable{outputPipe_, POLLIN, 0};
    // A timeout or an interrupted poll just goes round the loop again, and the deadline check
    // above ends the wait.
    if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t got = ::read(outputPipe_, buffer, sizeof buffer);
    if (got <= 0) {
      ended_ = true;  // the program closed its output: it has ended
      continue;
    }
    output_.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

std::optional<std::vector<std::string>> ProgramSession::waitFor(const std::regex& pattern,
                                                                std::size_t from,
                                                                std::chrono::seconds limit) {
  std::smatch match;
  const auto matched = [&] {
    // An offset past the end is not a match yet, and the search only sees output from that offset
    // on.
    return from <= output_.size() &&
           std::regex_search(output_.cbegin() + static_cast<std::ptrdiff_t>(from), output_.cend(),
                             match, pattern);
  };
  if (!started() || !readUntil(matched, std::chrono::steady_clock::now() + limit))
    return std::nullopt;
  // Copies: the match points into the output, which later reads may move.
  return std::vector<std::string>(match.begin(), match.end());
}

void ProgramSession::send(const std::string& line) {
  const std::string whole = line + "\n";
  std::size_t written = 0;
  while (input_ >= 0 && written < whole.size()) {
    const ssize_t wrote = ::write(input_, whole.data() + written, whole.size() - written);
    // SIGPIPE is ignored in this process, so writing to a program that has ended fails here, and
    // the rest of the line is dropped.
    if (wrote <= 0) return;
    written += static_cast<std::size_t>(wrote);
  }
}

ProgramRun ProgramSession::finish(std::chrono::seconds limit) {
  ProgramRun run;
  if (input_ >= 0) ::close(input_);
  input_ = -1;
  if (!started()) return run;
  // A condition that never holds keeps reading until the program closes its output or the time
  // runs out.
  readUntil([] { return false; }, std::chrono::steady_clock::now() + limit);
  run.output = output_;
  int status = 0;
  if (!ended_) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, &status, 0);
    // child_ is cleared so the destructor does not kill or wait for the child again; exitCode
    // stays -1.
    child_ = -1;
    return run;
  }
  ::waitpid(child_, &status, 0);
  child_ = -1;
  // A program ended by a signal also reports -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tests
