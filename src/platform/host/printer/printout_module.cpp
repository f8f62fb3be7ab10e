#include "platform/host/printer/printout_module.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/host/machine/program_files.h"
#include "platform/host/printer/elf_file.h"

namespace zifra::platform::host {
namespace {

// Looked for once: a module that is missing stays missing for the run.
const PrintoutEntries* ThisProgramsModule() {
  static const PrintoutEntries* entries = LoadPrintoutModule(PrintoutModulePaths(ExecutablePath()));
  return entries;
}

}  // namespace

std::vector<std::string> PrintoutModulePaths(std::string_view executable, const PathTest& safe) {
  return ProgramFilePaths(executable, kPrintoutModuleFile,
                          (std::filesystem::path("lib") / "zifra" / kPrintoutModuleFile).string(),
                          safe);
}

const PrintoutEntries* LoadPrintoutModule(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    // A name without a slash is the loader's to look for.
    if (path.find('/') != std::string::npos && !WholeElfFile(path)) continue;
    // Every library it needs is resolved now, so that a missing one fails here and not later.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) continue;
    auto entries_of =
        reinterpret_cast<PrintoutEntriesFunction>(dlsym(module, kPrintoutEntriesFunction));
    // A library without the entry function gives a null table and is turned down like one of
    // another version.
    const PrintoutEntries* entries = entries_of ? entries_of() : nullptr;
    // The version is compared before any other field is used, as the rest of the table may be laid
    // out differently. The handle stays open on success, because the table and its functions lie
    // inside the module and closing it would leave the pointers dangling.
    if (entries != nullptr && entries->version == kPrintoutEntriesVersion) return entries;
    dlclose(module);
  }
  return nullptr;
}

PrintoutServices ModulePrintoutServices() {
  return {
      .available = [] { return ThisProgramsModule() != nullptr; },
      .render_pdf =
          [](std::string_view bytes, const std::string& path) {
            const PrintoutEntries* module = ThisProgramsModule();
            // The size goes along with the pointer because a string_view need not end in a zero
            // byte and printer data may contain some.
            return module && module->write_pdf(bytes.data(), bytes.size(), path.c_str());
          },
      .cups_ready =
          [](const std::string& name) {
            const PrintoutEntries* module = ThisProgramsModule();
            return module && module->cups_destination_ready(name.c_str());
          },
      .send_cups_job =
          [](const std::string& name, const std::string& pdf_path) {
            const PrintoutEntries* module = ThisProgramsModule();
            return module && module->send_cups_job(name.c_str(), pdf_path.c_str());
          },
  };
}

}  // namespace zifra::platform::host
