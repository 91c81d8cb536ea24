#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HalcyraMapVersion.h"
#include "HalcyraWorld.h"
#include "NHashedString.h"
#include "PackFixtures.h"

// A small map of two rooms and two scroll regions, as a world and as the bytes of its file, built
// here field by field from the file's layout so that the reader and the writer are both checked
// against something other than each other.
namespace MapFixtures
{
using PackFixtures::U32;

// Which fields a version's files carry, spelled out per version.
struct Layout
{
	uint8_t number;
	uint8_t revision;
	bool sheetByte;
	bool thirdBlock;
	bool extraEntityBytes;
	bool regionColour;
	bool legacyBlock;

	HalcyraMapVersion Version() const { return HalcyraMapVersion{number, revision}; }
	std::string Name() const { return std::to_string(number) + "." + std::to_string(revision); }
};

inline const Layout LAYOUTS[] = {
    {1, 7, false, false, false, false, false}, {2, 0, false, false, false, false, true},
    {2, 9, false, false, false, false, true},  {3, 0, false, false, false, false, false},
    {3, 1, false, false, false, true, false},  {3, 2, true, false, false, true, false},
    {3, 3, true, false, true, true, false},    {3, 4, true, true, true, true, false},
    {3, 9, true, true, true, true, false},     {4, 0, true, true, true, true, false},
};

// What the reader drops, given other values than the writer's zeros and empty strings.
struct Dropped
{
	std::string block;
	int32_t value = 0;
	// Exit flag bits that carry nothing.
	uint8_t spareFlags = 0;
};

inline const Dropped WRITERS_DROPPED{};
inline const Dropped FILLED_DROPPED{"entity block", 0x5A5A5A5A, 0xE0};

// Cells that take every byte value somewhere: columns and rows above 127 read negative.
inline HalcyraTile SampleCell(int seed, int layer, int column, int row)
{
	return HalcyraTile{(int8_t)(column * 9 + row + seed), (int8_t)(row * 5 + column * 3 + layer * 100),
	                   (column + row + layer) % 4, (column * 28 + row + layer * 7 + seed) % 256};
}

// Rooms in the writer's order: by x, then by y.
struct SampleRoom
{
	int32_t x;
	int32_t y;
	int seed;
	std::vector<int32_t> ids;
};

inline const SampleRoom SAMPLE_ROOMS[] = {{-5, 4, 1, {}}, {2, -1, 0, {7, -3}}};
inline const POINT SAMPLE_START{2, -1};

inline EdgeTransition Exit(int32_t type)
{
	EdgeTransition exit;
	exit.TransitionType = type;
	return exit;
}

// The exits of room (2, -1): none, a door to a room, a map and target, and every field.
inline void SampleExits(HalcyraRoom& room)
{
	room.exits[0] = Exit(5);
	EdgeTransition& bottom = room.exits[1] = Exit(1);
	bottom.hasRoom = true;
	bottom.roomX = 3;
	bottom.roomY = -4;
	bottom.door = bottom.footsteps = true;
	EdgeTransition& left = room.exits[2] = Exit(2);
	left.hasMap = left.hasTarget = true;
	left.mapName = NHashedString("Caves", false);
	left.targetName = NHashedString("Door_A", false);
	EdgeTransition& right = room.exits[3] = Exit(255);
	right.hasRoom = right.hasMap = right.hasTarget = right.hasPosition = true;
	right.roomX = -32768;
	right.roomY = 32768;
	right.mapName = NHashedString("Sky", false);
	right.targetName = NHashedString("Perch", false);
	right.x = 100;
	right.y = -20;
	right.door = right.footsteps = true;
}

inline ScrollRegion Region(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
	ScrollRegion region;
	region.left = left;
	region.top = top;
	region.right = right;
	region.bottom = bottom;
	return region;
}

inline const char SAMPLE_METADATA[] = "<Music Name=\"Theme\"/><Safe/>";

// A coloured region with settings, and one whose colour is stored but not used.
inline void SampleRegions(NUtilVector<ScrollRegion>& regions)
{
	ScrollRegion coloured = Region(-1, -2, 2, 0);
	coloured.hasColour = true;
	coloured.colour = NColor8(0x11, 0x22, 0x33, 0x80);
	coloured.metadata = SAMPLE_METADATA;
	regions.push(coloured);
	ScrollRegion plain = Region(5, 5, 6, 6);
	plain.colour = NColor8(0x44, 0x55, 0x66, 0xFF);
	regions.push(plain);
}

inline void FillSampleWorld(HalcyraWorld& world)
{
	world.currentRoomX = SAMPLE_START.x;
	world.currentRoomY = SAMPLE_START.y;
	for (const SampleRoom& sample : SAMPLE_ROOMS)
	{
		HalcyraRoom& room = world.rooms[sample.x][sample.y];
		for (int layer = 0; layer < 2; ++layer)
		{
			for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
			{
				for (int row = 0; row < HalcyraRoom::ROWS; ++row)
					room.Cell(layer, column, row) = SampleCell(sample.seed, layer, column, row);
			}
		}
		for (int32_t id : sample.ids)
			room.entityIds.push(id);
	}
	SampleExits(world.rooms[2][-1]);
	SampleRegions(world.scrollRegions);
}

inline std::string U8(uint8_t value)
{
	return std::string(1, (char)value);
}

inline std::string Str(const std::string& text)
{
	return U32((uint32_t)text.size()) + text;
}

inline std::string Zeros(size_t count)
{
	return std::string(count, '\0');
}

inline std::string ExitBytes(const EdgeTransition& exit, const Dropped& dropped)
{
	const uint8_t flags = (uint8_t)(exit.hasRoom | exit.hasMap << 1 | exit.hasTarget << 2 |
	                                exit.hasPosition << 3 | exit.door << 4 | dropped.spareFlags);
	std::string bytes = U8((uint8_t)exit.TransitionType) + U8(flags);
	if (exit.hasRoom)
		bytes += U32((uint32_t)exit.roomX) + U32((uint32_t)exit.roomY);
	if (exit.hasMap)
		bytes += Str(exit.mapName.getString());
	if (exit.hasTarget)
		bytes += Str(exit.targetName.getString());
	if (exit.hasPosition)
		bytes += U32((uint32_t)exit.x) + U32((uint32_t)exit.y);
	return bytes;
}

// One entity record in the layout; the dropped blocks and values as given.
inline std::string EntityBytes(const Layout& layout, int32_t id, const Dropped& dropped = WRITERS_DROPPED)
{
	std::string bytes =
	    Str(dropped.block) + Str(dropped.block) + (layout.thirdBlock ? Str(dropped.block) : "");
	bytes += U32((uint32_t)id) + U32((uint32_t)dropped.value) + U32((uint32_t)dropped.value);
	if (layout.extraEntityBytes)
		bytes += U32((uint32_t)dropped.value) + U32((uint32_t)dropped.value);
	return bytes;
}

inline std::string CellBytes(const Layout& layout, const HalcyraTile& cell)
{
	return U8((uint8_t)cell.column) + U8((uint8_t)cell.row) + U8((uint8_t)cell.kind) +
	       (layout.sheetByte ? U8((uint8_t)cell.sheet) : "");
}

// Four exits with their type and no flags.
inline std::string PlainExits()
{
	return Zeros(2 * HalcyraRoom::EXITS);
}

// A room record whose cells begin with the given bytes and are zero after them.
inline std::string RoomRecord(const Layout& layout, int32_t x, int32_t y, const std::vector<int32_t>& ids,
                              const std::string& firstCells = "", const std::string& exits = PlainExits())
{
	std::string bytes = U32((uint32_t)x) + U32((uint32_t)y) + U32((uint32_t)ids.size());
	for (int32_t id : ids)
		bytes += EntityBytes(layout, id);
	const size_t cells = (size_t)HalcyraRoom::CELLS * 2 * (layout.sheetByte ? 4 : 3);
	return bytes + firstCells + Zeros(cells - firstCells.size()) + exits;
}

// A whole file: header, the records (as many as roomCount says), the legacy block where the layout
// has one, then the regions part (a count and the records).
inline std::string MapBytes(const Layout& layout, POINT start, int32_t roomCount, const std::string& records,
                            const std::string& regions = U32(0), char legacyFill = 0)
{
	return U8(layout.number) + U8(layout.revision) + U32((uint32_t)start.x) + U32((uint32_t)start.y) +
	       Zeros(8) + U32((uint32_t)roomCount) + records +
	       (layout.legacyBlock ? std::string(3072, legacyFill) : "") + regions;
}

inline std::string SampleRoomBytes(const HalcyraWorld& world, const SampleRoom& sample, const Layout& layout,
                                   const Dropped& dropped)
{
	std::string bytes = U32((uint32_t)sample.x) + U32((uint32_t)sample.y) + U32((uint32_t)sample.ids.size());
	for (int32_t id : sample.ids)
		bytes += EntityBytes(layout, id, dropped);
	for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
	{
		for (int row = 0; row < HalcyraRoom::ROWS; ++row)
		{
			for (int layer = 0; layer < 2; ++layer)
				bytes += CellBytes(layout, SampleCell(sample.seed, layer, column, row));
		}
	}
	for (const EdgeTransition& exit : world.RoomAt(sample.x, sample.y).exits)
		bytes += ExitBytes(exit, dropped);
	return bytes;
}

inline std::string RegionBytes(const ScrollRegion& region, const Layout& layout)
{
	std::string bytes = U32((uint32_t)region.left) + U32((uint32_t)region.top) +
	                    U32((uint32_t)(region.right - region.left)) +
	                    U32((uint32_t)(region.bottom - region.top));
	if (!layout.regionColour)
		return bytes;
	const NColor8& c = region.colour;
	return bytes + U8(region.hasColour) + U8(c.b) + U8(c.g) + U8(c.r) + U8(c.a) +
	       Str(region.metadata.GetText());
}

// The sample map's file in a version's layout.
inline std::string SampleMapBytes(const Layout& layout, const Dropped& dropped = WRITERS_DROPPED)
{
	HalcyraWorld world;
	FillSampleWorld(world);
	std::string records;
	for (const SampleRoom& sample : SAMPLE_ROOMS)
		records += SampleRoomBytes(world, sample, layout, dropped);
	std::string regions = U32(world.scrollRegions.count);
	for (const ScrollRegion& region : world.scrollRegions)
		regions += RegionBytes(region, layout);
	return MapBytes(layout, SAMPLE_START, 2, records, regions, (char)dropped.value);
}

// The newest layout, for files whose version does not matter.
inline const Layout& Latest()
{
	return LAYOUTS[7];
}

inline void ExpectSameExit(const EdgeTransition& expected, const EdgeTransition& actual, int index)
{
	SCOPED_TRACE("exit " + std::to_string(index));
	EXPECT_EQ(actual.TransitionType, expected.TransitionType);
	EXPECT_EQ(actual.hasRoom, expected.hasRoom);
	EXPECT_EQ(actual.roomX, expected.roomX);
	EXPECT_EQ(actual.roomY, expected.roomY);
	EXPECT_EQ(actual.hasMap, expected.hasMap);
	EXPECT_EQ(actual.mapName, expected.mapName);
	EXPECT_EQ(actual.hasTarget, expected.hasTarget);
	EXPECT_EQ(actual.targetName, expected.targetName);
	EXPECT_EQ(actual.hasPosition, expected.hasPosition);
	EXPECT_EQ(actual.x, expected.x);
	EXPECT_EQ(actual.y, expected.y);
	EXPECT_EQ(actual.door, expected.door);
	EXPECT_EQ(actual.footsteps, expected.footsteps);
}

// The number of cells of a room that differ from the sample's, sheets zero before version 3.2.
inline int CellsUnlikeSample(const HalcyraRoom& room, int seed, const Layout& layout)
{
	int unlike = 0;
	for (int layer = 0; layer < 2; ++layer)
	{
		for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
		{
			for (int row = 0; row < HalcyraRoom::ROWS; ++row)
			{
				HalcyraTile expected = SampleCell(seed, layer, column, row);
				expected.sheet = layout.sheetByte ? expected.sheet : 0;
				const HalcyraTile& cell = room.Cell(layer, column, row);
				unlike += cell.column != expected.column || cell.row != expected.row ||
				          cell.kind != expected.kind || cell.sheet != expected.sheet;
			}
		}
	}
	return unlike;
}

// The sample map as a file of the layout's version keeps it.
inline void ExpectSampleWorld(const HalcyraWorld& world, const Layout& layout)
{
	HalcyraWorld sample;
	FillSampleWorld(sample);
	EXPECT_EQ(world.currentRoomX, SAMPLE_START.x);
	EXPECT_EQ(world.currentRoomY, SAMPLE_START.y);
	EXPECT_EQ(world.rooms.count, 2u);
	for (const SampleRoom& expected : SAMPLE_ROOMS)
	{
		SCOPED_TRACE("room " + std::to_string(expected.x) + ", " + std::to_string(expected.y));
		ASSERT_TRUE(world.HasRoom(expected.x, expected.y));
		const HalcyraRoom& room = world.RoomAt(expected.x, expected.y);
		EXPECT_EQ(std::vector<int32_t>(room.entityIds.begin(), room.entityIds.end()), expected.ids);
		EXPECT_EQ(CellsUnlikeSample(room, expected.seed, layout), 0);
		for (int exit = 0; exit < HalcyraRoom::EXITS; ++exit)
			ExpectSameExit(sample.RoomAt(expected.x, expected.y).exits[exit], room.exits[exit], exit);
	}
	ASSERT_EQ(world.scrollRegions.count, sample.scrollRegions.count);
	for (unsigned int i = 0; i < sample.scrollRegions.count; ++i)
	{
		const ScrollRegion& expected = sample.scrollRegions[i];
		const ScrollRegion& region = world.scrollRegions[i];
		EXPECT_EQ(region.left, expected.left);
		EXPECT_EQ(region.top, expected.top);
		EXPECT_EQ(region.right, expected.right);
		EXPECT_EQ(region.bottom, expected.bottom);
		const NColor8 colour = layout.regionColour ? expected.colour : NColor8(0, 0, 0, 255);
		EXPECT_EQ(region.hasColour, layout.regionColour && expected.hasColour);
		EXPECT_TRUE(region.colour == colour);
		EXPECT_STREQ(region.metadata.GetText(), layout.regionColour ? expected.metadata.GetText() : "");
	}
}
} // namespace MapFixtures
