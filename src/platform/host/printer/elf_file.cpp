/*
 * Compares the ranges that an ELF file's headers name with the file's real size. It reads with
 * pread and maps nothing, so a short file gives a failed check and no signal. The tests in
 * WholeElf run in a fixed order, because the table checks rely on a header that was read whole and
 * found to be of this machine's kind.
 */
#include "platform/host/printer/elf_file.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zifra::platform::host {
namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kOwnByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// count entries of size bytes from offset on lie inside a file of file_size bytes.
bool Inside(std::uint64_t offset, std::uint64_t count, std::uint64_t size,
            std::uint64_t file_size) {
  // Dividing avoids the overflow that count * size could have with huge header values. With
  // file_size 1000, offset 900 and size 56, 100 / 56 leaves room for 1 entry. The first test keeps
  // the subtraction from wrapping.
  return offset <= file_size && (size == 0 || count <= (file_size - offset) / size);
}

bool ReadAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
  auto* bytes = static_cast<char*>(into);
  while (size > 0) {
    ssize_t count = pread(fd, bytes, size, static_cast<off_t>(offset));
    // A short read continues where it stopped; 0, the end of the file, fails like an error.
    if (count <= 0) return false;
    bytes += count;
    size -= static_cast<std::size_t>(count);
    offset += static_cast<std::uint64_t>(count);
  }
  return true;
}

bool OwnKind(const Header& header) {
  // PN_XNUM means that the real segment count is kept in the first section header, which is not
  // read here, so such a file is refused.
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
         header.e_ident[EI_CLASS] == kOwnClass && header.e_ident[EI_DATA] == kOwnByteOrder &&
         header.e_phentsize == sizeof(ProgramHeader) && header.e_phnum > 0 &&
         header.e_phnum != PN_XNUM;
}

bool SectionTableInside(const Header& header, std::uint64_t file_size) {
  if (header.e_shoff == 0) return true;
  if (header.e_shentsize != sizeof(SectionHeader)) return false;
  // With very many sections the count is kept in the first header; that one must be there.
  std::uint64_t count = header.e_shnum == 0 ? 1 : header.e_shnum;
  return Inside(header.e_shoff, count, sizeof(SectionHeader), file_size);
}

bool SegmentsInside(int fd, const Header& header, std::uint64_t file_size) {
  if (!Inside(header.e_phoff, header.e_phnum, sizeof(ProgramHeader), file_size)) return false;
  std::vector<ProgramHeader> segments(header.e_phnum);
  if (!ReadAt(fd, segments.data(), segments.size() * sizeof(ProgramHeader), header.e_phoff)) {
    return false;
  }
  for (const ProgramHeader& segment : segments) {
    // Only p_filesz counts: p_memsz may be larger, as for zero-filled data that takes no room in
    // the file.
    if (!Inside(segment.p_offset, 1, segment.p_filesz, file_size)) return false;
  }
  return true;
}

bool WholeElf(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  auto file_size = static_cast<std::uint64_t>(info.st_size);
  Header header{};
  return file_size >= sizeof header && ReadAt(fd, &header, sizeof header, 0) && OwnKind(header) &&
         SectionTableInside(header, file_size) && SegmentsInside(fd, header, file_size);
}

}  // namespace

bool WholeElfFile(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; WholeElf then refuses
  // whatever is not a regular file.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool whole = WholeElf(fd);
  close(fd);
  return whole;
}

}  // namespace zifra::platform::host
