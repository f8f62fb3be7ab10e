/*
 * HostSystem is run against real files, devices and environment variables of the machine, since
 * its answers depend on how the kernel treats them. The fixture builds a system on a terminal and
 * a display that the tests leave alone, and a directory in which they place files, pipes and
 * links. Reading has two outcomes: true with the content up to the limit, or false with the
 * caller's string unchanged.
 */
#include "platform/host/system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/host/host_test_support.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

class HostSystemTest : public ::testing::Test {
 protected:
  // The terminal is never entered here: these tests touch only the process and its files.
  Terminal terminal_{STDIN_FILENO, STDOUT_FILENO};
  // Members are built in the order of their declaration, so the terminal has to stand before the
  // display, and both before the system that takes them.
  HostDisplay display_{terminal_, ColorDepth::kTrueColor};
  HostSystem system_{2, terminal_, display_};
  test::TempDirectory directory_;
};

// One GiB, far more than any file written here, so it does not cut the content.
constexpr std::size_t kNoLimit = std::size_t{1} << 30;

TEST_F(HostSystemTest, EntriesAreFilesDirectoriesMissingOrOther) {
  fs::path file = directory_ / "HANDBUCH.TXT";
  std::ofstream(file) << "x";
  fs::path fifo = directory_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(file, directory_ / "link");
  fs::create_symlink("/dev/zero", directory_ / "zero");
  // Links are followed: one to a text file counts as a file, one to /dev/zero as other.
  const std::pair<fs::path, EntryKind> kCases[] = {
      {file, EntryKind::kFile},
      {directory_ / "link", EntryKind::kFile},
      {directory_.Path(), EntryKind::kDirectory},
      {directory_ / "missing", EntryKind::kMissing},
      {fifo, EntryKind::kOther},
      {directory_ / "zero", EntryKind::kOther},
      {"/dev/null", EntryKind::kOther},
  };
  for (const auto& [path, kind] : kCases) EXPECT_EQ(system_.Entry(path.string()), kind) << path;
}

TEST_F(HostSystemTest, ReadsFilesByteForByteUpToTheLimit) {
  fs::path file = directory_ / "data.bin";
  // The length is given because the literal contains a null byte, at which a plain conversion
  // would stop. The 17 bytes are its 16 characters and the terminating null. The 1A, the
  // end-of-file mark of DOS, must not end the reading either.
  std::string bytes("line 1\r\n\x81\x94\x00\x1a end", 17);
  std::ofstream(file, std::ios::binary) << bytes;
  std::string contents = "old";
  EXPECT_TRUE(system_.ReadFile(file.string(), contents, kNoLimit));
  EXPECT_EQ(contents, bytes);
  // Reaching the limit is a success: the old content is replaced by the first 9 bytes, up to and
  // including the 81.
  EXPECT_TRUE(system_.ReadFile(file.string(), contents, 9));
  EXPECT_EQ(contents, bytes.substr(0, 9));
  fs::path large = directory_ / "large.txt";
  std::ofstream(large, std::ios::binary) << std::string(200'000, 'x');
  EXPECT_TRUE(system_.ReadFile(large.string(), contents, 150'000));
  EXPECT_EQ(contents.size(), 150'000u);
}

// Neither opening nor reading waits for them, and none of them is read without end.
TEST_F(HostSystemTest, OnlyRegularFilesAreReadAndFailedReadsAreReported) {
  fs::path fifo = directory_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", directory_ / "zero");
  fs::create_symlink("/dev/urandom", directory_ / "random");
  // Offset 0 of a process's memory is never mapped: the read fails with EIO.
  fs::create_symlink("/proc/self/mem", directory_ / "eio");
  // Opening a pipe without a writer would normally block, and the two devices would deliver bytes
  // forever. The memory file is different: it counts as a regular file and can be opened, so it
  // reaches the failure of the read itself.
  for (const fs::path& path : {fifo, directory_ / "zero", directory_ / "random", directory_.Path(),
                               directory_ / "eio", directory_ / "missing"}) {
    std::string contents = "old";
    EXPECT_FALSE(system_.ReadFile(path.string(), contents, kNoLimit)) << path;
    // A failed read must leave no partial content behind.
    EXPECT_EQ(contents, "old") << path;
  }
}

TEST_F(HostSystemTest, EnvironmentAndArguments) {
  setenv("ZIFRA_TEST_VARIABLE", "C:\\DOS", 1);
  EXPECT_EQ(system_.Environment("ZIFRA_TEST_VARIABLE"), "C:\\DOS");
  unsetenv("ZIFRA_TEST_VARIABLE");
  EXPECT_EQ(system_.Environment("ZIFRA_TEST_VARIABLE"), "");
  // The count the fixture passed to the constructor.
  EXPECT_EQ(system_.ArgumentCount(), 2);
}

TEST_F(HostSystemTest, DataDirectoryOfATestBuildIsTheSourceTree) {
  EXPECT_EQ(system_.DataDirectory(), ZIFRA_SOURCE_DIR);
}

TEST_F(HostSystemTest, ExitEndsTheProcessWithTheCode) {
  // EXPECT_EXIT runs the call in a child process, so the test program itself goes on.
  EXPECT_EXIT(system_.Exit(3, ScreenBuffer{}, HardwareCursor{}), ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace zifra::platform::host
