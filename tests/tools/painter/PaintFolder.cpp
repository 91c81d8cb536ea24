#include "PaintFolder.h"

#include <sys/stat.h>

#include "NStreamMgr.h"
#include "TestFiles.h"

PaintFolder::PaintFolder()
{
	mkdir(Out().c_str(), 0755);
	NStreamMgr::GetInstance()->AddSourceFolder(Out().c_str());
}

PaintFolder::~PaintFolder()
{
	NStreamMgr::GetInstance()->RemoveSourceFolder((Out() + "/").c_str());
}

std::string PaintFolder::Write(const std::string& name, const std::string& text) const
{
	const std::string path = folder.File(name);
	WriteBytes(path, text);
	return path;
}

std::vector<std::string> PaintFolder::OutNames() const
{
	return FolderNames(Out());
}

ToolRun PaintFolder::Paint(const std::string& text) const
{
	return ToolRun::Painter({"paint", Write("src.paint.txt", text), Out()});
}

ToolRun PaintFolder::Palette(const std::string& text, const std::string& name) const
{
	return ToolRun::Painter({"palette", Write("src.pal.txt", text), OutFile(name)});
}
