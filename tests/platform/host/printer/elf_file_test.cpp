/*
 * Checks WholeElfFile against the real printout module, copies of it cut short and copies with a
 * single byte changed. The cut lengths come from the module's own headers, so they follow it when
 * it is rebuilt.
 */
#include "platform/host/printer/elf_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/host/host_test_support.h"
#include "platform/host/printer/module_cuts.h"

namespace zifra::platform::host {
namespace {

TEST(ElfFileTest, TheModuleIsWholeEveryCopyCutShortIsNot) {
  ASSERT_TRUE(WholeElfFile(ZIFRA_PRINTOUT_MODULE));
  test::TempDirectory directory;
  std::vector<test::ModuleCut> cuts = test::ModuleCuts(ZIFRA_PRINTOUT_MODULE);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(cuts.empty());
  for (const test::ModuleCut& cut : cuts) {
    std::filesystem::path copy = directory / "zifra-printout.so";
    test::WriteCut(ZIFRA_PRINTOUT_MODULE, cut.length, copy);
    EXPECT_FALSE(WholeElfFile(copy.string())) << cut.where << ", " << cut.length << " bytes";
  }
}

TEST(ElfFileTest, WhatIsNoElfFileOfThisMachineIsNotWhole) {
  test::TempDirectory directory;
  std::string module = test::FileBytes(ZIFRA_PRINTOUT_MODULE);
  struct Case {
    const char* what;
    std::size_t at;
    char byte;
  };
  for (const Case& c :
       {Case{"not ELF", 0, 'x'}, Case{"the other class", EI_CLASS, ELFCLASSNONE},
        Case{"the other byte order", EI_DATA, ELFDATA2MSB},
        // The high byte of the program header table's offset.
        Case{"headers far beyond the end", offsetof(ElfW(Ehdr), e_phoff) + 7, '\x7f'}}) {
    // Each case starts again from the unchanged bytes, so exactly one byte can be the reason for
    // the refusal. In a 64-bit little-endian header, 0x7f in the offset's top byte moves the table
    // to nearly 2^63.
    std::string changed = module;
    changed[c.at] = c.byte;
    std::filesystem::path copy = directory / "zifra-printout.so";
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << changed;
    EXPECT_FALSE(WholeElfFile(copy.string())) << c.what;
  }
  EXPECT_FALSE(WholeElfFile((directory / "fehlt.so").string()));
  EXPECT_FALSE(WholeElfFile(directory.Path().string())) << "a directory";
}

}  // namespace
}  // namespace zifra::platform::host
