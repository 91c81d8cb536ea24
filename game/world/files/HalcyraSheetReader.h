#pragma once

#include <cstdint>

#include "HalcyraFileReader.h"
#include "NUtilVector.h"

struct AnimatedTile;
struct CustomTile;
struct CustomTileState;
struct PerPaletteDatum;
class NDefFileNode;
class NString;

// Reads the data files of one tile sheet: the collision type of every sheet cell, the animated
// tiles, and the custom tiles with their states. Each file starts with a version number and a
// revision that no layout depends on. The first fault stops the read and is logged with the file's
// name and the offset where it lies; the sheet then holds part of the file, which the caller drops.
class HalcyraSheetReader
{
public:
	// Stride, column count and grid of the sheet.
	static bool ReadCollision(const char* path, PerPaletteDatum& sheet);
	// Appends the file's tiles to the list, each owned by the sheet of that index.
	static bool ReadAnimations(const char* path, NUtilVector<AnimatedTile>& tiles, int32_t sheetIndex);
	// Appends the file's tiles to the list.
	static bool ReadCustoms(const char* path, NUtilVector<CustomTile>& tiles);

private:
	HalcyraFileReader file;

	HalcyraSheetReader(const char* operation, const char* path, const char* outcome);
	HalcyraSheetReader(const HalcyraSheetReader&) = delete;
	HalcyraSheetReader& operator=(const HalcyraSheetReader&) = delete;

	// The file is open and its version read.
	bool ReadStart();
	bool ReadGrid(PerPaletteDatum& sheet);
	bool ReadAnimatedTile(AnimatedTile& tile);
	bool ReadCustomTile(CustomTile& tile);
	bool ReadState(CustomTileState& state);
	// The properties' definition node; a text the XML reader refuses damages the file at offset at.
	bool ReadProperties(const NString& text, NDefFileNode& node, int64_t at);
};
