/*
 * Checks the process and file services of HostSystem: kinds of directory entries, whole-file
 * reads, environment, arguments, data directory and exit. The rule for the data directory is
 * tested first as a function of its own, with a set of strings as the file system. The other tests
 * share a fixture with a temporary directory.
 */
#include "platform/host/host_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/host_test_support.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

// For /opt/zifra/bin/zifra the share directory lies beside bin, under /opt/zifra. The build path
// has no such directory in the set, so the source tree is used.
TEST(DataDirectoryTest, InstalledShareDirectoryElseTheSourceTree) {
  std::set<std::string> directories = {"/opt/zifra/share/zifra"};
  auto is_directory = [&](const std::string& path) { return directories.contains(path); };
  EXPECT_EQ(DataDirectoryFor("/opt/zifra/bin/zifra", "/src/zifra", is_directory),
            "/opt/zifra/share/zifra");
  EXPECT_EQ(DataDirectoryFor("/home/me/build/zifra", "/src/zifra", is_directory), "/src/zifra");
  EXPECT_EQ(DataDirectoryFor("", "/src/zifra", is_directory), "/src/zifra");
}

class HostSystemTest : public ::testing::Test {
 protected:
  // The terminal is never entered here: these tests touch only the process and its files.
  Terminal terminal_{STDIN_FILENO, STDOUT_FILENO};
  // Members are built in declaration order, so the terminal must stay above the display, and both
  // above the system that takes them. The 2 is the argument count expected later.
  HostDisplay display_{terminal_, ColorDepth::kTrueColor};
  HostSystem system_{2, terminal_, display_};
  testing::TempDirectory directory_;
};

TEST_F(HostSystemTest, EntriesAreFilesDirectoriesOrMissing) {
  fs::path file = directory_ / "HANDBUCH.TXT";
  std::ofstream(file) << "x";
  EXPECT_EQ(system_.Entry(file.string()), EntryKind::kFile);
  EXPECT_EQ(system_.Entry(directory_.Path().string()), EntryKind::kDirectory);
  EXPECT_EQ(system_.Entry((directory_ / "missing").string()), EntryKind::kMissing);
}

TEST_F(HostSystemTest, ReadsWholeFilesByteForByte) {
  fs::path file = directory_ / "data.bin";
  // CR LF, high bytes, NUL and 0x1A must all survive. The length 17 keeps the inner NUL and also
  // takes in the one that ends the literal.
  std::string bytes("line 1\r\n\x81\x94\x00\x1a end", 17);
  std::ofstream(file, std::ios::binary) << bytes;
  // The old text must be replaced, not added to.
  std::string contents = "old";
  EXPECT_TRUE(system_.ReadFile(file.string(), contents));
  EXPECT_EQ(contents, bytes);
  EXPECT_FALSE(system_.ReadFile((directory_ / "missing").string(), contents));
  // A directory must fail like a missing file.
  EXPECT_FALSE(system_.ReadFile(directory_.Path().string(), contents));
}

TEST_F(HostSystemTest, EnvironmentAndArguments) {
  setenv("ZIFRA_TEST_VARIABLE", "C:\\DOS", 1);
  EXPECT_EQ(system_.Environment("ZIFRA_TEST_VARIABLE"), "C:\\DOS");
  unsetenv("ZIFRA_TEST_VARIABLE");
  EXPECT_EQ(system_.Environment("ZIFRA_TEST_VARIABLE"), "");
  EXPECT_EQ(system_.ArgumentCount(), 2);
}

TEST_F(HostSystemTest, DataDirectoryOfATestBuildIsTheSourceTree) {
  EXPECT_EQ(system_.DataDirectory(), ZIFRA_SOURCE_DIR);
}

TEST_F(HostSystemTest, ExitEndsTheProcessWithTheCode) {
  // The death test runs Exit in a child process, so the test program itself goes on; a child
  // killed by a signal would not match.
  EXPECT_EXIT(system_.Exit(3, ScreenBuffer{}, HardwareCursor{}), ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace zifra::platform::host
