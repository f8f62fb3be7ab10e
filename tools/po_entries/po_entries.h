// The entries of a gettext po or pot file as the build's tools and the catalogue tests read them.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace zifra::po {

struct Entry {
  // The entry's lines as they stand in the file, for writing it again.
  std::vector<std::string> lines;
  std::string context, id, text;
  // The "#." comments and the "#," flags, each line ending in a line feed.
  std::string comments, flags;
  bool has_context = false;
};

// Every entry in order, the header (empty id) first where the file has one. Obsolete entries
// ("#~") keep their lines but no id.
std::vector<Entry> EntriesOf(std::istream& in);

bool IsHeader(const Entry& entry);
// The key a catalogue looks the entry up by: the context and the id joined by EOT.
std::string KeyOf(const Entry& entry);

}  // namespace zifra::po
