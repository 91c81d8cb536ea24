#pragma once

#include <string>
#include <vector>

#include "TempFolder.h"

// A scratch folder for tool runs: sources are written into it and built into its folder "out",
// which is a content source while the object lives, so that the engine's and the game's readers
// find what was built by name.
class ToolFolder
{
public:
	explicit ToolFolder(const char* prefix);
	~ToolFolder();
	ToolFolder(const ToolFolder&) = delete;
	ToolFolder& operator=(const ToolFolder&) = delete;

	// The path of the source written.
	std::string Write(const std::string& name, const std::string& text) const;
	std::string Out() const { return folder.File("out"); }
	std::string OutFile(const std::string& name) const { return Out() + "/" + name; }
	std::vector<std::string> OutNames() const;

private:
	TempFolder folder;
};
