/*
 * Creates the out folder and keeps it registered as a content source from constructor to
 * destructor; sources are written beside it, so OutNames lists only what went into out.
 */
#include "ToolFolder.h"

#include <sys/stat.h>

#include "NStreamMgr.h"
#include "TestFiles.h"

ToolFolder::ToolFolder(const char* prefix) : folder(prefix)
{
	mkdir(Out().c_str(), 0755);
	NStreamMgr::GetInstance()->AddSourceFolder(Out().c_str());
}

ToolFolder::~ToolFolder()
{
	NStreamMgr::GetInstance()->RemoveSourceFolder((Out() + "/").c_str());
}

std::string ToolFolder::Write(const std::string& name, const std::string& text) const
{
	const std::string path = folder.File(name);
	WriteBytes(path, text);
	return path;
}

std::vector<std::string> ToolFolder::OutNames() const
{
	return FolderNames(Out());
}
