#include "NAtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "NLogger.h"
#include "NStringMgr.h"

namespace
{
const char NEW_SUFFIX[] = ".new";

// Whether the digits from begin up to end are one decimal number of at most ten digits.
bool IsNumber(const char* begin, const char* end)
{
	if (begin >= end || end - begin > 10)
	{
		return false;
	}
	for (const char* c = begin; c < end; c++)
	{
		if (*c < '0' || *c > '9')
		{
			return false;
		}
	}
	return true;
}

// Whether the process may still be writing: it exists, even under another user.
bool ProcessLives(long pid)
{
	return pid == (long)getpid() || kill((pid_t)pid, 0) == 0 || errno == EPERM;
}
} // namespace

NAtomicFile::NAtomicFile() : file(nullptr), targetPath(nullptr), tempPath(nullptr) {}

NAtomicFile::~NAtomicFile()
{
	Abandon();
}

FILE* NAtomicFile::Open(const char* path)
{
	Abandon();
	if (!path || !*path)
	{
		return nullptr;
	}
	size_t length = strlen(path);
	targetPath = new char[length + 1];
	memcpy(targetPath, path, length + 1);
	// The new file lies in the target's own folder, so the rename never crosses file systems;
	// creating it with O_EXCL and mode 0666 gives it the same mode an ordinary fopen would.
	static std::atomic<unsigned int> serial{0};
	size_t tempSize = length + 32;
	tempPath = new char[tempSize];
	for (int attempt = 0; attempt < 100; attempt++)
	{
		snprintf(tempPath, tempSize, "%s.%d.%u.new", path, (int)getpid(), serial++);
		int descriptor = open(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (descriptor >= 0)
		{
			file = fdopen(descriptor, "wb");
			if (!file)
			{
				close(descriptor);
				unlink(tempPath);
				break;
			}
			return file;
		}
		if (errno != EEXIST)
		{
			break;
		}
	}
	ReleasePaths();
	return nullptr;
}

bool NAtomicFile::Commit()
{
	if (!file)
	{
		return false;
	}
	bool written = !ferror(file) && fflush(file) == 0 && fsync(fileno(file)) == 0;
	written = fclose(file) == 0 && written;
	file = nullptr;
	if (written && rename(tempPath, targetPath) == 0)
	{
		ReleasePaths();
		return true;
	}
	unlink(tempPath);
	ReleasePaths();
	return false;
}

void NAtomicFile::Abandon()
{
	if (file)
	{
		fclose(file);
		file = nullptr;
		unlink(tempPath);
	}
	ReleasePaths();
}

void NAtomicFile::ReleasePaths()
{
	delete[] targetPath;
	delete[] tempPath;
	targetPath = nullptr;
	tempPath = nullptr;
}

bool NAtomicFile::IsLeftoverName(const char* name, long& pid)
{
	const size_t length = strlen(name);
	const size_t suffix = sizeof(NEW_SUFFIX) - 1;
	if (length <= suffix || strcmp(name + length - suffix, NEW_SUFFIX) != 0)
	{
		return false;
	}
	const char* end = name + length - suffix;
	const char* serial = end;
	while (serial > name && serial[-1] != '.')
	{
		serial--;
	}
	if (serial <= name + 1 || !IsNumber(serial, end))
	{
		return false;
	}
	const char* process = serial - 1;
	while (process > name && process[-1] != '.')
	{
		process--;
	}
	// A name before the process id, which the target's own name gives.
	if (process <= name + 1 || !IsNumber(process, serial - 1))
	{
		return false;
	}
	// The writer names its files after a process id, which fits an int.
	pid = strtol(process, nullptr, 10);
	return pid > 0 && pid <= INT_MAX;
}

int NAtomicFile::RemoveLeftovers(const char* folder)
{
	DIR* listing = folder ? opendir(folder) : nullptr;
	if (!listing)
	{
		return 0;
	}
	int removed = 0;
	int kept = 0;
	while (const dirent* entry = readdir(listing))
	{
		long pid = 0;
		if (!IsLeftoverName(entry->d_name, pid))
		{
			continue;
		}
		const std::string path = std::string(folder) + entry->d_name;
		struct stat info;
		if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ProcessLives(pid))
		{
			continue;
		}
		if (unlink(path.c_str()) == 0)
		{
			removed++;
		}
		else
		{
			kept++;
		}
	}
	closedir(listing);
	if (removed > 0 || kept > 0)
	{
		NLogger::Log(Text("%d new files of saves cut short were deleted from %s%s", removed, folder,
		                  kept > 0 ? Text("; %d could not be deleted", kept) : ""));
	}
	return removed;
}
