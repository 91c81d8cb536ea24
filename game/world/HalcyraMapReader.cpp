/*
 * Decodes a map as one forward pass in which each record must be consumed in full, even the parts
 * that are dropped, or the next would start at the wrong byte. The header comes first because its
 * version decides the size and layout of what follows. Each helper logs its own fault and returns
 * false, and the callers pass that up without logging again. Rooms and regions go straight into
 * the world as they are read.
 */
#include "HalcyraMapReader.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <vector>

#include "HalcyraWorld.h"
#include "NLogger.h"
#include "XMLPropertyNode.h"

namespace
{
bool IsRoomCoordinate(int32_t value)
{
	return value >= -HalcyraWorld::MAX_ROOM_COORDINATE && value <= HalcyraWorld::MAX_ROOM_COORDINATE;
}

// Added in 64 bits and then clamped: a start of 2147483647 with an extent of 1 stays at 2147483647
// instead of overflowing.
int32_t ClampedSum(int32_t start, int32_t extent)
{
	return (int32_t)std::clamp<int64_t>((int64_t)start + extent, INT32_MIN, INT32_MAX);
}

// A negative side counts as 0. The product needs 64 bits, since 65536 by 65536 rooms already
// exceeds an int32.
int64_t RoomsIn(int32_t width, int32_t height)
{
	return (int64_t)std::max(width, 0) * std::max(height, 0);
}

void Log(const char* path, const char* what)
{
	char line[1024];
	snprintf(line, sizeof(line), "OpenMapFile: %s: %s", path, what);
	NLogger::Log(line);
}
} // namespace

// size records the bytes left before anything is read, so file must stay declared ahead of it.
HalcyraMapReader::HalcyraMapReader(HalcyraWorld& world, const char* path)
    : world(world), path(path), file(path), size(file.Remaining())
{
}

bool HalcyraMapReader::Read()
{
	if (!file.IsOpen())
	{
		Log(path, "cannot be opened; the world is left empty");
		return false;
	}
	int32_t rooms = 0;
	if (!ReadHeader() || !ReadCount(rooms, version.SmallestRoom(), "rooms"))
		return false;
	for (int32_t i = 0; i < rooms; ++i)
	{
		if (!ReadRoom())
			return false;
	}
	// These bytes lie between the rooms and the regions; without the skip the region count would
	// be read from them.
	if (version.HasLegacyBlock() && !file.Skip(HalcyraMapVersion::LEGACY_BLOCK_BYTES))
		return Damaged("the file ends in the block after the rooms");
	return ReadRegions();
}

bool HalcyraMapReader::ReadHeader()
{
	if (!file.ReadU8(version.number) || !file.ReadU8(version.revision))
		return Damaged("the file ends in its header");
	// Damaged returns false, so a failed skip is logged and still makes the whole expression
	// false.
	return ReadRoomCoordinates(world.currentRoomX, world.currentRoomY, "start room") &&
	       (file.Skip(HalcyraMapVersion::RESERVED_HEADER_BYTES) || Damaged("the file ends in its header"));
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
	// File order becomes array index, which the edge check reads as 0 top, 1 bottom, 2 left and 3
	// right.
	for (EdgeTransition& exit : room.exits)
	{
		if (!ReadExit(exit))
			return false;
	}
	return true;
}

bool HalcyraMapReader::ReadEntities(HalcyraRoom& room)
{
	int32_t count = 0;
	if (!ReadCount(count, version.SmallestEntity(), "entities"))
		return false;
	for (int32_t i = 0; i < count; ++i)
	{
		// An entity's strings and values are passed over; only its id is kept for the room.
		for (int block = 0; block < version.EntityBlocks(); ++block)
		{
			if (!SkipString())
				return false;
		}
		int32_t id = 0;
		const int64_t dropped = HalcyraMapVersion::ENTITY_VALUE_BYTES +
		                        (version.HasExtraEntityBytes() ? HalcyraMapVersion::EXTRA_ENTITY_BYTES : 0);
		if (!file.ReadI32(id) || !file.Skip(dropped))
			return Damaged("the file ends in an entity record");
		room.entityIds.push(id);
	}
	return true;
}

bool HalcyraMapReader::ReadCells(HalcyraRoom& room)
{
	const int cellBytes = version.CellBytes();
	// Sized for two layers of four-byte cells. More layers or wider cells would need a larger
	// buffer.
	uint8_t bytes[HalcyraRoom::CELLS * 2 * 4];
	if (!file.Read(bytes, (int64_t)HalcyraRoom::CELLS * 2 * cellBytes))
		return Damaged("the file ends in a room's cells");
	const uint8_t* cell = bytes;
	for (int index = 0; index < HalcyraRoom::CELLS; ++index)
	{
		// The layers are interleaved cell by cell: with three-byte cells, index 5 of the second
		// layer starts at byte (5 * 2 + 1) * 3 = 33.
		for (auto& layer : room.layers)
		{
			// The first two bytes are signed, so 255 becomes -1. Cells of three bytes get 0 as
			// their last value.
			layer[index] =
			    HalcyraTile{(int8_t)cell[0], (int8_t)cell[1], cell[2], cellBytes > 3 ? cell[3] : 0};
			cell += cellBytes;
		}
	}
	return true;
}

bool HalcyraMapReader::ReadExit(EdgeTransition& exit)
{
	// Clears what an earlier record of the same room may have left, since absent fields are not
	// written below.
	exit = EdgeTransition();
	uint8_t type = 0;
	uint8_t flags = 0;
	if (!file.ReadU8(type) || !file.ReadU8(flags))
		return Damaged("the file ends in an exit");
	exit.TransitionType = type;
	exit.hasRoom = flags & HalcyraMapVersion::EXIT_HAS_ROOM;
	exit.hasMap = flags & HalcyraMapVersion::EXIT_HAS_MAP;
	exit.hasTarget = flags & HalcyraMapVersion::EXIT_HAS_TARGET;
	exit.hasPosition = flags & HalcyraMapVersion::EXIT_HAS_POSITION;
	exit.door = flags & HalcyraMapVersion::EXIT_DOOR;
	// Footsteps have no flag of their own in the file and follow the door flag.
	exit.footsteps = exit.door;
	NString map;
	NString target;
	// The flags tell which fields are present, and those follow in a fixed order: room, map,
	// target, position.
	bool read = (!exit.hasRoom || ReadRoomCoordinates(exit.roomX, exit.roomY, "exit's room")) &&
	            (!exit.hasMap || ReadString(map)) && (!exit.hasTarget || ReadString(target));
	if (!read)
		return false;
	if (exit.hasPosition && (!file.ReadI32(exit.x) || !file.ReadI32(exit.y)))
		return Damaged("the file ends in an exit");
	exit.mapName = exit.hasMap ? NHashedString(map.GetText(), false) : NHashedString();
	exit.targetName = exit.hasTarget ? NHashedString(target.GetText(), false) : NHashedString();
	return true;
}

bool HalcyraMapReader::ReadRegions()
{
	world.scrollRegions.clear();
	int32_t count = 0;
	if (!ReadCount(count, version.SmallestRegion(), "scroll regions"))
		return false;
	for (int32_t i = 0; i < count; ++i)
	{
		ScrollRegion region;
		int64_t rooms = 0;
		if (!ReadRegion(region, rooms))
			return false;
		// An oversized region is no damage: its record has been read to the end, so it is left out
		// and the next one can follow.
		if (rooms <= ScrollRegion::MAX_ROOMS)
		{
			world.scrollRegions.push(region);
			continue;
		}
		char what[256];
		snprintf(what, sizeof(what),
		         "the scroll region at (%" PRId32 ", %" PRId32 ") of %" PRId64
		         " rooms is dropped; a region holds at most %" PRId64,
		         region.left, region.top, rooms, ScrollRegion::MAX_ROOMS);
		Log(path, what);
	}
	return true;
}

bool HalcyraMapReader::ReadRegion(ScrollRegion& region, int64_t& roomCount)
{
	int32_t width = 0;
	int32_t height = 0;
	if (!file.ReadI32(region.left) || !file.ReadI32(region.top) || !file.ReadI32(width) ||
	    !file.ReadI32(height))
		return Damaged("the file ends in a scroll region");
	roomCount = RoomsIn(width, height);
	// right and bottom lie one past the last room: left 3 with width 2 gives right 5 and covers
	// columns 3 and 4.
	region.right = ClampedSum(region.left, width);
	region.bottom = ClampedSum(region.top, height);
	if (!version.HasRegionColour())
		return true;
	// The colour's bytes are present even when the flag is 0, so they are read either way.
	uint8_t hasColour = 0;
	uint32_t colour = 0;
	if (!file.ReadU8(hasColour) || !file.ReadU32(colour))
		return Damaged("the file ends in a scroll region");
	region.hasColour = hasColour != 0;
	// The top byte goes last: 0x80102030 is passed as 0x10, 0x20, 0x30, 0x80.
	region.colour =
	    NColor8((uint8_t)(colour >> 16), (uint8_t)(colour >> 8), (uint8_t)colour, (uint8_t)(colour >> 24));
	if (!ReadString(region.metadata))
		return false;
	region.metadataNode = XMLPropertyNode(region.metadata);
	return true;
}

bool HalcyraMapReader::ReadCount(int32_t& count, int64_t smallest, const char* records)
{
	// Taken before the read so that the log points at the count itself and not past it.
	const int64_t at = Offset();
	if (!file.ReadI32(count))
		return Damaged("the file ends before a count");
	count = std::max(count, 0);
	// Dividing avoids an overflowing product: with 100 bytes left and records of at least 12, a
	// count of 8 passes and 9 is refused. smallest must not be 0.
	if (count <= file.Remaining() / smallest)
		return true;
	char what[128];
	snprintf(what, sizeof(what), "%" PRId32 " %s do not fit in the bytes left", count, records);
	return DamagedAt(at, what);
}

bool HalcyraMapReader::ReadRoomCoordinates(int32_t& x, int32_t& y, const char* which)
{
	const int64_t at = Offset();
	if (!file.ReadI32(x) || !file.ReadI32(y))
		return Damaged("the file ends in room coordinates");
	// Checked before the caller uses the pair as a room index; both limits are themselves allowed.
	if (IsRoomCoordinate(x) && IsRoomCoordinate(y))
		return true;
	char what[128];
	snprintf(what, sizeof(what),
	         "the %s (%" PRId32 ", %" PRId32 ") lies beyond %" PRId32 " rooms from (0, 0)", which, x, y,
	         HalcyraWorld::MAX_ROOM_COORDINATE);
	return DamagedAt(at, what);
}

bool HalcyraMapReader::ReadStringLength(int32_t& length)
{
	const int64_t at = Offset();
	if (!file.ReadI32(length))
		return Damaged("the file ends before a string");
	// Refused here, before ReadString allocates a buffer of this length.
	if (length < 0 || length > file.Remaining())
		return DamagedAt(at, "a string's length is negative or longer than the bytes left");
	return true;
}

bool HalcyraMapReader::ReadString(NString& text)
{
	int32_t length = 0;
	if (!ReadStringLength(length))
		return false;
	std::vector<char> bytes((size_t)length);
	if (!file.Read(bytes.data(), length))
		return Damaged("the file ends in a string");
	// The length is passed on because the buffer has no terminator added.
	text = NString(bytes.data(), length);
	return true;
}

bool HalcyraMapReader::SkipString()
{
	int32_t length = 0;
	return ReadStringLength(length) && (file.Skip(length) || Damaged("the file ends in a string"));
}

int64_t HalcyraMapReader::Offset() const
{
	return size - file.Remaining();
}

bool HalcyraMapReader::Damaged(const char* what)
{
	return DamagedAt(Offset(), what);
}

// The constant false lets callers log and fail in one return statement or at the end of an ||
// chain.
bool HalcyraMapReader::DamagedAt(int64_t offset, const char* what)
{
	char line[512];
	snprintf(line, sizeof(line), "damaged at byte %" PRId64 ": %s; the world is left empty", offset, what);
	Log(path, line);
	return false;
}
