#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "HalcyraWorld.h"
#include "MapFileFixture.h"
#include "MapFixtures.h"

using namespace MapFixtures;

namespace
{
class DamagedMap : public MapFileFixture
{
protected:
	// The offset a damage line names, or -1 when the log has none.
	static long DamagedAt(const std::string& log)
	{
		const size_t at = log.find("damaged at byte ");
		return at == std::string::npos ? -1 : strtol(log.c_str() + at + 16, nullptr, 10);
	}

	// One room (0, 0) without ids whose top exit is given, in the newest layout.
	static std::string WithTopExit(const std::string& exit)
	{
		return MapBytes(Latest(), {0, 0}, 1, RoomRecord(Latest(), 0, 0, {}, "", exit + Zeros(6)));
	}

	static std::string WithRegion(int32_t x, int32_t y, int32_t width, int32_t height)
	{
		return MapBytes(Latest(), {0, 0}, 0, "",
		                U32(1) + U32((uint32_t)x) + U32((uint32_t)y) + U32((uint32_t)width) +
		                    U32((uint32_t)height) + U8(0) + U32(0) + Str(""));
	}
};

TEST_F(DamagedMap, AFileCutAtAnyLengthLeavesTheWorldEmpty)
{
	const std::string whole = SampleMapBytes(Latest(), FILLED_DROPPED);
	// A version 2 file is cut in the block after its rooms and in its regions (a count and two
	// regions of 16 bytes) too.
	const std::string legacy = SampleMapBytes(LAYOUTS[1], FILLED_DROPPED);
	const size_t legacyStart = legacy.size() - 3072 - (4 + 2 * 16);
	struct Cut
	{
		const std::string& bytes;
		size_t from;
	};
	for (const Cut& cut : {Cut{whole, 0}, Cut{legacy, legacyStart}})
	{
		for (size_t length = cut.from; length < cut.bytes.size(); ++length)
		{
			FillSampleWorld(world);
			LoadQuietly(cut.bytes.substr(0, length));
			ASSERT_TRUE(IsEmpty(world)) << "cut to " << length << " of " << cut.bytes.size();
		}
	}
	// The last region's empty metadata is where this cut ends.
	const std::string log = Load(whole.substr(0, whole.size() - 1));
	const std::string line = "OpenMapFile: test.map: damaged at byte " + std::to_string(whole.size() - 4) +
	                         ": the file ends before a string; the world is left empty";
	EXPECT_NE(log.find(line), std::string::npos) << log;
}

// Whatever a changed byte makes of the file, the rooms and regions of the map before are gone and
// the reader never reads outside its buffers (which the sanitizer build checks).
TEST_F(DamagedMap, AChangedByteNeverMixesTheMapWithTheOneBefore)
{
	const std::string whole = SampleMapBytes(Latest(), FILLED_DROPPED);
	for (size_t at = 0; at < whole.size(); ++at)
	{
		// Inverted, a count's low byte asks for too many records and its high byte for none.
		std::string bytes = whole;
		bytes[at] = (char)~bytes[at];
		world.rooms[40][40].entityIds.push(1);
		world.scrollRegions.push(Region(40, 40, 41, 41));
		LoadQuietly(bytes);
		ASSERT_FALSE(world.HasRoom(40, 40)) << "byte " << at;
		ASSERT_TRUE(world.scrollRegions.count == 0 || world.scrollRegions[0].left != 40) << "byte " << at;
	}
}

TEST_F(DamagedMap, CountsAndLengthsBeyondTheBytesLeftAreRefusedAtOnce)
{
	const std::string room = RoomRecord(Latest(), 0, 0, {});
	struct Case
	{
		const char* what;
		std::string bytes;
		long offset;
	};
	const Case cases[] = {
	    {"room count", MapBytes(Latest(), {0, 0}, INT_MAX, room), 18},
	    {"entity count", MapBytes(Latest(), {0, 0}, 1, U32(0) + U32(0) + U32(0x7FFFFFFF) + room.substr(12)),
	     30},
	    {"region count", MapBytes(Latest(), {0, 0}, 0, "", U32(0x10000000)), 22},
	    {"negative string length",
	     MapBytes(Latest(), {0, 0}, 1, U32(0) + U32(0) + U32(1) + U32((uint32_t)-5) + room.substr(12)), 34},
	    {"string longer than the file", WithTopExit(U8(0) + U8(0x02) + U32(0x7FFFFFF0) + "abc"),
	     34 + 7168 + 2},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		FillSampleWorld(world);
		const std::string log = Load(c.bytes);
		EXPECT_TRUE(IsEmpty(world));
		EXPECT_EQ(DamagedAt(log), c.offset) << log;
	}
}

// Each id becomes an entity when the room is entered: a room of more is refused at its count, over
// all records of the room.
TEST_F(DamagedMap, ARoomOfMoreThan1024EntitiesMakesTheFileDamaged)
{
	const auto room = [](int ids) { return RoomRecord(Latest(), 0, 0, std::vector<int32_t>(ids, 1234)); };
	struct Case
	{
		const char* what;
		std::string bytes;
		long offset;
	};
	const Case cases[] = {
	    {"1024 ids", MapBytes(Latest(), {0, 0}, 1, room(1024)), -1},
	    {"1025 ids", MapBytes(Latest(), {0, 0}, 1, room(1025)), 30},
	    {"two records of 600", MapBytes(Latest(), {0, 0}, 2, room(600) + room(600)),
	     (long)(22 + room(600).size() + 8)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string log = Load(c.bytes);
		EXPECT_EQ(DamagedAt(log), c.offset) << log.substr(0, 300);
		EXPECT_EQ(IsEmpty(world), c.offset >= 0);
		if (c.offset >= 0)
		{
			EXPECT_NE(log.find("entities; a room holds at most 1024"), std::string::npos)
			    << log.substr(0, 300);
		}
	}
}

// Settings the XML reader refuses make the map damaged where their text starts, as a mod's region
// of three million attributes does; how long the refusal takes is measured by bench_HostileFiles.
TEST_F(DamagedMap, RegionSettingsTheXMLReaderRefusesMakeTheFileDamaged)
{
	const auto withMeta = [](const std::string& meta)
	{
		return MapBytes(Latest(), {0, 0}, 0, "",
		                U32(1) + U32(0) + U32(0) + U32(1) + U32(1) + U8(0) + U32(0) + Str(meta));
	};
	const auto attributes = [](int count)
	{
		std::string meta = "<Area";
		for (int i = 0; i < count; ++i)
			meta += " a" + std::to_string(i) + "=''";
		return meta + "/>";
	};
	const long metaAt = 22 + 4 + 21;
	const struct
	{
		const char* what;
		std::string meta;
		const char* refusal;
	} cases[] = {
	    {"1024 attributes", attributes(1024), nullptr},
	    {"1025 attributes", attributes(1025),
	     "the scroll region's settings are refused: the element <Area> has more than 1024 attributes"},
	    // Longer than any text the XML reader takes: refused before it is read.
	    {"three million attributes", attributes(3000000),
	     "a string of 34888897 bytes is longer than the 4194304 it may hold"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string log = Load(withMeta(c.meta));
		EXPECT_EQ(DamagedAt(log), c.refusal ? metaAt : -1) << log.substr(0, 300);
		EXPECT_EQ(world.scrollRegions.count, c.refusal ? 0u : 1u);
		if (c.refusal)
		{
			EXPECT_NE(log.find(c.refusal), std::string::npos) << log;
		}
	}
}

// A million ids in one room are refused at their count.
TEST_F(DamagedMap, AMillionEntitiesInOneRoomAreRefusedAtTheirCount)
{
	std::string room = U32(0) + U32(0) + U32(1000000);
	const std::string entity = EntityBytes(Latest(), 1234);
	room.reserve(room.size() + entity.size() * 1000000);
	for (int i = 0; i < 1000000; ++i)
		room += entity;
	room += RoomRecord(Latest(), 0, 0, {}).substr(12);
	const std::string log = Load(MapBytes(Latest(), {0, 0}, 1, room));
	EXPECT_TRUE(IsEmpty(world));
	EXPECT_EQ(DamagedAt(log), 30) << log;
	EXPECT_NE(log.find("a room of 1000000 entities; a room holds at most 1024"), std::string::npos) << log;
}

TEST_F(DamagedMap, RoomCoordinatesBeyond32768RoomsMakeTheFileDamaged)
{
	const int32_t far = 32769;
	const std::string room = RoomRecord(Latest(), 0, 0, {});
	struct Case
	{
		const char* what;
		std::string bytes;
		bool damaged;
	};
	const Case cases[] = {
	    {"start room at the limit", MapBytes(Latest(), {32768, -32768}, 1, room), false},
	    {"start room x beyond it", MapBytes(Latest(), {far, 0}, 1, room), true},
	    {"start room y beyond it", MapBytes(Latest(), {0, -far}, 1, room), true},
	    {"room record x", MapBytes(Latest(), {0, 0}, 1, RoomRecord(Latest(), -far, 0, {})), true},
	    {"room record y", MapBytes(Latest(), {0, 0}, 1, RoomRecord(Latest(), 0, INT_MIN, {})), true},
	    {"exit's destination room", WithTopExit(U8(0) + U8(0x01) + U32(0) + U32((uint32_t)far)), true},
	    {"exit's destination at the limit", WithTopExit(U8(0) + U8(0x01) + U32(32768) + U32(0)), false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string log = Load(c.bytes);
		EXPECT_EQ(DamagedAt(log) >= 0, c.damaged) << log;
		EXPECT_EQ(world.HasRoom(0, 0), !c.damaged);
	}
}

// A hundred thousand oversized regions log ten lines and one that counts the rest.
TEST_F(DamagedMap, ManyDroppedRegionsAreSummedUpInOneLine)
{
	const int count = 100000;
	std::string regions = U32(count);
	for (int i = 0; i < count; ++i)
		regions += U32((uint32_t)i) + U32(0) + U32(300) + U32(1) + U8(0) + U32(0) + Str("");
	const std::string log = Load(MapBytes(Latest(), {0, 0}, 0, "", regions));
	EXPECT_EQ(world.scrollRegions.count, 0u);
	size_t lines = 0;
	for (size_t at = 0; (at = log.find("\r\n", at)) != std::string::npos; at += 2)
		++lines;
	EXPECT_EQ(lines, 11u) << log;
	EXPECT_NE(log.find("the scroll region at (9, 0) of 300 rooms is dropped"), std::string::npos) << log;
	EXPECT_NE(log.find("99990 more scroll regions of more than 256 rooms are dropped"), std::string::npos)
	    << log;
}

TEST_F(DamagedMap, RegionsOfMoreThan256RoomsAreDroppedAndEdgesNeverOverflow)
{
	struct Case
	{
		const char* what;
		int32_t x, y, width, height;
		bool kept;
		int32_t right, bottom;
	};
	const Case cases[] = {
	    {"16 x 16", -3, 4, 16, 16, true, 13, 20},
	    {"257 x 1", 0, 0, 257, 1, false, 0, 0},
	    {"65536 x 65536", 0, 0, 65536, 65536, false, 0, 0},
	    {"negative width: no rooms", 5, 5, -100, 300, true, -95, 305},
	    {"right past the int range", INT_MAX, 0, INT_MAX, 0, true, INT_MAX, 0},
	    {"left past the int range", INT_MIN, INT_MIN, -1, INT_MIN, true, INT_MIN, INT_MIN},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string log = Load(WithRegion(c.x, c.y, c.width, c.height));
		EXPECT_EQ(DamagedAt(log), -1) << log;
		ASSERT_EQ(world.scrollRegions.count, c.kept ? 1u : 0u);
		EXPECT_EQ(log.find("is dropped") != std::string::npos, !c.kept) << log;
		if (!c.kept)
			continue;
		EXPECT_EQ(world.scrollRegions[0].left, c.x);
		EXPECT_EQ(world.scrollRegions[0].right, c.right);
		EXPECT_EQ(world.scrollRegions[0].bottom, c.bottom);
	}
}
} // namespace
