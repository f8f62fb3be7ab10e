// --help and --version: the built program answers them on standard output and ends, in a pipe
// and in a terminal alike, without touching the terminal; everything else starts the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

// No locale at all, then the case's variables on top; an empty value unsets.
Environment Locale(const Environment& variables) {
  // RunPiped applies the pairs in order, so the later one wins: with {"LANG", "C"} LANG is first
  // unset, then set to C. Without the four empty entries the locale of whoever runs the tests
  // would decide the language.
  Environment environment = {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}, {"LANGUAGE", ""}};
  environment.insert(environment.end(), variables.begin(), variables.end());
  return environment;
}

// The status is the raw one from waitpid, to be taken apart with WIFEXITED and WEXITSTATUS; it is
// not the exit code itself.
struct Finished {
  int status = -1;
  std::string output;
  std::string errors;
};

// False at the end of the pipe.
bool ReadInto(int fd, std::string& text) {
  // One read per call, so a long text arrives over several calls. A read error counts as the end
  // too.
  std::array<char, 4096> bytes{};
  ssize_t count = read(fd, bytes.data(), bytes.size());
  if (count > 0) text.append(bytes.data(), static_cast<std::size_t>(count));
  return count > 0;
}

// The program with standard output and error into pipes, standard input from /dev/null and no
// controlling terminal, as in a packaging script.
Finished RunPiped(const std::vector<std::string>& arguments, const Environment& environment) {
  int output[2], errors[2];
  EXPECT_EQ(pipe(output), 0);
  EXPECT_EQ(pipe(errors), 0);
  pid_t child = fork();
  if (child == 0) {
    // A new session has no controlling terminal, so the program cannot reach the tester's terminal
    // through /dev/tty either.
    setsid();
    int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    // This runs in the child after the fork, so the variables of the test process stay as they
    // are.
    for (const auto& [name, value] : environment) {
      value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(ZIFRA_BINARY)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execv(ZIFRA_BINARY, argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and buffered output the child
    // inherited from the test process, and 127 fails the exit status checks of the tests.
    _exit(127);
  }
  // The parent must give up its copies of the write ends, or the pipes would never report their
  // end after the program has gone.
  close(output[1]);
  close(errors[1]);
  Finished finished;
  // Both pipes are watched together: read one after the other, a program that fills the second
  // would block while the first is still waited for.
  std::array<pollfd, 2> fds = {{{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}}};
  std::array<std::string*, 2> texts = {&finished.output, &finished.errors};
  int open_pipes = 2;
  // The time limit holds for each wait and not for the whole run, so it starts again whenever
  // something arrives.
  while (open_pipes > 0 && poll(fds.data(), fds.size(), kStepMs) > 0) {
    for (std::size_t at = 0; at < fds.size(); ++at) {
      // Any event leads to a read, not just POLLIN: a closed pipe with nothing left in it may
      // report only POLLHUP, and the read then finds the end.
      if (fds[at].revents != 0 && !ReadInto(fds[at].fd, *texts[at])) {
        // poll passes over negative descriptors, so the finished pipe stays in its place and the
        // indexes of fds and texts still match.
        fds[at].fd = -1;
        --open_pipes;
      }
    }
  }
  close(output[0]);
  close(errors[0]);
  waitpid(child, &finished.status, 0);
  return finished;
}

std::string FirstLine(const std::string& text) {
  // Without a newline find gives npos, and substr then takes the whole text.
  std::string line = text.substr(0, text.find('\n'));
  // A terminal usually turns "\n" into "\r\n" on output; dropping the "\r" lets the same expected
  // line serve pipe and terminal.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Code points, not bytes: the German text has umlauts.
std::size_t WidestLine(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "ü" is C3 BC: C3 & C0
  // gives C0 and counts, BC & C0 gives 80 and does not, so the width grows by 1.
  std::size_t widest = 0, width = 0;
  for (char ch : text) {
    if (ch == '\n') {
      widest = std::max(widest, width);
      width = 0;
    } else if (ch != '\r' && (static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
      ++width;
    }
  }
  // The last line may have no newline, so its width is compared here.
  return std::max(widest, width);
}

enum class Place { kPipe, kTerminal };

// The label also becomes the test's name, so it must be unique and made of letters and digits
// only.
struct OptionCase {
  const char* label;
  std::vector<std::string> arguments;
  Environment locale;
  Place place;
  const char* first_line;
  const char* also;  // further down in the text, in its language
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a parameter in place
// of its raw bytes.
void PrintTo(const OptionCase& option, std::ostream* out) {
  *out << option.label;
}

class OptionsEndToEnd : public testing::TestWithParam<OptionCase> {};

// Both places end in the same Finished, so the checks after the branch hold for pipe and terminal
// alike. Those on control sequences and terminal modes make sense only with a terminal and stay in
// its branch.
TEST_P(OptionsEndToEnd, AnswersOnStandardOutputAndEnds) {
  const OptionCase& option = GetParam();
  Finished finished;
  if (option.place == Place::kPipe) {
    finished = RunPiped(option.arguments, Locale(option.locale));
  } else {
    PtySession::Options options = Size(80, 25);
    options.arguments = option.arguments;
    Environment locale = Locale(option.locale);
    options.environment.insert(options.environment.end(), locale.begin(), locale.end());
    PtySession session(ZIFRA_BINARY, options);
    std::optional<int> status = session.WaitForExit(kStepMs);
    ASSERT_TRUE(status.has_value()) << session.ScreenDump();
    finished = {*status, session.Output(), session.ErrorOutput()};
    EXPECT_EQ(finished.output.find('\x1b'), std::string::npos) << "a control sequence was sent";
    EXPECT_FALSE(session.AlternateScreen());
    termios before = session.ModesBefore(), after = session.ModesNow();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
  }
  // WEXITSTATUS means something only after a normal exit, so a program ended by a signal stops the
  // test here.
  ASSERT_TRUE(WIFEXITED(finished.status)) << finished.status;
  EXPECT_EQ(WEXITSTATUS(finished.status), 0);
  EXPECT_EQ(FirstLine(finished.output), option.first_line) << finished.output;
  EXPECT_NE(finished.output.find(option.also), std::string::npos) << finished.output;
  // One column less than the 80 of the terminal, so no line fills the row to its edge.
  EXPECT_LE(WidestLine(finished.output), 79u) << finished.output;
  EXPECT_EQ(finished.errors, "");
}

constexpr const char* kGermanHelp = "Aufruf: zifra";
constexpr const char* kEnglishHelp = "Usage: zifra";
// This line is the same in both languages, so only the text in `also` shows which one a version
// case got.
constexpr const char* kVersion = "zifra 2.2";
const std::vector<std::string> kHelp = {"--help"};
const std::vector<std::string> kVersionOption = {"--version"};

// The cases fix the order of precedence: LC_ALL, then LC_MESSAGES, then LANG. LANGUAGE goes before
// a LANG such as de_DE, but counts for nothing in the C locale. No locale, C and POSIX give
// German, and a language that is neither German nor English gives English.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsEndToEnd,
    testing::Values(
        OptionCase{"HelpWithoutLocaleInAPipe", kHelp, {}, Place::kPipe, kGermanHelp, "Umgebung:"},
        OptionCase{"HelpInTheCLocaleOnATerminal",
                   kHelp,
                   {{"LANG", "C"}},
                   Place::kTerminal,
                   kGermanHelp,
                   "Exit-Status:"},
        OptionCase{"HelpInPosixBeforeAnEnglishLang",
                   kHelp,
                   {{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}},
                   Place::kPipe,
                   kGermanHelp,
                   "Tasten auf dem Desktop:"},
        OptionCase{"HelpInCIgnoresLanguage",
                   kHelp,
                   {{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}},
                   Place::kPipe,
                   kGermanHelp,
                   "Umgebung:"},
        OptionCase{"HelpInGermanOnATerminal",
                   kHelp,
                   {{"LANG", "de_DE.UTF-8"}},
                   Place::kTerminal,
                   kGermanHelp,
                   "Kombiübersicht"},
        OptionCase{"HelpInAnAustrianLcMessagesBeforeEnglishLang",
                   kHelp,
                   {{"LC_MESSAGES", "de_AT.UTF-8"}, {"LANG", "en_US.UTF-8"}},
                   Place::kPipe,
                   kGermanHelp,
                   "Umgebung:"},
        OptionCase{"HelpInEnglishOnATerminal",
                   kHelp,
                   {{"LANG", "en_GB.UTF-8"}},
                   Place::kTerminal,
                   kEnglishHelp,
                   "Environment:"},
        OptionCase{"HelpInFrenchReadsEnglish",
                   kHelp,
                   {{"LANG", "fr_FR.UTF-8"}},
                   Place::kPipe,
                   kEnglishHelp,
                   "Exit status:"},
        OptionCase{"HelpWithLanguageEnglishBeforeGermanLang",
                   kHelp,
                   {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:de"}},
                   Place::kPipe,
                   kEnglishHelp,
                   "Keys of the desktop:"},
        OptionCase{"VersionWithoutLocaleInAPipe",
                   kVersionOption,
                   {},
                   Place::kPipe,
                   kVersion,
                   "keine Lizenz"},
        OptionCase{"VersionInEnglishOnATerminal",
                   kVersionOption,
                   {{"LANG", "en_US.UTF-8"}},
                   Place::kTerminal,
                   kVersion,
                   "No licence"}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.label); });

// Any other argument, or anything beside an option, starts the program, which needs its terminal.
class NotAnOptionEndToEnd : public testing::TestWithParam<std::vector<std::string>> {};

// With no locale set the message is expected in German. It must go to standard error alone, so
// that a script reading the output gets nothing.
TEST_P(NotAnOptionEndToEnd, InAPipeAsksForATerminalAndFails) {
  Finished finished = RunPiped(GetParam(), Locale({}));
  ASSERT_TRUE(WIFEXITED(finished.status)) << finished.status;
  EXPECT_EQ(WEXITSTATUS(finished.status), 1);
  EXPECT_EQ(finished.output, "");
  EXPECT_EQ(finished.errors, "ZIFRA: Ein- und Ausgabe müssen ein Terminal sein.\n");
}

// An option counts only as the sole argument and spelled exactly: a second argument, other
// capitals, a short form or a trailing "=" all make it an ordinary argument.
INSTANTIATE_TEST_SUITE_P(
    Arguments, NotAnOptionEndToEnd,
    testing::Values(std::vector<std::string>{"x"}, std::vector<std::string>{"--help", "x"},
                    std::vector<std::string>{"--version", "--help"}, std::vector<std::string>{"-h"},
                    std::vector<std::string>{"--HELP"}, std::vector<std::string>{"--help="},
                    std::vector<std::string>{"help"}));

TEST(ArgumentsEndToEnd, HelpWithAnotherArgumentOnATerminalReportsItAndStartsAfterAKey) {
  PtySession::Options options = Size(80, 25);
  options.arguments = {"--help", "x"};
  PtySession session(ZIFRA_BINARY, options);
  ASSERT_TRUE(session.WaitFor(
      [&] { return session.ScreenContains("Es werden keine Parameteraufrufe unterstützt !"); },
      kStartMs))
      << session.ScreenDump() << session.ErrorOutput();
  // The report must come instead of the help, not along with it, although --help is the first
  // argument.
  EXPECT_FALSE(session.ScreenContains("Aufruf:"));
  session.Type(" ");
  EXPECT_TRUE(WaitForDesktop(session)) << session.ScreenDump();
}

}  // namespace
}  // namespace zifra::test
