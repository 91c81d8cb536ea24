#pragma once

#include <string>
#include <vector>

#include "TempFolder.h"
#include "ToolRun.h"

// A scratch folder for painter runs: sources are written into it, images painted into its
// folder "out", which is a content source while the object lives, so the engine's readers find
// what was painted by name.
class PaintFolder
{
public:
	PaintFolder();
	~PaintFolder();
	PaintFolder(const PaintFolder&) = delete;
	PaintFolder& operator=(const PaintFolder&) = delete;

	// The path of the source written.
	std::string Write(const std::string& name, const std::string& text) const;
	std::string Out() const { return folder.File("out"); }
	std::string OutFile(const std::string& name) const { return Out() + "/" + name; }
	std::vector<std::string> OutNames() const;

	// Writes the text as "src.paint.txt" and paints it into "out".
	ToolRun Paint(const std::string& text) const;
	// Writes the text as "src.pal.txt" and writes its palette to "out/<name>".
	ToolRun Palette(const std::string& text, const std::string& name) const;

private:
	TempFolder folder{"painter"};
};
