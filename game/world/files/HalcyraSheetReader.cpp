/*
 * Turns the bytes of one sheet file into tile records. Each static entry point makes a reader for
 * the path, lets ReadStart step over the two version bytes, then reads the body front to back
 * through the shared file member, whose position carries over from one method to the next. Fields
 * therefore have to be read in exactly the order HalcyraSheetWriter puts them. A false from a
 * nested read goes straight up and ends the load.
 */
#include "HalcyraSheetReader.h"

#include <cinttypes>
#include <cstdio>

#include "NStringMgr.h"
#include "NXMLFile.h"
#include "PerPaletteDatum.h"
#include "XMLPropertyNode.h"

namespace
{
// The fewest bytes a record can take, strings empty and lists without entries, which bounds what a
// count can honestly ask for.
constexpr int64_t SMALLEST_FRAME = 8;
// Name, frame count, period and random-phase flag.
constexpr int64_t SMALLEST_ANIMATED_TILE = 4 + 4 + 4 + 1;
// Name, properties and state count.
constexpr int64_t SMALLEST_CUSTOM_TILE = 4 + 4 + 4;
// Name, properties, column and row.
constexpr int64_t SMALLEST_STATE = 4 + 4 + 4 + 4;
} // namespace

HalcyraSheetReader::HalcyraSheetReader(const char* operation, const char* path, const char* outcome)
    : file(operation, path, outcome)
{
}

bool HalcyraSheetReader::ReadCollision(const char* path, PerPaletteDatum& sheet)
{
	HalcyraSheetReader reader("LoadCollisionFile", path, "the sheet has no collision types");
	return reader.ReadStart() && reader.ReadGrid(sheet);
}

bool HalcyraSheetReader::ReadAnimations(const char* path, NUtilVector<AnimatedTile>& tiles,
                                        int32_t sheetIndex)
{
	HalcyraSheetReader reader("LoadAnimationsFile", path, "the sheet has no animated tiles");
	int32_t count = 0;
	if (!reader.ReadStart() || !reader.file.ReadCount(count, SMALLEST_ANIMATED_TILE, "animated tiles"))
		return false;
	for (int32_t i = 0; i < count; ++i)
	{
		AnimatedTile tile;
		// The sheet index is not in the file; it comes from the caller.
		tile.sheet = sheetIndex;
		if (!reader.ReadAnimatedTile(tile))
			return false;
		// A tile joins the list only once it is read whole, but the tiles before a fault stay in
		// the list.
		tiles.push(tile);
	}
	return true;
}

bool HalcyraSheetReader::ReadCustoms(const char* path, NUtilVector<CustomTile>& tiles)
{
	HalcyraSheetReader reader("LoadCustomsFile", path, "the sheet has no custom tiles");
	int32_t count = 0;
	if (!reader.ReadStart() || !reader.file.ReadCount(count, SMALLEST_CUSTOM_TILE, "custom tiles"))
		return false;
	for (int32_t i = 0; i < count; ++i)
	{
		CustomTile tile;
		if (!reader.ReadCustomTile(tile))
			return false;
		tiles.push(tile);
	}
	return true;
}

bool HalcyraSheetReader::ReadStart()
{
	if (!file.IsOpen())
		return file.CannotOpen();
	uint8_t number = 0;
	uint8_t revision = 0;
	// The two values are read only to move past them; any version is accepted.
	return (file.ReadU8(number) && file.ReadU8(revision)) || file.Damaged("the file ends in its version");
}

bool HalcyraSheetReader::ReadGrid(PerPaletteDatum& sheet)
{
	// Taken before the two size fields, so a bad size is reported where it stands and not 8 bytes
	// later.
	const int64_t at = file.Offset();
	if (!file.ReadI32(sheet.collisionStride) || !file.ReadI32(sheet.collisionColumns))
		return file.Damaged("the file ends in the grid's size");
	// Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass the size check
	// below.
	const int64_t bytes = (int64_t)sheet.collisionStride * sheet.collisionColumns;
	// The signs are tested one by one because two negative sizes give a positive product. The
	// comparison with the bytes left comes before setSize, so a damaged size cannot ask for a huge
	// array.
	if (sheet.collisionStride < 0 || sheet.collisionColumns < 0 || bytes > file.Remaining())
	{
		char what[160];
		snprintf(what, sizeof(what),
		         "a grid of %" PRId32 " rows by %" PRId32
		         " columns is negative or larger than the bytes left",
		         sheet.collisionStride, sheet.collisionColumns);
		return file.DamagedAt(at, what);
	}
	sheet.collision.setSize((unsigned int)bytes);
	return file.Read(sheet.collision.array, bytes);
}

bool HalcyraSheetReader::ReadAnimatedTile(AnimatedTile& tile)
{
	int32_t frames = 0;
	if (!file.ReadString(tile.name) || !file.ReadCount(frames, SMALLEST_FRAME, "frames"))
		return false;
	for (int32_t i = 0; i < frames; ++i)
	{
		AnimatedTileFrame frame;
		if (!file.ReadI32(frame.column) || !file.ReadI32(frame.row))
			return file.Damaged("the file ends in a frame");
		tile.frames.push(frame);
	}
	// Periods are kept as read, also zero, negative or not finite.
	return (file.ReadF32(tile.period) && file.ReadU8(tile.randomPhase)) ||
	       file.Damaged("the file ends in an animated tile's period");
}

bool HalcyraSheetReader::ReadCustomTile(CustomTile& tile)
{
	int32_t states = 0;
	if (!file.ReadString(tile.name))
		return false;
	// Remembered here because the properties are parsed only after the states, when the file
	// position has moved on.
	const int64_t at = file.Offset();
	if (!file.ReadString(tile.properties, NXMLFile::MAX_TEXT_BYTES) ||
	    !file.ReadCount(states, SMALLEST_STATE, "states"))
		return false;
	for (int32_t i = 0; i < states; ++i)
	{
		CustomTileState state;
		if (!ReadState(state))
			return false;
		tile.states.push(state);
	}
	// The states' properties are built before the tile's own.
	return ReadProperties(tile.properties, tile.propertyNode, at);
}

bool HalcyraSheetReader::ReadState(CustomTileState& state)
{
	if (!file.ReadString(state.name))
		return false;
	// Marks the start of the properties text, so a refusal found after column and row are read
	// still points at the text.
	const int64_t at = file.Offset();
	if (!file.ReadString(state.properties, NXMLFile::MAX_TEXT_BYTES))
		return false;
	if (!file.ReadI32(state.column) || !file.ReadI32(state.row))
		return file.Damaged("the file ends in a custom tile's state");
	return ReadProperties(state.properties, state.propertyNode, at);
}

bool HalcyraSheetReader::ReadProperties(const NString& text, NDefFileNode& node, int64_t at)
{
	// Stays null unless the parser refuses the text, so it serves as the success flag as well as
	// the message. The node is assigned in both cases.
	const char* refusal = nullptr;
	node = XMLPropertyNode(text, &refusal);
	return !refusal || file.DamagedAt(at, Text("a custom tile's properties are refused: %s", refusal));
}
