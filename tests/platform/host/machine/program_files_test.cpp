/*
 * Checks which files around its executable a program may use: data directory, message catalogues
 * and modules. The first test passes predicates instead of looking at the disk. The others build a
 * real tree in a temporary directory and change modes and owners to see paths drop out of the
 * answer. A refused path shows as an empty string or a missing list entry, not as an error.
 */
#include "platform/host/machine/program_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/host/host_test_support.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

// Accepts every path, so that the assertions using it depend only on the directory check and the
// shape of the executable path.
bool AnyPlace(const std::string&) {
  return true;
}

TEST(DataDirectoryTest, InstalledShareDirectoryElseTheSourceTree) {
  // The second directory is there to tempt the lookup: from /opt/zifra/lib/zifra it would be found
  // if the name of the program's folder did not matter.
  std::set<std::string> directories = {"/opt/zifra/share/zifra", "/opt/zifra/lib/share/zifra"};
  auto is_directory = [&](const std::string& path) { return directories.contains(path); };
  EXPECT_EQ(DataDirectoryFor("/opt/zifra/bin/zifra", "/src/zifra", is_directory, AnyPlace),
            "/opt/zifra/share/zifra");
  EXPECT_EQ(DataDirectoryFor("/home/me/build/zifra", "/src/zifra", is_directory, AnyPlace),
            "/src/zifra");
  EXPECT_EQ(DataDirectoryFor("/opt/zifra/lib/zifra", "/src/zifra", is_directory, AnyPlace),
            "/src/zifra")
      << "share beside a folder that is no bin is no installed tree";
  EXPECT_EQ(DataDirectoryFor("", "/src/zifra", is_directory, AnyPlace), "/src/zifra");
  EXPECT_EQ(DataDirectoryFor("/usr/bin/zifra", "", is_directory, AnyPlace), "")
      << "a packaged build";
  // The answer is a clean path, whatever the executable path holds.
  EXPECT_EQ(DataDirectoryFor("/opt/zifra/bin/../bin/zifra", "", is_directory, AnyPlace),
            "/opt/zifra/share/zifra");
  // A tree that others could change is no tree of the program's.
  auto not_prefix = [](const std::string& path) { return path != "/opt/zifra"; };
  // Only the prefix is refused, not share/zifra below it, so the folders above the data directory
  // have to be checked as well. The source tree then serves as the fallback.
  EXPECT_EQ(DataDirectoryFor("/opt/zifra/bin/zifra", "/src/zifra", is_directory, not_prefix),
            "/src/zifra");
  auto not_source = [](const std::string& path) { return path != "/src/zifra"; };
  // The fallback passes the same check; with nothing left the answer is empty.
  EXPECT_EQ(DataDirectoryFor("/home/me/build/zifra", "/src/zifra", is_directory, not_source), "");
}

// A program's tree on the disk: the program in bin (installed) or in build, every file the
// program looks for planted beside and above it.
class ProgramTree {
 public:
  explicit ProgramTree(const char* folder) : program_(top_ / "tree" / folder / "zifra") {
    for (const char* file : {"lib/zifra/zifra-printout.so", "share/locale/en/LC_MESSAGES/zifra.mo",
                             "share/zifra/HANDBUCH.TXT"}) {
      Plant(top_ / "tree" / file);
    }
    Plant(program_);
    // Sets the mode of the top folder explicitly, so that a test decides by its own changes
    // further down which folder others can write to.
    fs::permissions(top_.Path(), fs::perms(0755));
  }
  void Plant(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "planted";
  }
  fs::path Tree() const { return top_ / "tree"; }
  std::string Program() const { return program_.string(); }

 private:
  // Must stay declared before program_, whose initializer uses it, as members are built in the
  // order of their declaration.
  test::TempDirectory top_;
  fs::path program_;
};

std::vector<std::string> Modules(const ProgramTree& tree) {
  // The first name is looked for beside the program, the second within the tree above its folder.
  return ProgramFilePaths(tree.Program(), "zifra-printout.so", "lib/zifra/zifra-printout.so");
}

TEST(ProgramFilesTest, AnInstalledTreeOfTheUsersOrRootsGivesItsFiles) {
  ProgramTree installed("bin");
  // Nothing lies beside the program in bin, so the list has the one entry from lib.
  EXPECT_EQ(Modules(installed),
            std::vector<std::string>{(installed.Tree() / "lib/zifra/zifra-printout.so").string()});
  EXPECT_EQ(CataloguePaths(installed.Program(), "en"),
            std::vector<std::string>{
                (installed.Tree() / "share/locale/en/LC_MESSAGES/zifra.mo").string()});
  // Without a fourth argument the default check applies, which judges the real folders on the
  // disk.
  EXPECT_EQ(DataDirectoryFor(installed.Program(), "", IsDirectory),
            (installed.Tree() / "share/zifra").string());
}

// Anyone could have put them there: a build in a folder that all may write to, an installed
// tree in one, and a tree whose module folder belongs to another user.
TEST(ProgramFilesTest, FilesPlantedWhereOthersCanWriteAreNotUsed) {
  ProgramTree build("build");
  fs::permissions(build.Tree(), fs::perms(0777));
  EXPECT_EQ(Modules(build), std::vector<std::string>{});
  EXPECT_EQ(CataloguePaths(build.Program(), "en"), std::vector<std::string>{});

  ProgramTree shared("bin");
  // The sticky bit, as on /tmp, keeps others from removing files but not from adding them, so such
  // a folder is refused like one with 0777.
  fs::permissions(shared.Tree(), fs::perms(01777));
  EXPECT_EQ(Modules(shared), std::vector<std::string>{});
  EXPECT_EQ(CataloguePaths(shared.Program(), "en"), std::vector<std::string>{});
  EXPECT_EQ(DataDirectoryFor(shared.Program(), "", IsDirectory), "");

  // The skip leaves the test at this point; the expectations above have run by then for every
  // user.
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  ProgramTree group_writable("bin");
  fs::permissions(group_writable.Tree() / "share/zifra", fs::perms(0775));
  // The owner stays root, so only the write permission of group 65534 can cause the refusal.
  ASSERT_EQ(chown((group_writable.Tree() / "share/zifra").c_str(), 0, 65534), 0);
  EXPECT_EQ(DataDirectoryFor(group_writable.Program(), "", IsDirectory), "");

  ProgramTree foreign("bin");
  // Only the folder changes hands and the module in it keeps its owner, so the folder alone must
  // be enough to refuse it. For the catalogue it is the other way round: the file itself is given
  // away.
  ASSERT_EQ(chown((foreign.Tree() / "lib/zifra").c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown((foreign.Tree() / "share/locale/en/LC_MESSAGES/zifra.mo").c_str(), 65534, 65534),
            0);
  ASSERT_EQ(chown((foreign.Tree() / "share/zifra").c_str(), 65534, 65534), 0);
  EXPECT_EQ(Modules(foreign), std::vector<std::string>{});
  EXPECT_EQ(CataloguePaths(foreign.Program(), "en"), std::vector<std::string>{});
  EXPECT_EQ(DataDirectoryFor(foreign.Program(), "", IsDirectory), "");
}

// A build's own files lie beside it and come first; its folder is its own.
TEST(ProgramFilesTest, ABuildsOwnFilesBesideItComeFirst) {
  ProgramTree build("bin");
  fs::path beside = fs::path(build.Program()).parent_path() / "zifra-printout.so";
  build.Plant(beside);
  // Both files qualify, and the order matters: the one beside the program comes before the one
  // from lib.
  EXPECT_EQ(Modules(build),
            (std::vector<std::string>{beside.string(),
                                      (build.Tree() / "lib/zifra/zifra-printout.so").string()}));
  // Only the file is opened to all, not its folder, so the mode of the file itself is checked too.
  // The module in lib remains as the single entry.
  fs::permissions(beside, fs::perms(0666));
  EXPECT_EQ(Modules(build).size(), 1U) << "a module anyone may write to is passed over";
}

}  // namespace
}  // namespace zifra::platform::host
