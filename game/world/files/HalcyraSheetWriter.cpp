/*
 * Puts a sheet's records into a HalcyraFileWriter and hands over the path only at the end, in
 * Save. Each file begins with the two bytes from Started, and each list is preceded by its count,
 * which the reader needs to know how many entries follow. A change in the order of fields here
 * needs the same change in HalcyraSheetReader.
 */
#include "HalcyraSheetWriter.h"

#include "HalcyraFileWriter.h"
#include "PerPaletteDatum.h"

namespace
{
HalcyraFileWriter Started()
{
	HalcyraFileWriter out;
	out.PutU8(HalcyraSheetWriter::VERSION);
	out.PutU8(HalcyraSheetWriter::REVISION);
	return out;
}
} // namespace

bool HalcyraSheetWriter::WriteCollisionFile(const char* path, const PerPaletteDatum& sheet)
{
	const int64_t bytes = (int64_t)sheet.collisionStride * sheet.collisionColumns;
	// A 4 by 3 grid must hold 12 types; with another count the file would announce a size its
	// bytes do not match.
	if (sheet.collisionStride < 0 || sheet.collisionColumns < 0 || bytes != sheet.collision.count)
		return false;
	HalcyraFileWriter out = Started();
	out.PutI32(sheet.collisionStride);
	out.PutI32(sheet.collisionColumns);
	out.PutBytes(sheet.collision.array, bytes);
	return out.Save(path);
}

bool HalcyraSheetWriter::WriteAnimationsFile(const char* path, const PerPaletteDatum& sheet)
{
	HalcyraFileWriter out = Started();
	out.PutI32((int32_t)sheet.animatedTiles.count);
	for (const AnimatedTile& tile : sheet.animatedTiles)
	{
		out.PutString(tile.name.GetText());
		out.PutI32((int32_t)tile.frames.count);
		for (const AnimatedTileFrame& frame : tile.frames)
		{
			out.PutI32(frame.column);
			out.PutI32(frame.row);
		}
		out.PutF32(tile.period);
		out.PutU8(tile.randomPhase);
	}
	return out.Save(path);
}

bool HalcyraSheetWriter::WriteCustomsFile(const char* path, const PerPaletteDatum& sheet)
{
	HalcyraFileWriter out = Started();
	out.PutI32((int32_t)sheet.customTiles.count);
	for (const CustomTile& tile : sheet.customTiles)
	{
		out.PutString(tile.name.GetText());
		// The text is stored, not the node built from it; reading parses it again.
		out.PutString(tile.properties.GetText());
		out.PutI32((int32_t)tile.states.count);
		for (const CustomTileState& state : tile.states)
		{
			out.PutString(state.name.GetText());
			out.PutString(state.properties.GetText());
			out.PutI32(state.column);
			out.PutI32(state.row);
		}
	}
	return out.Save(path);
}
