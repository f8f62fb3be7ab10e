#include "platform/host/keyboard/layout_choice.h"

#include "platform/host/machine/plain_text.h"

namespace zifra::platform::host {
namespace {

// A shell word as the file writes it: "de", 'de' or de, up to a comment.
std::string_view Unquoted(std::string_view value) {
  if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
    std::size_t close = value.find(value.front(), 1);
    return value.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  }
  return Trimmed(value.substr(0, value.find('#')));
}

}  // namespace

std::string XkbLayoutOf(std::string_view config) {
  std::string layout;
  while (!config.empty()) {
    std::size_t end = config.find('\n');
    std::string_view line = Trimmed(config.substr(0, end));
    config = end == std::string_view::npos ? std::string_view() : config.substr(end + 1);
    if (line.starts_with("export ")) line = Trimmed(line.substr(7));
    constexpr std::string_view kName = "XKBLAYOUT=";
    if (!line.starts_with(kName)) continue;
    // "de,us" lists the layouts to switch between; the first is the one in use.
    std::string_view value = Unquoted(line.substr(kName.size()));
    layout = Trimmed(value.substr(0, value.find(',')));
  }
  return layout;
}

Layout LayoutOfXkb(std::string_view xkb_layout) {
  std::string lower = Lowered(xkb_layout);
  return lower == "de" || lower == "at" || lower == "ch" ? Layout::kGerman : Layout::kUs;
}

Layout ChooseLayout(std::string_view keyb, const std::optional<std::string>& config,
                    std::string_view xkb_default, Language language) {
  if (!keyb.empty()) return LayoutFrom(keyb);
  std::string xkb = config ? XkbLayoutOf(*config) : std::string();
  if (xkb.empty()) xkb = Trimmed(xkb_default.substr(0, xkb_default.find(',')));
  if (!xkb.empty()) return LayoutOfXkb(xkb);
  // Nothing names the keyboard: a user most likely types on the layout of the language read.
  return RowOf(language).layout;
}

Layout LayoutFrom(std::string_view keyb) {
  return Lowered(keyb) == "us" ? Layout::kUs : Layout::kGerman;
}

}  // namespace zifra::platform::host
