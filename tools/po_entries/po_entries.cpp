/*
 * Splits a po file into entries at its blank lines. EntriesOf stores each line as it stands and
 * keeps a pointer to the field last started; FieldOf picks the field a line belongs to, and
 * Unquoted gives the text to store there.
 */
#include "po_entries.h"

namespace zifra::po {
namespace {

// Undoes the C escapes of a quoted po string.
std::string Unquoted(const std::string& line) {
  std::string quoted = line.substr(line.find('"') + 1);
  if (!quoted.empty()) quoted.pop_back();
  std::string out;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    // A lone backslash at the end has nothing to escape and is kept.
    if (quoted[i] != '\\' || i + 1 == quoted.size()) {
      out += quoted[i];
      continue;
    }
    char escaped = quoted[++i];
    out += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
  }
  return out;
}

// The field a line starts, or continues when it is a quoted string alone.
std::string* FieldOf(Entry& entry, const std::string& line, std::string* open) {
  if (line.starts_with("msgctxt ")) {
    entry.has_context = true;
    return &entry.context;
  }
  if (line.starts_with("msgid ")) return &entry.id;
  if (line.starts_with("msgstr ")) return &entry.text;
  return line.starts_with("\"") ? open : nullptr;
}

}  // namespace

std::vector<Entry> EntriesOf(std::istream& in) {
  std::vector<Entry> entries(1);
  std::string* field = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      // Several blank lines in a row add no empty entries.
      if (!entries.back().lines.empty()) entries.emplace_back();
      // Adding an entry may move the others in memory, so the pointer must not outlive the blank
      // line.
      field = nullptr;
      continue;
    }
    Entry& entry = entries.back();
    entry.lines.push_back(line);
    if (line.starts_with("#.")) entry.comments += line + "\n";
    if (line.starts_with("#,")) entry.flags += line + "\n";
    std::string* next = FieldOf(entry, line, field);
    if (next == nullptr) {
      field = nullptr;
    } else if (next == field) {
      *field += Unquoted(line);
    } else {
      field = next;
      *field = Unquoted(line);
    }
  }
  // A blank last line or an empty file leaves an entry without lines.
  if (entries.back().lines.empty()) entries.pop_back();
  return entries;
}

bool IsHeader(const Entry& entry) {
  return entry.id.empty();
}

std::string KeyOf(const Entry& entry) {
  return entry.has_context ? entry.context + '\x04' + entry.id : entry.id;
}

}  // namespace zifra::po
