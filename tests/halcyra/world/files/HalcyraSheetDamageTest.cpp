#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "HalcyraWorld.h"
#include "SheetFileFixture.h"
#include "SheetFixtures.h"

using namespace SheetFixtures;

namespace
{
class DamagedSheet : public SheetFileFixture
{
protected:
	// The offset a damage line names, or -1 when the log has none.
	static long DamagedAt(const std::string& log)
	{
		const size_t at = log.find("damaged at byte ");
		return at == std::string::npos ? -1 : strtol(log.c_str() + at + 16, nullptr, 10);
	}

	static size_t Occurrences(const std::string& text, const std::string& part)
	{
		size_t found = 0;
		for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
			++found;
		return found;
	}

	// A sheet whose parts no sample file holds: a one-cell grid, and one tile of each list named
	// "Before".
	static PerPaletteDatum BeforeSheet()
	{
		PerPaletteDatum before;
		before.collisionStride = 1;
		before.collisionColumns = 1;
		before.collision.push(99);
		AnimatedTile animated;
		animated.name = "Before";
		before.animatedTiles.push(animated);
		CustomTile custom;
		custom.name = "Before";
		before.customTiles.push(custom);
		return before;
	}

	// Whether the part of the sheet the kind's file fills is still the one BeforeSheet gave.
	bool StillBefore(const SheetFileKind& kind) const
	{
		if (&kind == &COLLISION_FILE)
			return sheet.collision.count == 1 && sheet.collision[0] == 99;
		if (&kind == &ANIMATIONS_FILE)
			return sheet.animatedTiles.count > 0 && sheet.animatedTiles[0].name == "Before";
		return sheet.customTiles.count > 0 && sheet.customTiles[0].name == "Before";
	}
};

TEST_F(DamagedSheet, AFileCutAtAnyLengthLeavesItsPartEmptyAndTheOthersAlone)
{
	for (const SheetFileKind& kind : SHEET_FILES)
	{
		const std::string whole = kind.sampleBytes();
		for (size_t length = 0; length < whole.size(); ++length)
		{
			sheet = SampleSheet(SAMPLE_SHEET_INDEX);
			LoadSheetQuietly(kind, whole.substr(0, length));
			ASSERT_TRUE(kind.isEmpty(sheet)) << kind.file << " cut to " << length << " of " << whole.size();
			for (const SheetFileKind& other : SHEET_FILES)
			{
				const unsigned int kept = &other == &kind ? 0 : other.records(SampleSheet());
				ASSERT_EQ(other.records(sheet), kept) << other.file;
			}
		}
	}
	// The last tile's state count is where this cut ends.
	const std::string whole = SampleCustomsBytes();
	const std::string log = LoadSheet(CUSTOMS_FILE, whole.substr(0, whole.size() - 1));
	const std::string line = "LoadCustomsFile: test.cus: damaged at byte " +
	                         std::to_string(whole.size() - 4) +
	                         ": the file ends before a count; the sheet has no custom tiles";
	EXPECT_NE(log.find(line), std::string::npos) << log;
	EXPECT_EQ(Occurrences(log, "LoadCustomsFile"), 1u) << log;
}

// Whatever a changed byte makes of a file, the sheet never mixes it with what it held before, a
// grid always holds stride x columns types, and the reader never reads outside its buffers (which
// the sanitizer build checks).
TEST_F(DamagedSheet, AChangedByteLeavesAWholeReadOrNothing)
{
	for (const SheetFileKind& kind : SHEET_FILES)
	{
		const std::string whole = kind.sampleBytes();
		for (size_t at = 0; at < whole.size(); ++at)
		{
			// Inverted, a count's low byte asks for too many records and its high byte for none.
			std::string bytes = whole;
			bytes[at] = (char)~bytes[at];
			sheet = BeforeSheet();
			LoadSheetQuietly(kind, bytes);
			ASSERT_FALSE(StillBefore(kind)) << kind.file << " byte " << at;
			ASSERT_EQ(sheet.collision.count, (int64_t)sheet.collisionStride * sheet.collisionColumns)
			    << kind.file << " byte " << at;
		}
	}
}

TEST_F(DamagedSheet, SizesCountsAndLengthsBeyondTheBytesLeftAreRefusedAtOnce)
{
	const std::string ghost = CustomBytes(SAMPLE_CUSTOM[0]);
	std::string tooDeep;
	for (int i = 0; i < 300; ++i)
		tooDeep += "<n>";
	// The ghost tile's state count follows its name and properties.
	const size_t stateCount = 8 + 8 + 4 + std::string(SAMPLE_CUSTOM[0].properties).size();
	struct Case
	{
		const char* what;
		const SheetFileKind& kind;
		std::string bytes;
		size_t offset;
	};
	const Case cases[] = {
	    {"negative stride", COLLISION_FILE, CollisionBytes(-1, 16, std::string(64, '\1')), 2},
	    {"negative column count", COLLISION_FILE, CollisionBytes(16, -1, std::string(64, '\1')), 2},
	    {"both negative, a positive product", COLLISION_FILE, CollisionBytes(-4, -4, std::string(64, '\1')),
	     2},
	    {"a grid of 2^32 bytes, 0 in 32 bits", COLLISION_FILE, CollisionBytes(65536, 65536, ""), 2},
	    {"one type byte short", COLLISION_FILE, CollisionBytes(28, 16, std::string(447, '\1')), 2},
	    {"animated tile count", ANIMATIONS_FILE, VERSION + I32(INT_MAX) + AnimatedBytes(SAMPLE_ANIMATED[0]),
	     2},
	    {"frame count", ANIMATIONS_FILE, VERSION + I32(1) + Str("Water") + I32(0x7FFFFFFF) + F32(1) + U8(0),
	     2 + 4 + 4 + 5},
	    {"negative name length", ANIMATIONS_FILE,
	     VERSION + I32(1) + I32(-5) + AnimatedBytes(SAMPLE_ANIMATED[1]), 6},
	    {"name longer than the file", ANIMATIONS_FILE,
	     VERSION + I32(1) + I32(20) + "Torch" + I32(0) + F32(0) + U8(0), 6},
	    {"custom tile count", CUSTOMS_FILE, VERSION + I32(2) + CustomBytes(SAMPLE_CUSTOM[2]), 2},
	    {"state count", CUSTOMS_FILE,
	     VERSION + I32(1) + ghost.substr(0, stateCount) + I32(100) + ghost.substr(stateCount + 4),
	     6 + stateCount},
	    {"state properties longer than the file", CUSTOMS_FILE,
	     VERSION + I32(1) + Str("Bare") + Str("") + I32(1) + Str("On") + I32(0x7FFFFFF0) + "<Hum/>" + I32(0) +
	         I32(0),
	     6 + 8 + 4 + 4 + 6},
	    {"tile properties the XML reader refuses", CUSTOMS_FILE,
	     VERSION + I32(1) + Str("Deep") + Str(tooDeep) + I32(0), 6 + 8},
	    {"state properties the XML reader refuses", CUSTOMS_FILE,
	     VERSION + I32(1) + Str("Bare") + Str("") + I32(1) + Str("On") + Str(tooDeep) + I32(0) + I32(0),
	     6 + 8 + 4 + 4 + 6},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		sheet = SampleSheet();
		const std::string log = LoadSheet(c.kind, c.bytes);
		EXPECT_TRUE(c.kind.isEmpty(sheet));
		EXPECT_EQ(DamagedAt(log), (long)c.offset) << log;
		EXPECT_EQ(Occurrences(log, std::string(c.kind.operation) + ": " + c.kind.file + ": "), 1u) << log;
	}
}
} // namespace
