/*
 * Gives fuzz inputs a folder on disk and moves bytes in and out of it. The first call that needs
 * the folder creates it, points the per-user data path into it and registers it with the stream
 * manager. Write and AddGamePacks both go through Folder, so that setup has run before they do
 * their own work.
 */
#include "FuzzFiles.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "NFileHelpers.h"
#include "NStreamMgr.h"

namespace
{
struct Folder
{
	std::string path;

	Folder()
	{
		setenv("HALCYRA_HEADLESS", "1", 1);
		struct stat info;
		const bool memory =
		    stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && access("/dev/shm", W_OK) == 0;
		std::string pattern = std::string(memory ? "/dev/shm" : "/tmp") + "/halcyra-fuzz-XXXXXX";
		if (!mkdtemp(pattern.data()))
			abort();
		path = pattern + "/";
		// Whatever the engine writes per user (logs, set-aside files, dumps) stays in here too.
		const std::string user = path + "user";
		mkdir(user.c_str(), 0777);
		setenv("XDG_DATA_HOME", user.c_str(), 1);
		NStreamMgr::GetInstance()->AddSourceFolder(path.c_str());
	}

	~Folder()
	{
		std::error_code ignored;
		std::filesystem::remove_all(path, ignored);
	}
};

Folder& TheFolder()
{
	static Folder folder;
	return folder;
}
} // namespace

const std::string& FuzzFiles::Folder()
{
	return TheFolder().path;
}

std::string FuzzFiles::Write(const char* name, const uint8_t* data, size_t size)
{
	std::string file = Folder() + name;
	FILE* stream = fopen(file.c_str(), "wb");
	if (!stream)
		abort();
	// An empty input leaves an empty file and data is not read, so it may be null.
	if (size > 0 && fwrite(data, 1, size, stream) != size)
		abort();
	fclose(stream);
	return file;
}

std::string FuzzFiles::Read(const std::string& path)
{
	char* bytes = nullptr;
	int length = 0;
	ReadDiskFile(path.c_str(), bytes, length);
	std::string contents(bytes ? bytes : "", length);
	delete[] bytes;
	return contents;
}

std::string FuzzFiles::ExecutableFolder()
{
	char path[PATH_MAX + 1] = {};
	// readlink adds no terminator, so the length it returns bounds the string; a failure gives an
	// empty path.
	const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
	const std::string executable(path, length > 0 ? (size_t)length : 0);
	return executable.substr(0, executable.rfind('/') + 1);
}

void FuzzFiles::AddGamePacks()
{
	static const bool added = []
	{
		// The folder has to be registered before the packs, as it comes first among the sources.
		Folder();
		for (const char* pack : {"Engine.npk", "Halcyra.npk", "HalcyraVersion.npk"})
			NStreamMgr::GetInstance()->AddSourcePack((ExecutableFolder() + pack).c_str());
		return true;
	}();
	(void)added;
}
