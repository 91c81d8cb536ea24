/*
 * Turns a world into the byte sequence HalcyraMapReader expects, using the same version object to
 * decide which fields exist. Write puts the header, the rooms and the regions into the buffer in
 * that order and saves only at the end. Any change to the order or width of a field here has to be
 * made in the reader too, and in the smallest record sizes of HalcyraMapVersion when it alters
 * them.
 */
#include "HalcyraMapWriter.h"

#include "HalcyraWorld.h"

HalcyraMapWriter::HalcyraMapWriter(HalcyraMapVersion version) : version(version) {}

bool HalcyraMapWriter::Write(const HalcyraWorld& world, const char* path)
{
	out.PutU8(version.number);
	out.PutU8(version.revision);
	out.PutI32(world.currentRoomX);
	out.PutI32(world.currentRoomY);
	out.PutZeros(HalcyraMapVersion::RESERVED_HEADER_BYTES);
	int32_t rooms = 0;
	// The count stands before the records, so the grid is walked twice. Rooms are nested by x and
	// then y: columns of 3 and 2 rooms give 5.
	for (auto* column = world.rooms.first(); column; column = column->next())
		rooms += (int32_t)column->entry.value.count;
	out.PutI32(rooms);
	for (auto* column = world.rooms.first(); column; column = column->next())
	{
		for (auto* room = column->entry.value.first(); room; room = room->next())
			PutRoom(column->entry.key, room->entry.key, room->entry.value);
	}
	if (version.HasLegacyBlock())
		out.PutZeros(HalcyraMapVersion::LEGACY_BLOCK_BYTES);
	out.PutI32((int32_t)world.scrollRegions.count);
	for (const ScrollRegion& region : world.scrollRegions)
		PutRegion(region);
	return out.Save(path);
}

void HalcyraMapWriter::PutName(const NHashedString& name)
{
	// An empty name, or one without text, still goes out as a zero length, because the exit's flag
	// has promised a string.
	const char* const text = name == NHashedString() ? nullptr : name.getString();
	out.PutString(text ? text : "");
}

void HalcyraMapWriter::PutRoom(int32_t x, int32_t y, const HalcyraRoom& room)
{
	out.PutI32(x);
	out.PutI32(y);
	out.PutI32((int32_t)room.entityIds.count);
	for (int32_t id : room.entityIds)
	{
		// Each empty string is a 4-byte zero count, so in version 3.4 an entity takes 3 * 4 + 4 +
		// 8 + 8 = 32 bytes, exactly SmallestEntity.
		for (int block = 0; block < version.EntityBlocks(); ++block)
			out.PutString("");
		out.PutI32(id);
		out.PutZeros(HalcyraMapVersion::ENTITY_VALUE_BYTES);
		if (version.HasExtraEntityBytes())
			out.PutZeros(HalcyraMapVersion::EXTRA_ENTITY_BYTES);
	}
	PutCells(room);
	for (const EdgeTransition& exit : room.exits)
		PutExit(exit);
}

void HalcyraMapWriter::PutCells(const HalcyraRoom& room)
{
	// Cell by cell with the layers inside, the order ReadCells takes them apart in.
	for (int index = 0; index < HalcyraRoom::CELLS; ++index)
	{
		for (const auto& layer : room.layers)
		{
			const HalcyraTile& tile = layer[index];
			out.PutU8((uint8_t)tile.column);
			out.PutU8((uint8_t)tile.row);
			out.PutU8((uint8_t)tile.kind);
			if (version.HasSheetByte())
				out.PutU8((uint8_t)tile.sheet);
		}
	}
}

void HalcyraMapWriter::PutExit(const EdgeTransition& exit)
{
	out.PutU8((uint8_t)exit.TransitionType);
	using V = HalcyraMapVersion;
	// Door and footsteps share one bit, so an exit with either of them is read back with both.
	out.PutU8((uint8_t)((exit.hasRoom ? V::EXIT_HAS_ROOM : 0) | (exit.hasMap ? V::EXIT_HAS_MAP : 0) |
	                    (exit.hasTarget ? V::EXIT_HAS_TARGET : 0) |
	                    (exit.hasPosition ? V::EXIT_HAS_POSITION : 0) |
	                    (exit.door || exit.footsteps ? V::EXIT_DOOR : 0)));
	if (exit.hasRoom)
	{
		out.PutI32(exit.roomX);
		out.PutI32(exit.roomY);
	}
	if (exit.hasMap)
		PutName(exit.mapName);
	if (exit.hasTarget)
		PutName(exit.targetName);
	if (exit.hasPosition)
	{
		out.PutI32(exit.x);
		out.PutI32(exit.y);
	}
}

void HalcyraMapWriter::PutRegion(const ScrollRegion& region)
{
	out.PutI32(region.left);
	out.PutI32(region.top);
	// The file holds extents, not edges. Subtracting in 64 bits avoids overflow, and for a region
	// that came from a file the result fits in 32 bits, as clamping only brings an edge nearer to
	// its start.
	out.PutI32((int32_t)((int64_t)region.right - region.left));
	out.PutI32((int32_t)((int64_t)region.bottom - region.top));
	if (!version.HasRegionColour())
		return;
	out.PutU8(region.hasColour ? 1 : 0);
	const NColor8& c = region.colour;
	// Written even when hasColour is 0, since the reader always takes these four bytes. The casts
	// come before the shifts because an alpha of 128 or more would not fit a signed int once
	// shifted by 24.
	out.PutI32((int32_t)((uint32_t)c.a << 24 | (uint32_t)c.r << 16 | (uint32_t)c.g << 8 | c.b));
	out.PutString(region.metadata.GetText());
}
