/*
 * Puts a painter command line together for each call, writing the source text to a file first.
 */
#include "PaintFolder.h"

ToolRun PaintFolder::Run(const std::vector<std::string>& args)
{
	return ToolRun(PAINTER_PATH, args);
}

ToolRun PaintFolder::Paint(const std::string& text) const
{
	return Run({"paint", Write("src.paint.txt", text), Out()});
}

ToolRun PaintFolder::Palette(const std::string& text, const std::string& name) const
{
	return Run({"palette", Write("src.pal.txt", text), OutFile(name)});
}
