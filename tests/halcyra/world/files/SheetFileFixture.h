#pragma once

#include <string>

#include "HalcyraSheetWriter.h"
#include "LogCapture.h"
#include "MapFileFixture.h"
#include "SheetFixtures.h"

// One of the three data files of a sheet, for tests that treat them alike: its name in the test's
// content folder, the reader's name in the log, the sample file, its writer, the world's loader,
// the records the file filled (grid bytes or tiles), and whether the part of the sheet the file
// fills is empty.
struct SheetFileKind
{
	const char* file;
	const char* operation;
	std::string (*sampleBytes)();
	bool (*write)(const char* path, const PerPaletteDatum& sheet);
	void (*load)(HalcyraWorld& world, const char* path, PerPaletteDatum& sheet);
	unsigned int (*records)(const PerPaletteDatum& sheet);
	bool (*isEmpty)(const PerPaletteDatum& sheet);
};

// The sheet index the animated tiles are loaded for.
constexpr int SAMPLE_SHEET_INDEX = 3;

inline const SheetFileKind SHEET_FILES[] = {
    {"test.col", "LoadCollisionFile", SheetFixtures::SampleCollisionBytes,
     HalcyraSheetWriter::WriteCollisionFile,
     [](HalcyraWorld& world, const char* path, PerPaletteDatum& sheet)
     { world.LoadCollisionFile(path, sheet); },
     [](const PerPaletteDatum& sheet) { return sheet.collision.count; },
     [](const PerPaletteDatum& sheet)
     { return sheet.collisionStride == 0 && sheet.collisionColumns == 0 && sheet.collision.count == 0; }},
    {"test.ani", "LoadAnimationsFile", SheetFixtures::SampleAnimationsBytes,
     HalcyraSheetWriter::WriteAnimationsFile,
     [](HalcyraWorld& world, const char* path, PerPaletteDatum& sheet)
     { world.LoadAnimationsFile(path, sheet, SAMPLE_SHEET_INDEX); },
     [](const PerPaletteDatum& sheet) { return sheet.animatedTiles.count; },
     [](const PerPaletteDatum& sheet) { return sheet.animatedTiles.count == 0; }},
    {"test.cus", "LoadCustomsFile", SheetFixtures::SampleCustomsBytes, HalcyraSheetWriter::WriteCustomsFile,
     [](HalcyraWorld& world, const char* path, PerPaletteDatum& sheet)
     { world.LoadCustomsFile(path, sheet); },
     [](const PerPaletteDatum& sheet) { return sheet.customTiles.count; },
     [](const PerPaletteDatum& sheet) { return sheet.customTiles.count == 0; }},
};

inline const SheetFileKind& COLLISION_FILE = SHEET_FILES[0];
inline const SheetFileKind& ANIMATIONS_FILE = SHEET_FILES[1];
inline const SheetFileKind& CUSTOMS_FILE = SHEET_FILES[2];

// A world, a sheet and a content folder for each test; sheet files written into the folder and
// read back by name, with what the reader logged.
class SheetFileFixture : public MapFileFixture
{
protected:
	PerPaletteDatum sheet;

	// Reads the bytes as the kind's file into the sheet; returns the log.
	std::string LoadSheet(const SheetFileKind& kind, const std::string& bytes)
	{
		Replace(bytes, kind.file);
		return OpenSheet(kind, kind.file);
	}

	// The same without logging, for the many reads of damaged files.
	void LoadSheetQuietly(const SheetFileKind& kind, const std::string& bytes)
	{
		Replace(bytes, kind.file);
		kind.load(world, kind.file, sheet);
	}

	std::string OpenSheet(const SheetFileKind& kind, const char* path)
	{
		LogCapture log;
		kind.load(world, path, sheet);
		return log.Text();
	}
};
