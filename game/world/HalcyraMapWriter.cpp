/*
 * Turns a world into the binary map image of one format version and puts it on disk. Write fills a
 * shared byte buffer through the Put methods, which only append, so the order of the calls is the
 * layout of the file. The version given to the constructor decides which optional parts are
 * emitted. The output is opened only once the image is complete, and a failed open, write or
 * commit makes Write return false.
 */
#include "HalcyraMapWriter.h"

#include <cstring>

#include "HalcyraWorld.h"
#include "NAtomicFile.h"
#include "NFileHelpers.h"

HalcyraMapWriter::HalcyraMapWriter(HalcyraMapVersion version) : version(version) {}

bool HalcyraMapWriter::Write(const HalcyraWorld& world, const char* path)
{
	// The buffer outlives the call, so without this a second Write would append to the first
	// image.
	bytes.clear();
	PutU8(version.number);
	PutU8(version.revision);
	PutI32(world.currentRoomX);
	PutI32(world.currentRoomY);
	PutZeros(HalcyraMapVersion::RESERVED_HEADER_BYTES);
	int32_t rooms = 0;
	// The total precedes the rooms in the file, so the columns are summed first: columns of 3 and
	// 2 rooms give 5.
	for (auto* column = world.rooms.first(); column; column = column->next())
		rooms += (int32_t)column->entry.value.count;
	PutI32(rooms);
	for (auto* column = world.rooms.first(); column; column = column->next())
	{
		for (auto* room = column->entry.value.first(); room; room = room->next())
			PutRoom(column->entry.key, room->entry.key, room->entry.value);
	}
	if (version.HasLegacyBlock())
		PutZeros(HalcyraMapVersion::LEGACY_BLOCK_BYTES);
	PutI32((int32_t)world.scrollRegions.count);
	for (const ScrollRegion& region : world.scrollRegions)
		PutRegion(region);

	NAtomicFile output;
	FILE* const file = output.Open(path);
	if (!file)
		return false;
	if (fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
	{
		output.Abandon();
		return false;
	}
	return output.Commit();
}

void HalcyraMapWriter::PutU8(uint8_t value)
{
	bytes.push_back(value);
}

void HalcyraMapWriter::PutI32(int32_t value)
{
	unsigned char stored[4];
	StoreLittleU32(stored, (uint32_t)value);
	bytes.insert(bytes.end(), stored, stored + 4);
}

void HalcyraMapWriter::PutZeros(int64_t count)
{
	bytes.insert(bytes.end(), (size_t)count, 0);
}

void HalcyraMapWriter::PutString(const char* text)
{
	const size_t length = strlen(text);
	PutI32((int32_t)length);
	bytes.insert(bytes.end(), text, text + length);
}

void HalcyraMapWriter::PutName(const NHashedString& name)
{
	const char* const text = name == NHashedString() ? nullptr : name.getString();
	PutString(text ? text : "");
}

void HalcyraMapWriter::PutRoom(int32_t x, int32_t y, const HalcyraRoom& room)
{
	PutI32(x);
	PutI32(y);
	PutI32((int32_t)room.entityIds.count);
	for (int32_t id : room.entityIds)
	{
		for (int block = 0; block < version.EntityBlocks(); ++block)
			PutString("");
		PutI32(id);
		PutZeros(HalcyraMapVersion::ENTITY_VALUE_BYTES);
		if (version.HasExtraEntityBytes())
			PutZeros(HalcyraMapVersion::EXTRA_ENTITY_BYTES);
	}
	PutCells(room);
	for (const EdgeTransition& exit : room.exits)
		PutExit(exit);
}

void HalcyraMapWriter::PutCells(const HalcyraRoom& room)
{
	// Layers interleave: a cell's tiles from every layer are written before the next cell begins.
	for (int index = 0; index < HalcyraRoom::CELLS; ++index)
	{
		for (const auto& layer : room.layers)
		{
			const HalcyraTile& tile = layer[index];
			PutU8((uint8_t)tile.column);
			PutU8((uint8_t)tile.row);
			PutU8((uint8_t)tile.kind);
			if (version.HasSheetByte())
				PutU8((uint8_t)tile.sheet);
		}
	}
}

void HalcyraMapWriter::PutExit(const EdgeTransition& exit)
{
	PutU8((uint8_t)exit.TransitionType);
	using V = HalcyraMapVersion;
	// The flags tell a reader which optional fields follow, so the tests below must match them.
	PutU8((uint8_t)((exit.hasRoom ? V::EXIT_HAS_ROOM : 0) | (exit.hasMap ? V::EXIT_HAS_MAP : 0) |
	                (exit.hasTarget ? V::EXIT_HAS_TARGET : 0) |
	                (exit.hasPosition ? V::EXIT_HAS_POSITION : 0) |
	                (exit.door || exit.footsteps ? V::EXIT_DOOR : 0)));
	if (exit.hasRoom)
	{
		PutI32(exit.roomX);
		PutI32(exit.roomY);
	}
	if (exit.hasMap)
		PutName(exit.mapName);
	if (exit.hasTarget)
		PutName(exit.targetName);
	if (exit.hasPosition)
	{
		PutI32(exit.x);
		PutI32(exit.y);
	}
}

void HalcyraMapWriter::PutRegion(const ScrollRegion& region)
{
	PutI32(region.left);
	PutI32(region.top);
	// Sizes are stored, not far edges: left 100 and right 420 give 320. The 64-bit subtraction
	// keeps extreme edges from overflowing.
	PutI32((int32_t)((int64_t)region.right - region.left));
	PutI32((int32_t)((int64_t)region.bottom - region.top));
	if (!version.HasRegionColour())
		return;
	PutU8(region.hasColour ? 1 : 0);
	const NColor8& c = region.colour;
	// Alpha goes on top: a 255, r 16, g 32, b 48 give 0xFF102030. The unsigned casts keep the
	// shift by 24 from overflowing an int.
	PutI32((int32_t)((uint32_t)c.a << 24 | (uint32_t)c.r << 16 | (uint32_t)c.g << 8 | c.b));
	PutString(region.metadata.GetText());
}
