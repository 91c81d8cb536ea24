#pragma once

#include <cstdio>

// Writes a file so that readers only ever see the old contents or the whole new
// contents: the bytes go to a new file beside the target, which is renamed over it
// on Commit. A crash or a failed write leaves the old file untouched.
class NAtomicFile
{
public:
	NAtomicFile();
	~NAtomicFile();
	NAtomicFile(const NAtomicFile&) = delete;
	NAtomicFile& operator=(const NAtomicFile&) = delete;

	// Starts a new file for path; returns the handle to write to, or null when the
	// folder cannot take a new file.
	FILE* Open(const char* path);
	// Flushes the new file to disk and renames it over the target; false (and the
	// target unchanged) when any write, the flush or the rename failed.
	bool Commit();
	// Drops the new file; the target stays as it was.
	void Abandon();

	FILE* GetFile() const { return file; }

	// Deletes from the folder (a path ending in "/") the new files of writers killed before their
	// commit: regular files named exactly "<name>.<pid>.<serial>.new" whose process is gone. Logs one
	// line when any were found; returns how many were deleted.
	static int RemoveLeftovers(const char* folder);
	// Whether a file name has that form, with the writer's process id.
	static bool IsLeftoverName(const char* name, long& pid);

private:
	FILE* file;
	char* targetPath;
	char* tempPath;

	void ReleasePaths();
};
