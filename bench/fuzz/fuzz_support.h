#pragma once

// What the fuzz targets share: a private set of folders for the program's
// files and the headless backend, set up once per fuzzing process.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The folder of the process's files (program, settings, data, temporary),
// created on first use; the environment points at it.
const std::string& Folder();

// The headless backend, installed on first use: the targets' prompts are
// answered by their own scripts.
void InstallHeadless();

std::string Text(const uint8_t* data, size_t size);
// This station's key in the station list: machine name "|" user name.
std::string ThisStation();
// Writes the bytes to a file, replacing it.
void WriteFile(const std::string& path, const std::string& bytes);

// Reports a broken invariant as the sanitizers report a fault, so that the
// fuzzer keeps the input.
[[noreturn]] void Broken(const char* what);

}  // namespace fuzz
