#pragma once

#include "NStreamMgr.h"
#include "TempFolder.h"

#include <cstdio>
#include <string>

// A temporary folder registered as a content source for the life of a test, with
// helpers to put files in it and read files back byte for byte.
class ContentFolder
{
public:
	ContentFolder() : source(folder.Path() + "/")
	{
		NStreamMgr::GetInstance()->AddSourceFolder(source.c_str());
	}

	~ContentFolder() { NStreamMgr::GetInstance()->RemoveSourceFolder(source.c_str()); }

	ContentFolder(const ContentFolder&) = delete;
	ContentFolder& operator=(const ContentFolder&) = delete;

	std::string Path(const std::string& name) const { return folder.File(name); }
	const std::string& Folder() const { return folder.Path(); }

	void Write(const std::string& name, const std::string& bytes) const
	{
		FILE* file = fopen(Path(name).c_str(), "wb");
		if (file)
		{
			fwrite(bytes.data(), 1, bytes.size(), file);
			fclose(file);
		}
	}

	static std::string Read(const std::string& path)
	{
		std::string bytes;
		FILE* file = fopen(path.c_str(), "rb");
		if (!file)
		{
			return bytes;
		}
		char chunk[4096];
		size_t got;
		while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0)
		{
			bytes.append(chunk, got);
		}
		fclose(file);
		return bytes;
	}

private:
	TempFolder folder{"halcyra-formats"};
	std::string source;
};
