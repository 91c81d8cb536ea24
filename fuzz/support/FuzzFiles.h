#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Fuzz input handed to readers that open files: a private temporary folder on a memory file system
// where there is one ("/dev/shm"), so that writing an input costs no disk work, made on first use
// and removed with all it holds at exit, and registered with the stream manager so the engine finds
// its files by name. The per-user folder lies inside it and message boxes only log while fuzzing.
namespace FuzzFiles
{
// The folder's path, ending in "/".
const std::string& Folder();
// Writes the bytes as the named file in the folder and returns its full path.
std::string Write(const char* name, const uint8_t* data, size_t size);
// The whole file at the path; empty when it cannot be read.
std::string Read(const std::string& path);
// The folder of the fuzzer's executable, ending in "/": the game's packs lie there.
std::string ExecutableFolder();
// Adds the engine's and the game's packs to the content sources after the folder, once.
void AddGamePacks();
} // namespace FuzzFiles
