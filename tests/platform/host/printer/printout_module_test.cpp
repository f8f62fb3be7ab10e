#include "platform/host/printer/printout_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/host_test_support.h"
#include "platform/host/printer/module_cuts.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

TEST(PrintoutModuleTest, LooksBesideTheProgramFirstThenInTheInstalledLibFolder) {
  struct Case {
    const char* executable;
    std::vector<std::string> paths;
  };
  for (const Case& c : {
           Case{"/usr/bin/zifra",
                {"/usr/bin/zifra-printout.so", "/usr/lib/zifra/zifra-printout.so"}},
           Case{"/opt/z/bin/../bin/zifra",
                {"/opt/z/bin/zifra-printout.so", "/opt/z/lib/zifra/zifra-printout.so"}},
           Case{"/work/build/test/zifra", {"/work/build/test/zifra-printout.so"}},
           Case{"", {}},
       }) {
    EXPECT_EQ(PrintoutModulePaths(c.executable, [](const std::string&) { return true; }), c.paths)
        << c.executable;
  }
}

TEST(PrintoutModuleTest, WhatIsNotTheModuleIsPassedOverAndTheModuleItselfLoads) {
  test::TempDirectory directory;
  fs::path not_a_library = directory.Path() / "zifra-printout.so";
  std::ofstream(not_a_library) << "kein ELF";
  EXPECT_EQ(LoadPrintoutModule({}), nullptr);
  // Missing, not a library, a library without the entry point.
  std::vector<std::string> wrong = {(directory.Path() / "fehlt.so").string(),
                                    not_a_library.string(), "libm.so.6"};
  EXPECT_EQ(LoadPrintoutModule(wrong), nullptr);

  // Added at the end, so the loader must get past all three wrong paths to reach it.
  wrong.push_back(ZIFRA_PRINTOUT_MODULE);
  const PrintoutEntries* entries = LoadPrintoutModule(wrong);
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(entries->version, kPrintoutEntriesVersion);
  std::string pdf = (directory.Path() / "liste.pdf").string();
  // 9 is the text's length in bytes: two blanks, five letters, CR and LF.
  ASSERT_TRUE(entries->write_pdf("  ZIFRA\r\n", 9, pdf.c_str()));
  std::ifstream in(pdf, std::ios::binary);
  std::string start(5, '\0');
  in.read(start.data(), 5);
  EXPECT_EQ(start, "%PDF-");
  EXPECT_FALSE(entries->write_pdf("  ZIFRA\r\n", 9, pdf.c_str())) << "never overwrites";
}

// The module itself, planted in lib/zifra of a tree anyone may write to, is not loaded: it could
// run anyone's code in the program. In a tree of the user's own it loads.
TEST(PrintoutModuleTest, AModuleInATreeOthersMayWriteToIsNotLoaded) {
  for (auto [mode, loads] :
       {std::pair{fs::perms(01777), false}, std::pair{fs::perms(0755), true}}) {
    test::TempDirectory directory;
    fs::path tree = directory / "tree";
    fs::create_directories(tree / "bin");
    fs::create_directories(tree / "lib/zifra");
    fs::copy_file(ZIFRA_PRINTOUT_MODULE, tree / "lib/zifra/zifra-printout.so");
    fs::permissions(tree, mode);
    fs::permissions(directory.Path(), fs::perms(0755));
    const PrintoutEntries* entries =
        LoadPrintoutModule(PrintoutModulePaths((tree / "bin/zifra").string()));
    EXPECT_EQ(entries != nullptr, loads) << "tree mode " << std::oct << static_cast<int>(mode);
  }
}

// Loading one cut short would end the program with SIGBUS: it is passed over like a missing one.
TEST(PrintoutModuleTest, AModuleCutShortIsPassedOver) {
  test::TempDirectory directory;
  std::vector<test::ModuleCut> cuts = test::ModuleCuts(ZIFRA_PRINTOUT_MODULE);
  // Without any cuts the loop would check nothing and still pass.
  ASSERT_FALSE(cuts.empty());
  for (const test::ModuleCut& cut : cuts) {
    // The length in the name gives each cut a file of its own.
    fs::path copy = directory / ("zifra-printout-" + std::to_string(cut.length) + ".so");
    test::WriteCut(ZIFRA_PRINTOUT_MODULE, cut.length, copy);
    EXPECT_EQ(LoadPrintoutModule({copy.string()}), nullptr) << cut.where;
  }
}

}  // namespace
}  // namespace zifra::platform::host
