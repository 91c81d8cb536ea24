#include "NAtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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
