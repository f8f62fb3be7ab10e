// Copies of a shared library cut short, as an interrupted install or a full disk leaves them:
// inside its ELF header, inside its program header table and inside a segment, at lengths its
// own headers give.
#pragma once

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zifra::test {

struct ModuleCut {
  const char* where;
  std::size_t length;
};

inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty when the library is no ELF file of this machine's kind.
inline std::vector<ModuleCut> ModuleCuts(const std::string& library) {
  std::string bytes = FileBytes(library);
  ElfW(Ehdr) header{};
  if (bytes.size() < sizeof header) return {};
  std::copy_n(bytes.data(), sizeof header, reinterpret_cast<char*>(&header));
  std::size_t largest_offset = 0;
  std::size_t largest_size = 0;
  for (std::size_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    std::size_t at = header.e_phoff + i * sizeof segment;
    if (at + sizeof segment > bytes.size()) return {};
    std::copy_n(bytes.data() + at, sizeof segment, reinterpret_cast<char*>(&segment));
    if (segment.p_type == PT_LOAD && segment.p_filesz > largest_size) {
      largest_offset = segment.p_offset;
      largest_size = segment.p_filesz;
    }
  }
  return {{"inside the ELF header", sizeof header / 2},
          {"inside the program headers", header.e_phoff + sizeof(ElfW(Phdr)) + 10},
          {"inside its largest segment", largest_offset + largest_size / 2},
          {"without its last byte", bytes.size() - 1}};
}

inline void WriteCut(const std::string& library, std::size_t length,
                     const std::filesystem::path& to) {
  std::ofstream(to, std::ios::binary | std::ios::trunc) << FileBytes(library).substr(0, length);
}

}  // namespace zifra::test
