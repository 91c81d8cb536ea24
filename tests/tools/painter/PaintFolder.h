#pragma once

#include <string>
#include <vector>

#include "ToolFolder.h"
#include "ToolRun.h"

// A scratch folder for painter runs, whose images are painted into its folder "out".
class PaintFolder : public ToolFolder
{
public:
	PaintFolder() : ToolFolder("painter") {}

	// The painter of this build, run as the build runs it.
	static ToolRun Run(const std::vector<std::string>& args);

	// Writes the text as "src.paint.txt" and paints it into "out".
	ToolRun Paint(const std::string& text) const;
	// Writes the text as "src.pal.txt" and writes its palette to "out/<name>".
	ToolRun Palette(const std::string& text, const std::string& name) const;
};
