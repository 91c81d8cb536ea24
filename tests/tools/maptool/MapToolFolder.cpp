/*
 * Runs maptool as a separate process on files in the test's folder. Sources are written under
 * fixed names and outputs go to test.map and the three sheet files, so each build replaces the
 * last and a dump or load needs a build or a written file before it.
 */
#include "MapToolFolder.h"

#include "HalcyraWorld.h"
#include "TestFiles.h"

ToolRun MapToolFolder::Run(const std::vector<std::string>& args)
{
	return ToolRun(MAPTOOL_PATH, args);
}

ToolRun MapToolFolder::BuildMap(const std::string& text) const
{
	return Run({"build-map", Write("src.map.txt", text), OutFile("test.map")});
}

ToolRun MapToolFolder::BuildSheet(const std::string& text) const
{
	return Run({"build-sheet", Write("src.sheet.txt", text), OutFile(SHEET_FILES[0]), OutFile(SHEET_FILES[1]),
	            OutFile(SHEET_FILES[2])});
}

ToolRun MapToolFolder::DumpMap(const std::string& legendSource) const
{
	// Without a legend source the option is left out altogether, so the dump chooses its own
	// characters.
	if (legendSource.empty())
		return Run({"dump-map", OutFile("test.map")});
	return Run({"dump-map", OutFile("test.map"), "--legend", Write("legend.map.txt", legendSource)});
}

ToolRun MapToolFolder::DumpSheet() const
{
	return Run({"dump-sheet", OutFile(SHEET_FILES[0]), OutFile(SHEET_FILES[1]), OutFile(SHEET_FILES[2])});
}

void MapToolFolder::LoadMap(HalcyraWorld& world)
{
	world.OpenMapFile("test.map");
}

void MapToolFolder::LoadSheet(HalcyraWorld& world, PerPaletteDatum& sheet)
{
	// The order of SHEET_FILES matters: collision, animations, customs, as in the tool's
	// arguments.
	world.LoadCollisionFile(SHEET_FILES[0], sheet);
	world.LoadAnimationsFile(SHEET_FILES[1], sheet, 0);
	world.LoadCustomsFile(SHEET_FILES[2], sheet);
}

std::vector<std::string> MapToolFolder::SheetBytes() const
{
	std::vector<std::string> bytes;
	for (const char* name : SHEET_FILES)
		bytes.push_back(ReadBytes(OutFile(name)));
	return bytes;
}
