#include "FuzzFiles.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <unistd.h>

#include "NFileHelpers.h"
#include "NStreamMgr.h"

namespace
{
struct Folder
{
	std::string path;
	std::set<std::string> files;

	Folder()
	{
		setenv("HALCYRA_HEADLESS", "1", 1);
		char pattern[] = "/tmp/halcyra-fuzz-XXXXXX";
		if (mkdtemp(pattern))
			path = pattern;
		NStreamMgr::GetInstance()->AddSourceFolder((path + "/").c_str());
	}

	~Folder()
	{
		for (const std::string& file : files)
			unlink(file.c_str());
		rmdir(path.c_str());
	}
};

Folder& TheFolder()
{
	static Folder folder;
	return folder;
}
} // namespace

std::string FuzzFiles::Write(const char* name, const uint8_t* data, size_t size)
{
	Folder& folder = TheFolder();
	std::string file = folder.path + "/" + name;
	folder.files.insert(file);
	FILE* stream = fopen(file.c_str(), "wb");
	if (!stream)
		abort();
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
