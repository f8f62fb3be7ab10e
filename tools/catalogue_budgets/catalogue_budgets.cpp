// catalogue_budgets RAW_TEMPLATE TEMPLATE BUDGETS_SOURCE PSEUDO_CATALOGUE
//
// Gives every text of the template xgettext extracted its budget: the cells its German text
// takes, or the room a "TRANSLATORS: up to N cells" comment grants. Writes the template again with
// each budget as a "#, max-length:N" flag for translators' tools, the budgets as a C++ table the
// program checks a catalogue against, and a pseudo-language catalogue for the tests, in which
// every text is accented letters of code page 437 filling exactly its budget.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "po_entries.h"

namespace {

namespace po = zifra::po;
using po::IsHeader;

struct Entry : po::Entry {
  std::size_t budget = 0;
};

// One cell per character: every byte that does not continue a UTF-8 sequence.
std::size_t CellsOf(const std::string& utf8) {
  std::size_t cells = 0;
  for (unsigned char byte : utf8) cells += (byte & 0xC0) != 0x80;
  return cells;
}

std::vector<Entry> EntriesOf(std::istream& in) {
  const std::regex room("TRANSLATORS: up to ([0-9]+) cells");
  std::vector<Entry> entries;
  for (po::Entry& read : po::EntriesOf(in)) {
    Entry entry{std::move(read)};
    std::smatch given;
    entry.budget =
        std::regex_search(entry.comments, given, room) ? std::stoul(given[1]) : CellsOf(entry.id);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// A C++ string literal of any bytes.
std::string Literal(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
      out += static_cast<char>(byte);
    } else {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      out += octal;
    }
  }
  return out + "\"";
}

void WriteTemplate(const std::vector<Entry>& entries, std::ostream& out) {
  for (const Entry& entry : entries) {
    for (const std::string& line : entry.lines) {
      if (!IsHeader(entry) &&
          (line.starts_with("msgctxt ") || (line.starts_with("msgid ") && !entry.has_context))) {
        out << "#, max-length:" << entry.budget << "\n";
      }
      out << line << "\n";
    }
    out << "\n";
  }
}

void WriteBudgets(const std::vector<Entry>& entries, std::ostream& out) {
  out << "// Written by the build from the texts of the code: the cells each text may take.\n"
         "#include \"platform/message_budgets.h\"\n\n"
         "namespace zifra::platform {\n\n"
         "std::span<const MessageBudget> MessageBudgets() {\n"
         "  static constexpr MessageBudget kBudgets[] = {\n";
  for (const Entry& entry : entries) {
    if (!IsHeader(entry))
      out << "      {" << Literal(po::KeyOf(entry)) << ", " << entry.budget << "},\n";
  }
  out << "  };\n  return kBudgets;\n}\n\n}  // namespace zifra::platform\n";
}

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> CharactersOf(const std::string& utf8) {
  std::vector<std::string> characters;
  for (unsigned char byte : utf8) {
    if ((byte & 0xC0) != 0x80 || characters.empty()) characters.emplace_back();
    characters.back() += static_cast<char>(byte);
  }
  return characters;
}

// Box drawing, blocks and shapes (U+2500 to U+25FF) are the screen's structure inside a text, as
// the bar between a key and its help: they stay where the German text has them.
bool IsStructure(const std::string& character) {
  return character.size() == 3 && static_cast<unsigned char>(character[0]) == 0xE2 &&
         (static_cast<unsigned char>(character[1]) == 0x94 ||
          static_cast<unsigned char>(character[1]) == 0x95 ||
          static_cast<unsigned char>(character[1]) == 0x96 ||
          static_cast<unsigned char>(character[1]) == 0x97);
}

// Accented letters of code page 437 in UTF-8; the last cell of every piece of text is the one
// after them, so that a text cut short shows it is.
constexpr const char* kAccented[] = {"Ä", "é", "â", "ö", "ñ", "Ü", "ç", "è"};
constexpr const char* kLast = "ÿ";

// Two blanks or more inside a text leave room for the values the screen writes there.
std::vector<bool> StructureOf(const std::vector<std::string>& german, std::size_t cells) {
  std::vector<bool> kept(cells + 1, false);
  std::size_t first = german.size(), last = 0;
  for (std::size_t i = 0; i < german.size(); ++i) {
    if (german[i] != " ") {
      first = std::min(first, i);
      last = i;
    }
  }
  auto blank = [&](std::size_t at) { return at < german.size() && german[at] == " "; };
  for (std::size_t i = 0; i < german.size() && i < cells; ++i) {
    bool in_gap = blank(i) && ((i > 0 && blank(i - 1)) || blank(i + 1));
    kept[i] = IsStructure(german[i]) || (in_gap && i > first && i < last);
  }
  return kept;
}

std::string PseudoText(const std::string& german_text, std::size_t cells) {
  std::vector<std::string> german = CharactersOf(german_text);
  std::vector<bool> structure = StructureOf(german, cells);
  std::string text;
  for (std::size_t i = 0; i < cells; ++i) {
    if (structure[i]) {
      text += german[i];
    } else {
      bool last = i + 1 == cells || structure[i + 1];
      text += last ? kLast : kAccented[i % std::size(kAccented)];
    }
  }
  return text;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void WritePseudo(const std::vector<Entry>& entries, std::ostream& out) {
  out << "msgid \"\"\nmsgstr \"\"\n"
         "\"Project-Id-Version: zifra\\n\"\n"
         "\"PO-Revision-Date: 2026-12-25 00:00+0000\\n\"\n"
         "\"Last-Translator: the build <zifra@example.org>\\n\"\n"
         "\"Language-Team: none, the tests' pseudo-language\\n\"\n"
         "\"Language: xx\\n\"\n"
         "\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"Content-Transfer-Encoding: 8bit\\n\"\n\n";
  for (const Entry& entry : entries) {
    if (IsHeader(entry)) continue;
    if (entry.has_context) out << "msgctxt " << Quoted(entry.context) << "\n";
    out << "msgid " << Quoted(entry.id) << "\nmsgstr " << Quoted(PseudoText(entry.id, entry.budget))
        << "\n\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: catalogue_budgets RAW_TEMPLATE TEMPLATE BUDGETS_SOURCE PSEUDO_CATALOGUE\n";
    return 2;
  }
  std::ifstream raw(argv[1]);
  if (!raw) {
    std::cerr << "catalogue_budgets: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<Entry> entries = EntriesOf(raw);
  std::ofstream template_file(argv[2]), budgets(argv[3]), pseudo(argv[4]);
  WriteTemplate(entries, template_file);
  WriteBudgets(entries, budgets);
  WritePseudo(entries, pseudo);
  return template_file && budgets && pseudo ? 0 : 1;
}
