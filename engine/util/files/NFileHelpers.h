#pragma once

#include <cstdint>
#include <cstdio>

class NString;
template <typename T> class NUtilVector;

// Size of the buffer that receives a per-user path, NUL included.
const int LOCAL_APP_DATA_PATH_SIZE = 260;

// A 32-bit word as the engine's binary files store it, little-endian.
uint32_t LoadLittleU32(const unsigned char* bytes);
void StoreLittleU32(unsigned char* bytes, uint32_t value);
uint16_t LoadLittleU16(const unsigned char* bytes);
void StoreLittleU16(unsigned char* bytes, uint16_t value);
// Writes one such word to the file; false when the write failed.
bool WriteLittleU32(FILE* file, uint32_t value);

// True when version major.minor is at least wantedMajor.wantedMinor, compared signed.
bool IsVersion(int major, int minor, int wantedMajor, int wantedMinor);

// Size in bytes of an open file (0 when unknown or 2 GiB and more); the handle is left at its start.
int GetFileSize(FILE* file);

// Bytes between the read position of an open file and its end, the position kept; -1 when the
// file cannot seek.
int64_t BytesToEndOfFile(FILE* file);

// Reads the whole open file into a new[] buffer of size + 1 bytes ending in a NUL; returns the size.
int ReadFileToBuffer(FILE* file, char*& buffer);

// Reads a whole disk file into a new[] buffer ending in a NUL; buffer stays null and length 0
// when the path is no file or the file is empty.
void ReadDiskFile(const char* path, char*& buffer, int& length);

// True when the path is non-empty and opens for reading as a file (a folder is not one).
bool FileExists(const char* path);

// Moves a file that a reader refused to path + ".bad", out of the way of the next save, which
// would otherwise replace the only copy, and logs one line: "The <what> <path> was refused:
// <reason>. It is kept as <path>.bad; <consequence>."
void SetAsideRefusedFile(const char* path, const char* what, const char* reason, const char* consequence);

// Never reports a lock; only touches the file.
bool FileLocked(const char* path);

// XOR of the file's little-endian 32-bit words, the last one padded with zero bytes.
bool GetChecksum(const char* path, uint32_t& checksum);

// Writes the per-user data folder of the application, followed by the subfolder when one is given,
// into path (at least LOCAL_APP_DATA_PATH_SIZE bytes); creates the subfolder when asked.
// A path that does not fit is refused: path becomes empty and the refusal is logged.
void GetLocalAppDataPath(char* path, const char* appName, const char* subfolder, bool create);
// The file of that name in the per-user subfolder (created when missing). A per-user path
// that is refused, or too long once the name is added, leaves path empty, is logged and
// answers false, so that the name alone never stands for a file in the working folder.
bool GetLocalAppDataFilePath(char* path, const char* appName, const char* subfolder, const char* fileName);
// The same at any length. A per-user folder or subfolder that cannot be had (made or found as a
// folder) leaves path empty, is logged and answers false.
bool GetLocalAppDataFilePath(NString& path, const char* appName, const char* subfolder, const char* fileName);

// Appends the files (or folders) under root that match the glob pattern, named relative to root.
// With recursive set, descends into subfolders whose own names match the pattern, never into a
// symbolic link.
void ListAllFiles(const char* root, const char* pattern, NUtilVector<NString>& names, bool recursive,
                  const char* subpath = nullptr);
void ListAllFolders(const char* root, const char* pattern, NUtilVector<NString>& names, bool recursive,
                    const char* subpath = nullptr);

// True for a non-empty relative name without ".." parts: joined to a folder, it stays inside it.
bool IsContainedRelativePath(const char* name);
// True for a non-empty name of one file in a folder: no "/", no backslash, no "..", so that it names no
// other folder on any system.
bool IsPlainFileName(const char* name);
