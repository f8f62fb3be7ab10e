/*
 * Runs a private cupsd as a child process and steers it with the CUPS command-line tools. The
 * constructor makes the folder, writes the configuration, forks the server and polls until it
 * answers; the queue methods then run shell commands that reach it through the socket path in
 * CUPS_SERVER. Two fields carry the state: folder_ is set once the folder exists, pid_ once the
 * child is forked, and End() resets both.
 */
#include "e2e/cups_server.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace zifra::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr int kStartTries = 100;
constexpr auto kTry = std::chrono::milliseconds(50);

// Hands each job on unchanged, so that the queue's file holds what the program sent.
constexpr const char* kCopyFilter = "#!/bin/sh\nexec cat \"${6:-/dev/stdin}\"\n";

// The least a queue needs: PDF in, through the copy filter.
constexpr const char* kPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZIFRA.PPD"
*Manufacturer: "ZIFRA"
*Product: "(ZIFRA)"
*ModelName: "ZIFRA Test"
*ShortNickName: "ZIFRA Test"
*NickName: "ZIFRA Test"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter: "application/pdf 0 zifra-copy"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
)ppd";

// The stream is a temporary, closed at the end of its statement; setting the permissions
// afterwards keeps the umask from narrowing them.
void WriteFile(const std::string& path, const std::string& text, fs::perms perms) {
  std::ofstream(path) << text;
  fs::permissions(path, perms);
}

}  // namespace

CupsServer::CupsServer() {
  if (access(kCupsd, X_OK) != 0) return;
  std::string pattern = (fs::temp_directory_path() / "zifra-cups-XXXXXX").string();
  // mkdtemp fills in the pattern in place; folder_ is set only on success, so after a failure
  // End() has nothing to remove.
  if (mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  // The server's filters run as the lp user, who must reach the folder.
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  if (!WriteConfiguration()) return;
  std::string files = folder_ + "/cups-files.conf";
  std::string conf = folder_ + "/cupsd.conf";
  pid_ = fork();
  if (pid_ == 0) {
    // -f keeps cupsd in the foreground, so pid_ is the server itself, which End() signals and
    // waits for.
    execl(kCupsd, kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
    _exit(127);
  }
  // A failed fork leaves pid_ at -1, which skips the loop and goes straight to End().
  for (int i = 0; i < kStartTries && pid_ > 0; ++i) {
    if (fs::exists(Socket()) && Run("lpstat -r >/dev/null")) return;
    std::this_thread::sleep_for(kTry);
  }
  // It did not come up: end what was started.
  End();
}

CupsServer::~CupsServer() {
  End();
}

void CupsServer::End() {
  // The child is reaped before the folder goes, so cupsd is no longer writing there. Resetting
  // both fields lets the destructor call End() again after a failed start.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (!folder_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    folder_.clear();
  }
}

bool CupsServer::WriteConfiguration() {
  std::error_code error;
  fs::create_directories(folder_ + "/bin/filter", error);
  if (error) return false;
  // ServerBin points at this private bin: daemons and backends are the system's, the filter folder
  // holds only the copy filter.
  fs::create_directory_symlink("/usr/lib/cups/daemon", folder_ + "/bin/daemon", error);
  fs::create_directory_symlink("/usr/lib/cups/backend", folder_ + "/bin/backend", error);
  const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::others_read;
  WriteFile(folder_ + "/bin/filter/zifra-copy", kCopyFilter,
            readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  WriteFile(folder_ + "/zifra.ppd", kPpd, readable);
  WriteFile(folder_ + "/cupsd.conf",
            "Listen " + Socket() +
                "\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n",
            readable);
  for (const char* dir : {"spool", "cache", "state", "log"}) {
    fs::create_directory(folder_ + "/" + dir, error);
  }
  WriteFile(folder_ + "/cups-files.conf",
            "ServerRoot " + folder_ + "\nServerBin " + folder_ + "/bin\nRequestRoot " + folder_ +
                "/spool\nTempDir " + folder_ + "/spool\nCacheDir " + folder_ + "/cache\nStateDir " +
                folder_ + "/state\nErrorLog " + folder_ + "/log/error_log\nAccessLog " + folder_ +
                "/log/access_log\nPageLog " + folder_ +
                "/log/page_log\nFileDevice Yes\nUser lp\nGroup lp\n",
            readable);
  return true;
}

bool CupsServer::Run(const std::string& command) {
  // The assignment holds for this one command; timeout ends a hanging tool after 10 s with a
  // non-zero status, so the result is false.
  std::string line = "CUPS_SERVER=" + Socket() + " timeout 10 " + command;
  return std::system(line.c_str()) == 0;
}

bool CupsServer::AddQueue(const std::string& name) {
  std::string output = Output(name);
  // The file is there before the first job, readable and writable for everyone: 0777 without 0111
  // is 0666.
  WriteFile(
      output, "",
      fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  // -E after -p enables the queue and accepts jobs; placed before -p it would ask for encryption
  // instead.
  return Run("lpadmin -p " + name + " -v file://" + output + " -P " + folder_ +
             "/zifra.ppd -E 2>/dev/null");
}

bool CupsServer::StopQueue(const std::string& name) {
  return Run("cupsdisable " + name);
}

bool CupsServer::RejectJobs(const std::string& name) {
  return Run("cupsreject " + name);
}

int CupsServer::CompletedJobs(const std::string& name) {
  // lpstat prints one line per job, so the lines are counted; -1 means that the pipe could not be
  // opened.
  std::string line = "CUPS_SERVER=" + Socket() + " timeout 10 lpstat -W completed -o " + name;
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return -1;
  int jobs = 0;
  std::array<char, 512> text{};
  while (std::fgets(text.data(), text.size(), pipe) != nullptr) ++jobs;
  pclose(pipe);
  return jobs;
}

}  // namespace zifra::test
