// What poppler reads back from a printout PDF: its pages of text laid out on the printer's cell
// grid, the boxes of its words and its document facts.
#pragma once

#include <stdio.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/printout/printout_pdf.h"

namespace zifra::test {

// The standard output of a shell command.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    out.append(buffer, count);
  }
  pclose(pipe);
  return out;
}

inline std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

using PageText = std::vector<std::string>;

// Drops the blanks at the ends of lines, the empty lines at the end of the page and the
// indentation that all its lines share, so that a page compares by its columns alone.
inline PageText Normalised(PageText page) {
  std::size_t indent = std::string::npos;
  for (std::string& line : page) {
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
  }
  while (!page.empty() && page.back().empty()) page.pop_back();
  for (std::string& line : page) line.erase(0, std::min(indent, line.size()));
  return page;
}

// The UTF-8 text of every page, read at the printer's pitch so that each cell is one character.
inline std::vector<PageText> PdfPages(const std::filesystem::path& pdf) {
  std::string text = CommandOutput("pdftotext -layout -fixed " +
                                   std::to_string(platform::host::kPrintoutCellWidth) + " " +
                                   Quoted(pdf) + " - 2>/dev/null");
  std::vector<PageText> pages;
  PageText page;
  std::string line;
  for (char ch : text) {
    if (ch == '\f') {
      if (!line.empty()) page.push_back(line);
      pages.push_back(Normalised(page));
      page.clear();
      line.clear();
    } else if (ch == '\n') {
      page.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  return pages;
}

struct PdfWord {
  int page = 0;
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  std::string text;
};

inline double AttributeValue(const std::string& tag, const std::string& name) {
  std::size_t at = tag.find(name + "=\"");
  return at == std::string::npos ? -1 : std::stod(tag.substr(at + name.size() + 2));
}

inline std::string Unescaped(std::string text) {
  const std::vector<std::pair<std::string, std::string>> entities = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

// The words and their boxes in points from the top left of their page (1-based).
inline std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
  std::string html = CommandOutput("pdftotext -bbox " + Quoted(pdf) + " - 2>/dev/null");
  std::vector<PdfWord> words;
  int page = 0;
  for (std::size_t at = 0; (at = html.find('<', at)) != std::string::npos; ++at) {
    if (html.compare(at, 6, "<page ") == 0) ++page;
    if (html.compare(at, 6, "<word ") != 0) continue;
    std::size_t tag_end = html.find('>', at);
    std::size_t text_end = html.find("</word>", tag_end);
    std::string tag = html.substr(at, tag_end - at);
    words.push_back({page, AttributeValue(tag, "xMin"), AttributeValue(tag, "yMin"),
                     AttributeValue(tag, "xMax"), AttributeValue(tag, "yMax"),
                     Unescaped(html.substr(tag_end + 1, text_end - tag_end - 1))});
  }
  return words;
}

// A line of pdfinfo's report, such as "Page size" or "Creator", without its name.
inline std::string PdfInfo(const std::filesystem::path& pdf, const std::string& field) {
  std::string info = CommandOutput("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
  std::size_t at = info.find(field + ":");
  if (at == std::string::npos) return {};
  std::size_t value = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(value, info.find('\n', value) - value);
}

}  // namespace zifra::test
