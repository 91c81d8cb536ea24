#pragma once

#include <string>
#include <vector>

#include "ToolFolder.h"
#include "ToolRun.h"

class HalcyraWorld;
struct PerPaletteDatum;

// A scratch folder for maptool runs: "src.map.txt" is built into "out/test.map" and
// "src.sheet.txt" into "out/test.col", "out/test.ani" and "out/test.cus", which the game's readers
// then find by name.
class MapToolFolder : public ToolFolder
{
public:
	// The sheet files' names in "out", in the order build-sheet takes them.
	static constexpr const char* SHEET_FILES[3] = {"test.col", "test.ani", "test.cus"};

	MapToolFolder() : ToolFolder("maptool") {}

	// The maptool of this build, run as the build runs it.
	static ToolRun Run(const std::vector<std::string>& args);

	ToolRun BuildMap(const std::string& text) const;
	ToolRun BuildSheet(const std::string& text) const;
	// Prints "out/test.map", with the legend of the source written under that name when given.
	ToolRun DumpMap(const std::string& legendSource = "") const;
	ToolRun DumpSheet() const;

	// The built files as the game reads them; the animated tiles belong to sheet 0.
	static void LoadMap(HalcyraWorld& world);
	static void LoadSheet(HalcyraWorld& world, PerPaletteDatum& sheet);
	// The three sheet files' bytes.
	std::vector<std::string> SheetBytes() const;
};
