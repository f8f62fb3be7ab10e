/*
 * Keeps one map from CP437 message ids to CP437 translations, which Speak fills from a catalogue's
 * bytes and the Tr functions search. CatalogueReader builds a separate map first, and only a
 * complete one replaces the shared map together with the spoken language. When reading fails, both
 * go back to German, even if another catalogue was loaded before. Lookups return copies, so texts
 * handed out earlier outlast a change of language.
 */
#include "platform/messages.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/cp437.h"
#include "platform/message_budgets.h"

namespace zifra {
namespace {

// is_transparent, together with std::equal_to<>, lets find take a string_view without building a
// std::string for each lookup.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

using Catalogue = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

Catalogue& Translations() {
  static Catalogue texts;
  return texts;
}

platform::Language& Spoken() {
  static platform::Language language = platform::kMessageIdLanguage;
  return language;
}

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
// gettext's separator between a context and its message id.
constexpr char kContextEnd = '\x04';

using Budgets = std::unordered_map<std::string_view, std::size_t>;

// Built on first use; the keys are views, so the budgets' texts must stay in place.
const Budgets& BudgetTable() {
  static const Budgets budgets = [] {
    Budgets table;
    for (const platform::MessageBudget& budget : platform::MessageBudgets()) {
      table.emplace(budget.key, budget.cells);
    }
    return table;
  }();
  return budgets;
}

bool HoldsControlCharacter(std::string_view utf8) {
  // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
  // characters.
  for (unsigned char byte : utf8) {
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// A catalogue comes from outside: a text that would ring, move the cursor or run over the cells
// its screen gives it is not used, so the German text stands there instead. A text the program
// does not have is measured against its own German text.
bool FitsItsCells(std::string_view key_utf8, const std::string& text_cp437) {
  auto budget = BudgetTable().find(key_utf8);
  // Without a context find gives npos, and npos + 1 wraps to 0, so the whole key is measured.
  // CP437 takes one byte per cell, so size() counts cells.
  std::size_t cells = budget != BudgetTable().end()
                          ? budget->second
                          : Utf8ToCp437(key_utf8.substr(key_utf8.find(kContextEnd) + 1)).size();
  return text_cp437.size() <= cells;
}

class CatalogueReader {
 public:
  explicit CatalogueReader(std::string_view bytes) : bytes_(bytes) {}

  std::optional<Catalogue> Read() {
    auto magic = Word(0);
    if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) return std::nullopt;
    // The magic is read while swapped_ is still false: the bytes 95 04 12 DE give 0xDE120495, and
    // from then on Word takes the first byte as the highest.
    swapped_ = *magic == kSwappedMagic;
    auto count = Word(8), originals = Word(12), translations = Word(16);
    if (!count || !originals || !translations) return std::nullopt;
    Catalogue texts;
    for (std::uint32_t i = 0; i < *count; ++i) {
      // Entries are 8 bytes, a length and an offset. The 64-bit product keeps a large index from
      // wrapping: 8 * 2^29 would be 0 in 32 bits.
      auto original = Text(*originals + std::uint64_t{8} * i);
      auto translation = Text(*translations + std::uint64_t{8} * i);
      // An entry outside the bytes rejects the whole catalogue, which also ends the loop for an
      // oversized count; an unsuitable text below costs only itself.
      if (!original || !translation) return std::nullopt;
      // The header entry, and plural forms after their NUL, are not used.
      if (original->empty()) continue;
      std::string_view utf8 = translation->substr(0, translation->find('\0'));
      std::string text = Utf8ToCp437(utf8);
      if (HoldsControlCharacter(utf8) || !FitsItsCells(*original, text)) continue;
      texts.emplace(Utf8ToCp437(*original), std::move(text));
    }
    return texts;
  }

 private:
  std::optional<std::uint32_t> Word(std::uint64_t offset) const {
    if (offset + 4 > bytes_.size()) return std::nullopt;
    std::uint32_t word = 0;
    for (int k = 0; k < 4; ++k) {
      auto byte = static_cast<std::uint8_t>(bytes_[offset + static_cast<std::uint64_t>(k)]);
      word |= std::uint32_t{byte} << (swapped_ ? 8 * (3 - k) : 8 * k);
    }
    return word;
  }

  std::optional<std::string_view> Text(std::uint64_t entry) const {
    auto length = Word(entry), offset = Word(entry + 4);
    // Added in 64 bits, so a large offset plus length cannot wrap past the check.
    if (!length || !offset || std::uint64_t{*offset} + *length > bytes_.size()) {
      return std::nullopt;
    }
    return bytes_.substr(*offset, *length);
  }

  std::string_view bytes_;
  bool swapped_ = false;
};

std::string Lookup(std::string_view key, std::string_view german) {
  auto found = Translations().find(key);
  return found == Translations().end() ? std::string(german) : found->second;
}

}  // namespace

std::string Tr(std::string_view german) {
  return Lookup(german, german);
}

std::string TrUtf8(std::string_view german_utf8) {
  return Cp437ToUtf8(Tr(Utf8ToCp437(german_utf8)));
}

// A missing key falls back to the German text alone, so the context and its separator are not
// shown.
std::string TrIn(std::string_view context, std::string_view german) {
  std::string key(context);
  key += kContextEnd;
  key += german;
  return Lookup(key, german);
}

namespace platform {

bool Speak(Language language, std::string_view catalogue) {
  std::optional<Catalogue> texts = CatalogueReader(catalogue).Read();
  if (!texts) {
    SpeakGerman();
    return false;
  }
  Translations() = std::move(*texts);
  Spoken() = language;
  return true;
}

void SpeakGerman() {
  Translations().clear();
  Spoken() = kMessageIdLanguage;
}

Language SpokenLanguage() {
  return Spoken();
}

}  // namespace platform
}  // namespace zifra
