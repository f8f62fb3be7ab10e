// Leaks the leak checker is not to report. The run-time reads them from the program itself, not
// from a module loaded later, so they live here and the build links them into every program.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZIFRA_LEAK_CHECKED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ZIFRA_LEAK_CHECKED)
// fontconfig loses a block while it parses the system's configuration, once per process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif
