/*
 * Checks how the data directory is chosen from the executable's path and the source tree's path.
 * The directory predicate only looks in a set of strings, so the answers do not depend on the
 * folders of the machine running the test.
 */
#include "platform/host/machine/program_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zifra::platform::host {
namespace {

TEST(DataDirectoryTest, InstalledShareDirectoryElseTheSourceTree) {
  std::set<std::string> directories = {"/opt/zifra/share/zifra"};
  auto is_directory = [&](const std::string& path) { return directories.contains(path); };
  EXPECT_EQ(DataDirectoryFor("/opt/zifra/bin/zifra", "/src/zifra", is_directory),
            "/opt/zifra/share/zifra");
  // /src/zifra is not in the set either: as the fallback it is returned without being found there.
  EXPECT_EQ(DataDirectoryFor("/home/me/build/zifra", "/src/zifra", is_directory), "/src/zifra");
  EXPECT_EQ(DataDirectoryFor("", "/src/zifra", is_directory), "/src/zifra");
  EXPECT_EQ(DataDirectoryFor("/usr/bin/zifra", "", is_directory), "") << "a packaged build";
  // The answer is a clean path, whatever the executable path holds.
  EXPECT_EQ(DataDirectoryFor("/opt/zifra/bin/../bin/zifra", "", is_directory),
            "/opt/zifra/share/zifra");
}

}  // namespace
}  // namespace zifra::platform::host
