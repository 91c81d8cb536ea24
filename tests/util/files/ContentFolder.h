#pragma once

#include "NStreamMgr.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <string>

// A temporary folder registered as a content source for the life of a test, with
// a helper to put files in it.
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

	void Write(const std::string& name, const std::string& bytes) const { WriteBytes(Path(name), bytes); }

private:
	TempFolder folder{"halcyra-formats"};
	std::string source;
};
