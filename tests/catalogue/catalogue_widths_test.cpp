// Every English text takes no more cells than its budget in the template (its German text's, or
// the room the code gives it: "TRANSLATORS: up to N cells"), and has only characters of code
// page 437.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/message_budgets.h"
#include "po_entries.h"

namespace zifra {
namespace {

using po::Entry;
using po::KeyOf;

// The texts of a po or pot file: header and obsolete entries left out.
std::vector<Entry> EntriesOf(const std::string& path) {
  std::ifstream file(path);
  std::vector<Entry> texts;
  for (Entry& entry : po::EntriesOf(file)) {
    if (!po::IsHeader(entry)) texts.push_back(std::move(entry));
  }
  return texts;
}

// The budget the template gives a text, or nothing where it gives none.
std::optional<std::size_t> MaxLengthOf(const Entry& entry) {
  static const std::regex max_length("max-length:([0-9]+)");
  std::smatch given;
  if (!std::regex_search(entry.flags, given, max_length)) return std::nullopt;
  return std::stoul(given[1]);
}

// The widest line in cells: one cell per character.
std::size_t CellsOf(const std::string& utf8) {
  std::size_t widest = 0;
  std::istringstream lines(utf8);
  for (std::string line; std::getline(lines, line);) {
    widest = std::max(widest, Utf8ToCp437(line).size());
  }
  return widest;
}

// Code points that code page 437 lacks are dropped by the conversion; so are broken bytes.
bool OnlyCodePage437(const std::string& utf8) {
  std::size_t characters = 0;
  for (unsigned char byte : utf8) characters += (byte & 0xC0) != 0x80;
  return Utf8ToCp437(utf8).size() == characters;
}

void ExpectEveryTextWithinItsBudget(const std::vector<Entry>& texts,
                                    const std::map<std::string, std::size_t>& budget) {
  for (const Entry& entry : texts) {
    EXPECT_TRUE(OnlyCodePage437(entry.id)) << entry.id;
    EXPECT_TRUE(OnlyCodePage437(entry.text)) << entry.id << " -> " << entry.text;
    auto cells = budget.find(KeyOf(entry));
    ASSERT_NE(cells, budget.end()) << entry.id;
    EXPECT_LE(CellsOf(entry.text), cells->second)
        << "\"" << entry.id << "\" -> \"" << entry.text << "\"";
  }
}

TEST(CatalogueTest, EveryTranslatedTextFitsItsBudgetAndCodePage437) {
  std::map<std::string, std::size_t> budget;
  for (const Entry& marked : EntriesOf(ZIFRA_TEMPLATE)) {
    if (std::optional<std::size_t> cells = MaxLengthOf(marked)) budget[KeyOf(marked)] = *cells;
  }
  std::istringstream codes(ZIFRA_PO_LANGUAGES);
  for (std::string code; std::getline(codes, code, ',');) {
    std::vector<Entry> translated = EntriesOf(ZIFRA_SOURCE_DIR "/po/" + code + ".po");
    ASSERT_FALSE(translated.empty()) << code;
    ExpectEveryTextWithinItsBudget(translated, budget);
  }
}

// Every text of the template carries its budget: its German width, or the room a comment from
// the code grants; and the program checks a catalogue against the same figures.
TEST(CatalogueTest, TheTemplateAndTheProgramGiveEveryTextItsBudget) {
  std::map<std::string, std::size_t> program;
  for (const platform::MessageBudget& budget : platform::MessageBudgets()) {
    program[std::string(budget.key)] = budget.cells;
  }
  std::regex up_to("TRANSLATORS: up to ([0-9]+) cells");
  std::vector<Entry> texts = EntriesOf(ZIFRA_TEMPLATE);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(program.size(), texts.size());
  for (const Entry& text : texts) {
    std::smatch room;
    std::size_t expected = std::regex_search(text.comments, room, up_to)
                               ? std::stoul(room[1])
                               : Utf8ToCp437(text.id).size();
    EXPECT_EQ(MaxLengthOf(text), expected) << text.id;
    EXPECT_EQ(program[KeyOf(text)], expected) << text.id;
  }
}

}  // namespace
}  // namespace zifra
