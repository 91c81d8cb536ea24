#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Fuzz input handed to readers that open files: a private temporary folder, made on first use and
// removed at exit, registered with the stream manager so the engine finds its files by name.
// Message boxes only log while fuzzing.
namespace FuzzFiles
{
// Writes the bytes as the named file in the folder and returns its full path.
std::string Write(const char* name, const uint8_t* data, size_t size);
// The whole file at the path; empty when it cannot be read.
std::string Read(const std::string& path);
} // namespace FuzzFiles
