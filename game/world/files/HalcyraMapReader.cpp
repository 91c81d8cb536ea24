/*
 * Walks a map file front to back, filling the world as it goes, with the version from the first
 * two bytes deciding the size and presence of later fields. Each step returns false once its fault
 * is logged, and the callers pass that straight up, so one fault gives one line. Records carry no
 * length of their own, so even values that are not kept must be skipped by their exact size, or
 * the records after them would be read from the wrong place.
 */
#include "HalcyraMapReader.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>

#include "HalcyraWorld.h"
#include "NRefusalTally.h"
#include "NStringMgr.h"
#include "NXMLFile.h"
#include "XMLPropertyNode.h"

namespace
{
bool IsRoomCoordinate(int32_t value)
{
	return value >= -HalcyraWorld::MAX_ROOM_COORDINATE && value <= HalcyraWorld::MAX_ROOM_COORDINATE;
}

// Added in 64 bits and then clamped, so a start of 2147483000 with an extent of 1000 gives
// 2147483647 instead of overflowing.
int32_t ClampedSum(int32_t start, int32_t extent)
{
	return (int32_t)std::clamp<int64_t>((int64_t)start + extent, INT32_MIN, INT32_MAX);
}

int64_t RoomsIn(int32_t width, int32_t height)
{
	return (int64_t)std::max(width, 0) * std::max(height, 0);
}
} // namespace

HalcyraMapReader::HalcyraMapReader(HalcyraWorld& world, const char* path)
    : world(world), file("OpenMapFile", path, "the world is left empty")
{
}

bool HalcyraMapReader::Read()
{
	if (!file.IsOpen())
		return file.CannotOpen();
	int32_t rooms = 0;
	// The header has to be read first: SmallestRoom depends on the version it fills in.
	if (!ReadHeader() || !file.ReadCount(rooms, version.SmallestRoom(), "rooms"))
		return false;
	for (int32_t i = 0; i < rooms; ++i)
	{
		if (!ReadRoom())
			return false;
	}
	if (version.HasLegacyBlock() && !file.Skip(HalcyraMapVersion::LEGACY_BLOCK_BYTES))
		return file.Damaged("the file ends in the block after the rooms");
	return ReadRegions();
}

bool HalcyraMapReader::ReadHeader()
{
	if (!file.ReadU8(version.number) || !file.ReadU8(version.revision))
		return file.Damaged("the file ends in its header");
	return ReadRoomCoordinates(world.currentRoomX, world.currentRoomY, "start room") &&
	       (file.Skip(HalcyraMapVersion::RESERVED_HEADER_BYTES) ||
	        file.Damaged("the file ends in its header"));
}

bool HalcyraMapReader::ReadRoom()
{
	int32_t x = 0;
	int32_t y = 0;
	if (!ReadRoomCoordinates(x, y, "room"))
		return false;
	// A second record of the same room adds its ids and overwrites its cells and exits.
	HalcyraRoom& room = world.rooms[x][y];
	if (!ReadEntities(room) || !ReadCells(room))
		return false;
	for (EdgeTransition& exit : room.exits)
	{
		if (!ReadExit(exit))
			return false;
	}
	return true;
}

bool HalcyraMapReader::ReadEntities(HalcyraRoom& room)
{
	// Marks the entity count, so that a refusal points there.
	const int64_t at = file.Offset();
	int32_t count = 0;
	if (!file.ReadCount(count, version.SmallestEntity(), "entities"))
		return false;
	// Ids already in the room count as well, since a second record of the same room adds to them.
	// The sum is made in 64 bits so it cannot overflow.
	if ((int64_t)room.entityIds.count + count > HalcyraRoom::MAX_ENTITIES)
	{
		char what[160];
		snprintf(what, sizeof(what), "a room of %" PRId64 " entities; a room holds at most %" PRId32,
		         (int64_t)room.entityIds.count + count, HalcyraRoom::MAX_ENTITIES);
		return file.DamagedAt(at, what);
	}
	for (int32_t i = 0; i < count; ++i)
	{
		for (int block = 0; block < version.EntityBlocks(); ++block)
		{
			if (!file.SkipString())
				return false;
		}
		int32_t id = 0;
		const int64_t dropped = HalcyraMapVersion::ENTITY_VALUE_BYTES +
		                        (version.HasExtraEntityBytes() ? HalcyraMapVersion::EXTRA_ENTITY_BYTES : 0);
		if (!file.ReadI32(id) || !file.Skip(dropped))
			return file.Damaged("the file ends in an entity record");
		room.entityIds.push(id);
	}
	return true;
}

bool HalcyraMapReader::ReadCells(HalcyraRoom& room)
{
	const int cellBytes = version.CellBytes();
	// Sized for the widest cell, 4 bytes; files without the sheet byte fill only three quarters of
	// it, and their tiles get sheet 0.
	uint8_t bytes[HalcyraRoom::CELLS * 2 * 4];
	if (!file.Read(bytes, (int64_t)HalcyraRoom::CELLS * 2 * cellBytes))
		return file.Damaged("the file ends in a room's cells");
	const uint8_t* cell = bytes;
	// The layers are interleaved: all layers of cell 0, then all of cell 1. With 4-byte cells the
	// second layer's tile of cell 5 starts at byte 5 * 8 + 4 = 44.
	for (int index = 0; index < HalcyraRoom::CELLS; ++index)
	{
		for (auto& layer : room.layers)
		{
			layer[index] =
			    HalcyraTile{(int8_t)cell[0], (int8_t)cell[1], cell[2], cellBytes > 3 ? cell[3] : 0};
			cell += cellBytes;
		}
	}
	return true;
}

bool HalcyraMapReader::ReadExit(EdgeTransition& exit)
{
	// Starts from defaults, so that fields whose flag is off keep nothing from an earlier record
	// of the same room.
	exit = EdgeTransition();
	uint8_t type = 0;
	uint8_t flags = 0;
	if (!file.ReadU8(type) || !file.ReadU8(flags))
		return file.Damaged("the file ends in an exit");
	exit.TransitionType = type;
	exit.hasRoom = flags & HalcyraMapVersion::EXIT_HAS_ROOM;
	exit.hasMap = flags & HalcyraMapVersion::EXIT_HAS_MAP;
	exit.hasTarget = flags & HalcyraMapVersion::EXIT_HAS_TARGET;
	exit.hasPosition = flags & HalcyraMapVersion::EXIT_HAS_POSITION;
	exit.door = flags & HalcyraMapVersion::EXIT_DOOR;
	// Footsteps have no flag of their own in the file; they follow the door.
	exit.footsteps = exit.door;
	NString map;
	NString target;
	// The fields are read in file order, each only when its flag is set. Every step here logs its
	// own fault, so the failure below is returned without another message.
	bool read = (!exit.hasRoom || ReadRoomCoordinates(exit.roomX, exit.roomY, "exit's room")) &&
	            (!exit.hasMap || file.ReadString(map)) && (!exit.hasTarget || file.ReadString(target));
	if (!read)
		return false;
	if (exit.hasPosition && (!file.ReadI32(exit.x) || !file.ReadI32(exit.y)))
		return file.Damaged("the file ends in an exit");
	exit.mapName = exit.hasMap ? NHashedString(map.GetText(), false) : NHashedString();
	exit.targetName = exit.hasTarget ? NHashedString(target.GetText(), false) : NHashedString();
	return true;
}

bool HalcyraMapReader::ReadRegions()
{
	world.scrollRegions.clear();
	int32_t count = 0;
	if (!file.ReadCount(count, version.SmallestRegion(), "scroll regions"))
		return false;
	NRefusalTally dropped;
	for (int32_t i = 0; i < count; ++i)
	{
		ScrollRegion region;
		int64_t rooms = 0;
		if (!ReadRegion(region, rooms))
			return false;
		// The size is judged only after the whole record is read, so the next one still starts in
		// the right place. A region that is too large is left out and the read goes on, unlike a
		// damaged one.
		if (rooms <= ScrollRegion::MAX_ROOMS)
		{
			world.scrollRegions.push(region);
			continue;
		}
		// Past the tally's limit, dropped regions get no line of their own; the line after the
		// loop gives their number.
		if (!dropped.Shows())
			continue;
		char what[256];
		snprintf(what, sizeof(what),
		         "the scroll region at (%" PRId32 ", %" PRId32 ") of %" PRId64
		         " rooms is dropped; a region holds at most %" PRId64,
		         region.left, region.top, rooms, ScrollRegion::MAX_ROOMS);
		file.Log(what);
	}
	if (dropped.Hidden() > 0)
	{
		char what[128];
		snprintf(what, sizeof(what), "%d more scroll regions of more than %" PRId64 " rooms are dropped",
		         dropped.Hidden(), ScrollRegion::MAX_ROOMS);
		file.Log(what);
	}
	return true;
}

bool HalcyraMapReader::ReadRegion(ScrollRegion& region, int64_t& roomCount)
{
	int32_t width = 0;
	int32_t height = 0;
	if (!file.ReadI32(region.left) || !file.ReadI32(region.top) || !file.ReadI32(width) ||
	    !file.ReadI32(height))
		return file.Damaged("the file ends in a scroll region");
	// Counted from the stored extents, before the edges are clamped. A negative width or height
	// counts as 0 rooms, so such a region passes the size limit and is kept.
	roomCount = RoomsIn(width, height);
	region.right = ClampedSum(region.left, width);
	region.bottom = ClampedSum(region.top, height);
	if (!version.HasRegionColour())
		return true;
	uint8_t hasColour = 0;
	uint32_t colour = 0;
	if (!file.ReadU8(hasColour) || !file.ReadU32(colour))
		return file.Damaged("the file ends in a scroll region");
	region.hasColour = hasColour != 0;
	// Alpha is in the top byte, then red, green and blue: 0x80FF4020 gives red 255, green 64, blue
	// 32 and alpha 128.
	region.colour =
	    NColor8((uint8_t)(colour >> 16), (uint8_t)(colour >> 8), (uint8_t)colour, (uint8_t)(colour >> 24));
	const int64_t at = file.Offset();
	if (!file.ReadString(region.metadata, NXMLFile::MAX_TEXT_BYTES))
		return false;
	const char* refusal = nullptr;
	region.metadataNode = XMLPropertyNode(region.metadata, &refusal);
	// Refused settings fail the whole map, and are reported at the start of their string because
	// the reader has already moved past it.
	return !refusal || file.DamagedAt(at, Text("the scroll region's settings are refused: %s", refusal));
}

bool HalcyraMapReader::ReadRoomCoordinates(int32_t& x, int32_t& y, const char* which)
{
	// Both numbers are read before either is checked, so a refusal can name the pair and point to
	// its first byte.
	const int64_t at = file.Offset();
	if (!file.ReadI32(x) || !file.ReadI32(y))
		return file.Damaged("the file ends in room coordinates");
	if (IsRoomCoordinate(x) && IsRoomCoordinate(y))
		return true;
	char what[128];
	snprintf(what, sizeof(what),
	         "the %s (%" PRId32 ", %" PRId32 ") lies beyond %" PRId32 " rooms from (0, 0)", which, x, y,
	         HalcyraWorld::MAX_ROOM_COORDINATE);
	return file.DamagedAt(at, what);
}
