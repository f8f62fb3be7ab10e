// The installed program: cmake --install into a staging tree, the tree moved elsewhere and the
// program started there from an unrelated folder, then the uninstall leaving the tree empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"
#include "platform/host/host_test_support.h"

namespace zifra::test {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> kInstalledFiles = {
    "bin/zifra",
    "lib/zifra/zifra-printout.so",
    "share/zifra/HANDBUCH.TXT",
    "share/zifra/MANUAL.TXT",
    "share/locale/en/LC_MESSAGES/zifra.mo",
    "share/man/man1/zifra.1.gz",
    "share/man/de/man1/zifra.1.gz",
    "share/doc/zifra/README.md",
    "share/doc/zifra/copyright",
    "share/doc/zifra/changelog.gz",
    "share/doc/zifra/docs/DEVELOPING.md",
    "share/doc/zifra/docs/base-converter.svg",
    "share/doc/zifra/docs/calculator.svg",
    "share/doc/zifra/docs/character-overview.svg",
    "share/doc/zifra/docs/character-table.svg",
    "share/doc/zifra/docs/colour-attributes.svg",
    "share/doc/zifra/docs/desktop.svg",
    "share/doc/zifra/docs/keyboard-viewer.svg",
    "share/doc/zifra/docs/manual.svg",
    "share/doc/zifra/docs/system-information.svg",
    "share/doc/zifra/docs/desktop-en.svg",
    "share/doc/zifra/docs/character-overview-en.svg",
    "share/doc/zifra/docs/keyboard-viewer-en.svg",
    "share/applications/zifra.desktop",
    "share/icons/hicolor/scalable/apps/zifra.svg",
    "share/metainfo/org.example.zifra.metainfo.xml",
};

int Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

struct Ran {
  int status;
  std::string output;  // and its errors
};

Ran Capture(const std::string& command) {
  Ran ran{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char bytes[4096];
  for (std::size_t count; (count = fread(bytes, 1, sizeof bytes, pipe)) > 0;) {
    ran.output.append(bytes, count);
  }
  ran.status = pclose(pipe);
  return ran;
}

// An empty destdir installs into the prefix itself.
int Install(const fs::path& destdir, const std::string& prefix) {
  return Shell("DESTDIR=" + destdir.string() +
               " " ZIFRA_CMAKE " --install " ZIFRA_BUILD_DIR " --prefix " + prefix);
}

int Uninstall(const fs::path& destdir) {
  return Shell(ZIFRA_CMAKE " -DMANIFEST=" ZIFRA_BUILD_DIR "/install_manifest.txt -DDESTDIR=" +
               destdir.string() + " -P " ZIFRA_SOURCE_DIR "/cmake/uninstall.cmake");
}

std::set<std::string> FilesBelow(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

// Installed for /usr into the stage, then moved to tree.
bool InstallMoved(const TempDirectory& stage, const fs::path& tree) {
  if (Install(stage.Path(), "/usr") != 0) return false;
  fs::create_directories(tree.parent_path());
  fs::rename(stage / "usr", tree);
  return true;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

TEST(InstallEndToEnd, InstallsEveryFileUnderThePrefixAndUninstallLeavesTheTreeEmpty) {
  TempDirectory stage;
  ASSERT_EQ(Install(stage.Path(), "/opt/zifra"), 0);
  EXPECT_EQ(FilesBelow(stage / "opt/zifra"), kInstalledFiles);
  EXPECT_EQ(FilesBelow(stage.Path()).size(), kInstalledFiles.size()) << "nothing outside PREFIX";
  EXPECT_EQ(FileBytes(stage / "opt/zifra/share/zifra/HANDBUCH.TXT"),
            FileBytes(fs::path(ZIFRA_SOURCE_DIR) / "HANDBUCH.TXT"));
  EXPECT_EQ(fs::status(stage / "opt/zifra/bin/zifra").permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);

  ASSERT_EQ(Uninstall(stage.Path()), 0);
  EXPECT_TRUE(fs::is_empty(stage.Path())) << "left: " << *FilesBelow(stage.Path()).begin();
}

// Without DESTDIR the prefix is shared with other programs: their files and the directories
// every program uses stay, ZIFRA's own directories go.
TEST(InstallEndToEnd, UninstallFromARealPrefixKeepsItsSharedDirectories) {
  TempDirectory prefix;
  fs::create_directories(prefix / "share/man/man1");
  std::ofstream(prefix / "share/man/man1/other.1") << ".TH OTHER 1\n";
  ASSERT_EQ(Install("", prefix.Path().string()), 0);
  ASSERT_TRUE(fs::is_regular_file(prefix / "bin/zifra"));

  ASSERT_EQ(Uninstall(""), 0);
  EXPECT_EQ(FilesBelow(prefix.Path()), std::set<std::string>{"share/man/man1/other.1"});
  for (const char* gone : {"lib/zifra", "share/zifra", "share/doc/zifra"}) {
    EXPECT_FALSE(fs::exists(prefix / gone)) << gone;
  }
  for (const char* kept : {"bin", "share/man/de/man1", "share/doc", "share/applications",
                           "share/icons/hicolor/scalable/apps", "share/metainfo"}) {
    EXPECT_TRUE(fs::is_directory(prefix / kept)) << kept;
  }
}

// The moved tree's manual carries a line of its own, so the screen tells which file was read:
// the copy beside the program, not the source tree it was built from.
TEST(InstallEndToEnd, AMovedInstallationFindsItsManualFromAnUnrelatedFolder) {
  TempDirectory stage;
  fs::path tree = stage / "moved/elsewhere";
  ASSERT_TRUE(InstallMoved(stage, tree));
  std::ofstream(tree / "share/zifra/HANDBUCH.TXT", std::ios::binary | std::ios::trunc)
      << "Handbuch der verschobenen Installation\r\n";

  TempDirectory unrelated;
  fs::path before = fs::current_path();
  fs::current_path(unrelated.Path());
  PtySession::Options options = Size(80, 25);
  options.environment.emplace_back("PATH", "/usr/bin:/bin");
  PtySession session((tree / "bin/zifra").string(), options);
  fs::current_path(before);

  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump() << session.ErrorOutput();
  ASSERT_EQ(session.TextAt(2, 25, 14), "F1 Handbuch │ ") << session.ScreenDump();
  session.Type("\x1bOP");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Hilfe "); }, kStepMs))
      << session.ScreenDump();
  EXPECT_TRUE(session.ScreenContains("Handbuch der verschobenen Installation"))
      << session.ScreenDump();
}

// PDF printing comes from the module in the moved tree's lib/zifra; the build's copy beside the
// built program is not beside the moved one.
TEST(InstallEndToEnd, AMovedInstallationPrintsAPdfThroughItsOwnModule) {
  TempDirectory stage;
  fs::path tree = stage / "moved/elsewhere";
  ASSERT_TRUE(InstallMoved(stage, tree));
  ASSERT_FALSE(fs::exists(tree / "bin/zifra-printout.so"));

  fs::path pdf = stage / "liste.pdf";
  PtySession::Options options = Size(80, 25);
  options.environment.emplace_back("ZIFRA_LPT1", pdf.string());
  PtySession session((tree / "bin/zifra").string(), options);
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump() << session.ErrorOutput();
  // The Drucken menu, its colour table, and yes to the question.
  for (const char* key : {"\x1b[D", "\x1b[B", "\x1b[B", "\r"}) {
    session.Type(key);
    ASSERT_TRUE(WaitUntilSettled(session)) << session.ScreenDump();
  }
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("Drucken starten ?"); }, kStepMs))
      << session.ScreenDump();
  session.Type("\r");
  ASSERT_TRUE(session.WaitFor([&] { return FileBytes(pdf).starts_with("%PDF-"); }, kStepMs))
      << session.ScreenDump();
}

// What a desktop and a software centre read: the menu entry and the metainfo pass the tools that
// check them (pedantic remarks aside), and the entry's program and icon are those installed.
TEST(InstallEndToEnd, TheDesktopEntryAndTheMetainfoPassTheirValidators) {
  TempDirectory stage;
  ASSERT_EQ(Install(stage.Path(), "/usr"), 0);
  const fs::path share = stage / "usr/share";
  const fs::path entry = share / "applications/zifra.desktop";
  Ran desktop = Capture("desktop-file-validate " + entry.string());
  EXPECT_EQ(desktop.status, 0);
  EXPECT_EQ(desktop.output, "") << "not even a hint";
  Ran appstream = Capture("appstreamcli validate-tree --no-net --strict " + stage.Path().string());
  EXPECT_EQ(appstream.status, 0) << appstream.output;

  std::string text = FileBytes(entry);
  for (const char* line : {"\nType=Application\n", "\nExec=zifra\n", "\nTerminal=true\n",
                           "\nIcon=zifra\n", "\nName[de]=", "\nComment[de]=", "\nKeywords[de]="}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
  }
  EXPECT_TRUE(fs::is_regular_file(stage / "usr/bin/zifra"));
  EXPECT_EQ(FileBytes(share / "icons/hicolor/scalable/apps/zifra.svg"),
            FileBytes(fs::path(ZIFRA_SOURCE_DIR) / "packaging/zifra.svg"));
  std::string metainfo = FileBytes(share / "metainfo/org.example.zifra.metainfo.xml");
  for (const char* element :
       {"<id>org.example.zifra</id>", "<binary>zifra</binary>",
        "<launchable type=\"desktop-id\">zifra.desktop</launchable>", "<release version=\"2.2\"",
        "<summary xml:lang=\"de\">", "<content_rating type=\"oars-1.1\"/>"}) {
    EXPECT_NE(metainfo.find(element), std::string::npos) << element << " in " << metainfo;
  }
}

}  // namespace
}  // namespace zifra::test
