#pragma once
// Runs a program as a user would, from an argument vector and without a
// shell, so that a path holding spaces or quotes stays one argument, and
// captures what it prints.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

extern char** environ;

struct ProgramResult {
  int status = -1;     // the exit status; -1 when a signal ended the program
  int signal = 0;      // the signal that ended it
  std::string output;  // standard output (and standard error unless it went elsewhere)
};

struct ProgramOptions {
  std::filesystem::path dir{};                // working folder; empty: the test's own
  std::vector<std::string> environment{};     // "NAME=value" replaces the test's NAME, "NAME" removes it
  std::filesystem::path input = "/dev/null";  // standard input
  std::filesystem::path errors{};             // standard error into this file; empty: into the output
};

namespace program_run {

inline void AppendWords(std::vector<std::string>& argv, std::string_view words) {
  for (size_t at = 0; at < words.size();) {
    const size_t start = words.find_first_not_of(" \t\n", at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(words.find_first_of(" \t\n", start), words.size());
    argv.emplace_back(words.substr(start, end - start));
    at = end;
  }
}

template <typename Part>
void Append(std::vector<std::string>& argv, const Part& part) {
  if constexpr (std::is_same_v<Part, std::filesystem::path>) {
    argv.push_back(part.string());
  } else if constexpr (std::is_same_v<Part, std::vector<std::string>>) {
    argv.insert(argv.end(), part.begin(), part.end());
  } else {
    AppendWords(argv, std::string_view(part));
  }
}

// The test's environment with the given settings put over it.
inline std::vector<std::string> Environment(const std::vector<std::string>& settings) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view current(*entry);
    bool replaced = false;
    for (const auto& setting : settings) {
      const size_t name = setting.find('=');
      replaced =
          replaced || current.substr(0, current.find('=')) == std::string_view(setting).substr(0, name);
    }
    if (!replaced) merged.emplace_back(current);
  }
  for (const auto& setting : settings)
    if (setting.find('=') != std::string::npos) merged.push_back(setting);
  return merged;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace program_run

// An argument vector from parts: a path is one argument whatever it holds,
// a vector of strings gives its strings as they are, and text is split at
// white space into words ("--f1 500 --block 256").
template <typename... Parts>
std::vector<std::string> Argv(const Parts&... parts) {
  std::vector<std::string> argv;
  (program_run::Append(argv, parts), ...);
  return argv;
}

// A program started in the background; its output is read by Finish.
class RunningProgram {
 public:
  explicit RunningProgram(std::vector<std::string> argv, const ProgramOptions& options = {}) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
      failure_ = std::string("cannot make a pipe: ") + std::strerror(errno);
      return;
    }
    output_ = pipe[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, options.input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    if (options.errors.empty()) {
      posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errors.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    auto environment = program_run::Environment(options.environment);
    const auto arguments = program_run::Pointers(argv);
    const auto settings = program_run::Pointers(environment);
    const int error = posix_spawnp(&pid_, arguments[0], &actions, nullptr, arguments.data(), settings.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (error != 0) {
      pid_ = -1;
      failure_ = "cannot run " + argv[0] + ": " + std::strerror(error);
    }
  }
  ~RunningProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t Pid() const { return pid_; }
  void Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
  }

  // Reads the output to its end and waits for the program.
  ProgramResult Finish() {
    ProgramResult result;
    if (pid_ <= 0) {
      result.output = failure_;
      return result;
    }
    std::array<char, 4096> buffer{};
    for (;;) {
      const ssize_t n = ::read(output_, buffer.data(), buffer.size());
      if (n > 0) {
        result.output.append(buffer.data(), static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
    return result;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string failure_;
};

inline ProgramResult RunProgram(std::vector<std::string> argv, const ProgramOptions& options = {}) {
  return RunningProgram(std::move(argv), options).Finish();
}

// A word for a shell command line: the text in single quotes, each single
// quote in it written as '\''. For the few programs that take a command line.
inline std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
