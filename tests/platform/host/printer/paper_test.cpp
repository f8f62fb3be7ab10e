/*
 * Checks the order in which the paper size is chosen: the variable, then the file, then A4. The
 * table passes both texts as strings, and only the last test sets the real PAPERSIZE.
 */
#include "platform/host/printer/paper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/host/printer/paper_variable.h"

namespace zifra::platform::host {
namespace {

constexpr PaperSize kLegal{612, 1008};

struct PaperCase {
  std::string variable;
  std::string file;
  PaperSize paper;
};

TEST(PrintoutPaperTest, TheVariableThenTheFileThenA4) {
  const std::vector<PaperCase> cases = {
      {"", "", kA4},
      {"letter", "", kLetter},
      {" Letter\n", "a4", kLetter},
      {"A4", "letter", kA4},
      {"", "# the system's paper\n\n  legal  \n", kLegal},
      {"", "letter\na4\n", kLetter},
      {"a5", "letter", kLetter},
      {"tabloid", "# none\n", kA4},
  };
  // An unknown name such as a5 counts like an empty variable, so the file decides next.
  for (const PaperCase& c : cases) {
    EXPECT_EQ(ChoosePaper(c.variable, c.file), c.paper)
        << "PAPERSIZE \"" << c.variable << "\", file \"" << c.file << "\"";
  }
}

TEST(PrintoutPaperTest, ThisMachineFollowsPapersize) {
  // Two different sizes, so that a fixed default cannot pass for both.
  for (auto [name, paper] : {std::pair{"letter", kLetter}, std::pair{"A4", kA4}}) {
    test::PaperVariable variable(name);
    EXPECT_EQ(ConfiguredPaper(), paper) << name;
  }
}

}  // namespace
}  // namespace zifra::platform::host
