#pragma once
// Runs tarvex-host without a shell, so that no path is ever parsed as shell
// words: in a folder of the test's own, its temporary folder inside that
// folder, with standard input, output and error from descriptors or files.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// A private folder for one test (mkdtemp), removed with all it holds.
class TestFolder {
 public:
  TestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "virelance-batch-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    if (!path_.empty()) std::filesystem::create_directory(path_ / "tmp");
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::filesystem::path Tmp() const { return path_ / "tmp"; }

 private:
  std::filesystem::path path_;
};

struct Spawn {
  std::vector<std::string> argv = {};  // argv[0] is the program's path
  std::filesystem::path folder = {};   // the working folder; its "tmp" is TMPDIR
  int in = -1, out = -1;  // descriptors for standard input and output (-1: /dev/null, the file below)
  std::filesystem::path outFile = {};  // standard output into a file (when `out` is -1 and this is set)
  std::filesystem::path errFile = {};  // standard error into a file (else /dev/null)
  std::vector<std::string> env = {};   // more NAME=value entries
};

// Starts the program; returns its pid (or -1).
inline pid_t Start(const Spawn& spawn) {
  std::vector<char*> argv;
  for (const auto& word : spawn.argv) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envText{"TMPDIR=" + (spawn.folder / "tmp").string()};
  for (const auto& entry : spawn.env) envText.push_back(entry);
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "TMPDIR=", 7) != 0) envText.emplace_back(*e);
  std::vector<char*> env;
  for (auto& entry : envText) env.push_back(entry.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, spawn.folder.c_str());
  if (spawn.in >= 0)
    posix_spawn_file_actions_adddup2(&actions, spawn.in, STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (spawn.out >= 0)
    posix_spawn_file_actions_adddup2(&actions, spawn.out, STDOUT_FILENO);
  else if (!spawn.outFile.empty())
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, spawn.outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (!spawn.errFile.empty())
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, spawn.errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  else
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status (128 + the signal when one ended it; -1 when it did not run).
inline int Finish(pid_t pid) {
  if (pid < 0) return -1;
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

inline int RunToEnd(const Spawn& spawn) { return Finish(Start(spawn)); }

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The tarvex-host command line: the program, then the words given.
inline std::vector<std::string> Host(std::vector<std::string> words) {
  words.insert(words.begin(), VIRELANCE_HOST_PATH);
  return words;
}
