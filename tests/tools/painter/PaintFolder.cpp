#include "PaintFolder.h"

ToolRun PaintFolder::Paint(const std::string& text) const
{
	return ToolRun::Painter({"paint", Write("src.paint.txt", text), Out()});
}

ToolRun PaintFolder::Palette(const std::string& text, const std::string& name) const
{
	return ToolRun::Painter({"palette", Write("src.pal.txt", text), OutFile(name)});
}
