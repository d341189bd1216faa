/*
 * Gives each fuzz process one private folder tree, created on the first call to Folder() and
 * removed at exit, and points the environment variables and the program's App path into it. The
 * other helpers copy input bytes, write files whole, name this station and abort on a broken
 * invariant.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/globals.h"
#include "platform/ui/headless/driver.h"
#include "platform/vb/app.h"

namespace fuzz {

namespace {

// The folder goes when the process ends.
struct OwnFolder {
  OwnFolder() {
    const char* base = getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp.
    path = std::string(base && *base ? base : "/tmp") + "/zz-fuzz-XXXXXX";
    if (!mkdtemp(path.data())) std::abort();
    for (const char* sub : {"config", "data", "tmp", "programa"})
      std::filesystem::create_directories(path + "/" + sub);
    setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
    setenv("TEMP", (path + "/tmp").c_str(), 1);
    setenv("TMP", (path + "/tmp").c_str(), 1);
    // The program's own files, such as the targets' catalogues and station lists, go under
    // programa.
    vb::App().Path = path + "/programa";
    vb::App().EXEName = "zivizare";
  }
  ~OwnFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

}  // namespace

const std::string& Folder() {
  static const OwnFolder folder;
  return folder.path;
}

void InstallHeadless() {
  // Kept in a static so one driver lives for the rest of the process however often this is called.
  static std::unique_ptr<ui::headless::Driver> driver = std::make_unique<ui::headless::Driver>();
}

// The bytes are taken as they are, embedded zero bytes included.
std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

std::string ThisStation() { return core::gEntorno().NombreEquipo() + "|" + core::gEntorno().NombreUsuario(); }

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Broken(const char* what) {
  std::fprintf(stderr, "broken invariant: %s\n", what);
  // abort() makes the fuzzer treat the input as a crash and keep it.
  std::abort();
}

}  // namespace fuzz
