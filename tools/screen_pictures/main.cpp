// screen_pictures write|check TREE: renders the program's screens as TREE/docs/*.svg and its icon
// as TREE/packaging/zifra.svg, or compares them with those files and names those that differ.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "icon.h"
#include "screen_tour.h"
#include "svg_screen.h"

namespace {

using Drawn = std::vector<std::pair<std::string, std::string>>;  // path in the tree, picture

// A file that cannot be opened gives an empty string, so in check mode a missing picture counts as
// differing. Binary mode keeps the comparison exact to the byte.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

// Replaces the whole file. Opening fails if the directory is missing, since ofstream creates none.
bool Write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  return static_cast<bool>(file);
}

// Draws everything in memory before main touches the tree. The manual is read once, from the
// source directory and not from TREE, and serves all captures.
Drawn DrawAll() {
  Drawn drawn;
  const std::string manual = FileText(ZIFRA_SOURCE_DIR "/HANDBUCH.TXT");
  for (const zifra::pictures::Picture& picture : zifra::pictures::Tour()) {
    zifra::pictures::Screen screen = zifra::pictures::Capture(picture, manual);
    drawn.emplace_back("docs/" + picture.file + ".svg",
                       zifra::pictures::ScreenSvg(screen.buffer, screen.cursor, picture.title));
  }
  drawn.emplace_back("packaging/zifra.svg",
                     zifra::pictures::RegionSvg(zifra::pictures::IconScreen().buffer,
                                                zifra::pictures::kIconRegion, "ZIFRA"));
  return drawn;
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong number of arguments leaves mode empty and ends in the usage text, so argv[2] is read
  // only when it exists.
  std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "write" && mode != "check") {
    std::fputs("usage: screen_pictures write|check TREE\n", stderr);
    return 2;
  }
  const std::string tree = argv[2];
  int differing = 0;
  for (const auto& [name, svg] : DrawAll()) {
    std::string path = tree + "/" + name;
    if (mode == "write") {
      // Writing stops at the first failure and leaves the earlier pictures replaced; checking goes
      // on, to name each picture that differs.
      if (!Write(path, svg)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    } else if (FileText(path) != svg) {
      std::fprintf(stderr, "%s differs from what the program draws now (make pictures)\n",
                   path.c_str());
      ++differing;
    }
  }
  return differing == 0 ? 0 : 1;
}
