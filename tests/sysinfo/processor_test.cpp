/*
 * Gives the virtual processor the traits by which real ones differ and checks which class and name
 * the identification draws from them. Processor and coprocessor are classed separately, but the
 * names depend on both: a missing coprocessor changes the 486's name, and the coprocessor's name
 * first asks for the processor's. The coprocessor class found first is kept until
 * ResetProcessorInfo, so tests that change the coprocessor midway must reset it. Class FFh stands
 * for not identified.
 */
#include "sysinfo/processor.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::sysinfo {
namespace {

using platform::HighFlagBits;
using platform::VirtualProcessor;

class ProcessorTest : public test::ProgramTest {
 protected:
  // A reference into the machine, so assigning a whole VirtualProcessor to it swaps the processor
  // the code under test sees.
  VirtualProcessor& cpu = dev.machine.processor;
};

// A processor whose flag bits 12-15 are stuck at 1. The traits given as parameters separate the
// families, and the queue length separates the two members of each.
VirtualProcessor Early(bool loses_prefix, std::uint8_t shifted, bool decremented, int queue) {
  VirtualProcessor cpu;
  cpu.repeat_loses_prefix = loses_prefix;
  cpu.shift_ff_by_32 = shifted;
  cpu.push_stores_decremented_sp = decremented;
  cpu.prefetch_queue_bytes = queue;
  cpu.high_flag_bits = HighFlagBits::kAlwaysSet;
  return cpu;
}

// A processor that keeps the default for the traits Early sets, apart from the flag bits. These
// and the alignment check decide among the 80286, 80386 and 80486.
VirtualProcessor Late(HighFlagBits high, bool alignment_check) {
  VirtualProcessor cpu;
  cpu.high_flag_bits = high;
  cpu.alignment_check_writable = alignment_check;
  return cpu;
}

TEST_F(ProcessorTest, EveryClassFromItsBehaviour) {
  struct Case {
    const char* what;
    VirtualProcessor cpu;
    std::uint8_t cpu_class;
    const char* name;
  } cases[] = {
      {"8088", Early(true, 0xFF, false, 4), 0, "Intel 8088"},
      {"8088, shorter queue", Early(true, 0xFF, false, 3), 0, "Intel 8088"},
      {"8086", Early(true, 0xFF, false, 6), 1, "Intel 8086"},
      {"8086 family, queue 5", Early(true, 0xFF, false, 5), 0xFF, ""},
      {"V20", Early(false, 0x00, false, 4), 2, "Nec V20"},
      {"V30", Early(false, 0x00, false, 6), 3, "Nec V30"},
      {"80188", Early(false, 0xFF, true, 4), 4, "Intel 80188"},
      {"80186", Early(false, 0xFF, true, 6), 5, "Intel 80186"},
      {"80186 family, queue 7", Early(false, 0xFF, true, 7), 0xFF, ""},
      {"flags bits 12-15 stuck at 1", Late(HighFlagBits::kAlwaysSet, true), 0xFF, ""},
      {"80286", Late(HighFlagBits::kAlwaysClear, false), 6, "Intel 80286"},
      {"80386", Late(HighFlagBits::kWritable, false), 7, "Intel i80386"},
      {"80486", Late(HighFlagBits::kWritable, true), 8, "Intel i80486"},
  };
  for (const Case& c : cases) {
    // The lost prefix marks the 8088 and 8086. Otherwise a shift of FFh by 32 that yields 0 marks
    // the V20 and V30, and a decremented SP the 80188 and 80186. Within a family a queue of 4 is
    // the first member and 6 the second; 5 or 7 fits neither and gives FFh.
    cpu = c.cpu;
    EXPECT_EQ(IdentifyCpu(), c.cpu_class) << c.what;
    EXPECT_EQ(CpuName(), c.name) << c.what;
  }
}

TEST_F(ProcessorTest, ProcessorThatCannotBeTestedIsNotIdentified) {
  cpu.repeat_loses_prefix = std::nullopt;
  EXPECT_EQ(IdentifyCpu(), 0xFF);
  // The processor starts afresh here, so that the untestable flags are the sole reason for the
  // second FFh.
  cpu = VirtualProcessor{};
  cpu.flags_testable = false;
  EXPECT_EQ(IdentifyCpu(), 0xFF);
}

TEST_F(ProcessorTest, CoprocessorFromControlWordAndInfinities) {
  struct Case {
    std::uint16_t word;
    std::partial_ordering order;
    std::uint8_t fpu_class;
  } cases[] = {
      {0x0000, std::partial_ordering::less, 0},
      {0xFFFF, std::partial_ordering::less, 0},
      {0x03FF, std::partial_ordering::less, 1},
      {0x037F, std::partial_ordering::equivalent, 2},
      {0x037F, std::partial_ordering::less, 3},
      {0x037F, std::partial_ordering::greater, 0xFF},
      {0x037F, std::partial_ordering::unordered, 0xFF},
      {0x0312, std::partial_ordering::less, 0xFF},
  };
  for (const Case& c : cases) {
    // A control word of 0000h or FFFFh means no coprocessor, and 03FFh is an 8087. 037Fh is shared
    // by two, which the infinities tell apart: equal for the 80287, less for the 80387. Other
    // orders and other words are not identified.
    cpu.fpu_control_word = c.word;
    cpu.fpu_infinity_order = c.order;
    EXPECT_EQ(IdentifyFpu(), c.fpu_class) << std::hex << c.word;
  }
}

TEST_F(ProcessorTest, The486NamesFollowTheCoprocessor) {
  // The default processor is a 486. Without a coprocessor it gets the SX name, yet the coprocessor
  // is still called built in.
  cpu.fpu_control_word = 0;
  EXPECT_EQ(CpuName(), "Intel 80486SX");
  EXPECT_EQ(CoprocessorName(), "Integriert");
  // A coprocessor that is not identified still counts as one.
  cpu.fpu_control_word = 0x0312;
  EXPECT_EQ(CpuName(), "Intel i80486");
  EXPECT_EQ(CoprocessorName(), "Integriert");
}

TEST_F(ProcessorTest, CoprocessorNameBesideOlderProcessorsIsTheStartupClass) {
  cpu.high_flag_bits = HighFlagBits::kAlwaysClear;  // an 80286
  const char* names[] = {"Keiner", "8087", "80287", "80387"};
  std::uint16_t words[] = {0x0000, 0x03FF, 0x037F, 0x037F};
  std::partial_ordering orders[] = {std::partial_ordering::less, std::partial_ordering::less,
                                    std::partial_ordering::equivalent, std::partial_ordering::less};
  for (int fpu = 0; fpu < 4; ++fpu) {
    // Without the reset, the class found in the first round would be returned in the later ones.
    ResetProcessorInfo();
    cpu.fpu_control_word = words[fpu];
    cpu.fpu_infinity_order = orders[fpu];
    EXPECT_EQ(CoprocessorName(), names[fpu]);
  }
}

TEST_F(ProcessorTest, StartupClassIsFoundOnceAndUnidentifiedCountsAsNone) {
  cpu.fpu_control_word = 0x03FF;
  EXPECT_EQ(StartupFpuClass(), 1);
  // The coprocessor now looks like an 80387, but the class found first is returned.
  cpu.fpu_control_word = 0x037F;
  EXPECT_EQ(StartupFpuClass(), 1);
  ResetProcessorInfo();
  cpu.fpu_control_word = 0x0312;
  // IdentifyFpu gives FFh for this word; the start-up class makes 0 of it, the same as no
  // coprocessor.
  EXPECT_EQ(StartupFpuClass(), 0);
}

TEST_F(ProcessorTest, UnknownProcessorIsReportedAtTheCursorAndEndsTheLine) {
  cpu.flags_testable = false;
  platform::console::SetWindow({11, 5, 70, 20});
  // The cursor is relative to the window: column 20, row 3 in a window starting at 11, 5 is column
  // 30, row 7 of the screen. After the line end it is in column 1 of row 4, which is column 11,
  // row 8 of the screen.
  platform::console::GotoXY(20, 3);
  EXPECT_EQ(CpuName(), "");
  EXPECT_EQ(test::TextAt(30, 7, 18), "(Unbekannt CPU FF)");
  EXPECT_EQ(platform::console::WhereX(), 1);
  EXPECT_EQ(platform::console::WhereY(), 4);
  // The coprocessor's name asks for the processor's again, which reports once more.
  EXPECT_EQ(CoprocessorName(), "80387");
  EXPECT_EQ(test::TextAt(11, 8, 18), "(Unbekannt CPU FF)");
  EXPECT_EQ(platform::console::WhereY(), 5);
}

TEST_F(ProcessorTest, ReportUnknownWritesTheValueInHex) {
  platform::console::GotoXY(1, 1);
  // The last argument is the number of hex digits, filled up with zeros: 1Ah becomes 001A.
  ReportUnknown("FPU", 0x1A, 4);
  EXPECT_EQ(test::TextAt(1, 1, 20), "(Unbekannt FPU 001A)");
}

}  // namespace
}  // namespace zifra::sysinfo
