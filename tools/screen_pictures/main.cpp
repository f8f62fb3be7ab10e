// screen_pictures write|check DIR: renders the program's screens as DIR/*.svg, or compares them
// with the files in DIR and names those that differ.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "screen_tour.h"
#include "svg_screen.h"

namespace {

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "write" && mode != "check") {
    std::fputs("usage: screen_pictures write|check DIR\n", stderr);
    return 2;
  }
  const std::string directory = argv[2];
  const std::string manual = FileText(ZIFRA_SOURCE_DIR "/HANDBUCH.TXT");
  int differing = 0;
  for (const zifra::pictures::Picture& picture : zifra::pictures::Tour()) {
    zifra::pictures::Screen screen = zifra::pictures::Capture(picture, manual);
    std::string svg = zifra::pictures::ScreenSvg(screen.buffer, screen.cursor, picture.title);
    std::string path = directory + "/" + picture.file + ".svg";
    if (mode == "write") {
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
