// The cache release of a file about to be replaced: a large clean file
// leaves the page cache with its bytes unchanged; a small file, a file with
// unwritten pages, a FIFO and a missing file are left alone, without
// waiting on anything.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/CacheRelease.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kMinimum = 1 << 20;

struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "cache-release-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::vector<char> Pattern(size_t bytes) {
  std::vector<char> data(bytes);
  for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<char>(i * 7 + i / 4096);
  return data;
}

// Writes the bytes, on the disk too when `clean`.
void WriteFile(const fs::path& path, const std::vector<char>& data, bool clean) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  if (clean) {
    ASSERT_EQ(::fsync(fd), 0);
  }
  ::close(fd);
}

std::vector<char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The share of the file's pages in the page cache.
double CachedShare(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  ::fstat(fd, &st);
  const auto bytes = static_cast<size_t>(st.st_size);
  void* map = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident((bytes + page - 1) / page);
  ::mincore(map, bytes, resident.data());
  ::munmap(map, bytes);
  size_t cached = 0;
  for (const unsigned char r : resident) cached += r & 1;
  return static_cast<double>(cached) / static_cast<double>(resident.size());
}

TEST(CacheRelease, ALargeCleanFileLeavesTheCacheWithItsBytesUnchanged) {
  if (!CacheRelease::Available()) GTEST_SKIP() << "this kernel cannot count a file's unwritten pages";
  const ScratchFolder folder;
  const fs::path file = folder.path / "old.wav";
  const auto data = Pattern(4 << 20);
  WriteFile(file, data, true);
  ASSERT_EQ(ReadFile(file), data);  // all of it cached
  ASSERT_GT(CachedShare(file), 0.9);
  CacheRelease release(file.string(), kMinimum);
  release.Wait();
  EXPECT_LT(CachedShare(file), 0.1);
  EXPECT_EQ(ReadFile(file), data);
}

TEST(CacheRelease, SmallUnwrittenSpecialAndMissingFilesAreLeftAlone) {
  const ScratchFolder folder;
  const fs::path small = folder.path / "small.wav";
  const fs::path unwritten = folder.path / "unwritten.wav";
  const fs::path fifo = folder.path / "fifo";
  const auto data = Pattern(4 << 20);
  const std::vector<char> few(data.begin(), data.begin() + 64 * 1024);
  WriteFile(small, few, true);
  WriteFile(unwritten, data, false);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {small, unwritten}) {
    SCOPED_TRACE(path.filename().string());
    ASSERT_GT(CachedShare(path), 0.9);
    CacheRelease release(path.string(), kMinimum);
    release.Wait();
    EXPECT_GT(CachedShare(path), 0.9);
  }
  EXPECT_EQ(ReadFile(small), few);
  EXPECT_EQ(ReadFile(unwritten), data);
  // Neither waits for a writer nor fails.
  CacheRelease{fifo.string(), 0}.Wait();
  CacheRelease{(folder.path / "missing").string(), 0}.Wait();
}

}  // namespace
