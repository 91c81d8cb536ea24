/*
 * Tests the readers and writers of the three files that make up a sheet: collision types, animated
 * tiles and custom tiles. Most tests loop over SHEET_FILES, whose entries bundle the file name,
 * sample bytes, writer and checks of one kind, so a rule is tested alike for all three. LoadSheet
 * takes bytes and OpenSheet a path; both fill one part of the fixture's sheet and return the log,
 * which is empty after a read without complaint. Parts loaded one after another therefore add up
 * to a full sheet.
 */
#include <gtest/gtest.h>

#include <string>

#include "HalcyraSheetWriter.h"
#include "HalcyraWorld.h"
#include "NStreamMgr.h"
#include "PackFixtures.h"
#include "SheetFileFixture.h"
#include "SheetFixtures.h"
#include "TempFolder.h"
#include "TestFiles.h"

using namespace SheetFixtures;

namespace
{
using SheetFile = SheetFileFixture;

// The sheet's three parts are the sample's.
void ExpectSampleSheet(const PerPaletteDatum& sheet)
{
	ExpectSampleCollision(sheet);
	// Animated tiles carry the index of the sheet they were loaded for, so the check needs to know
	// it.
	ExpectSampleAnimations(sheet, SAMPLE_SHEET_INDEX);
	ExpectSampleCustoms(sheet);
}

TEST_F(SheetFile, WritersPutEachFileByteForByteAsItsReaderReadsIt)
{
	const PerPaletteDatum sample = SampleSheet(SAMPLE_SHEET_INDEX);
	for (const SheetFileKind& kind : SHEET_FILES)
	{
		SCOPED_TRACE(kind.file);
		ASSERT_TRUE(kind.write(content->Path(kind.file).c_str(), sample));
		EXPECT_TRUE(ReadBytes(content->Path(kind.file)) == kind.sampleBytes());
		EXPECT_EQ(OpenSheet(kind, kind.file), "");
	}
	// Each read fills its own part alone, so after the loop the three parts together must equal
	// the sample.
	ExpectSampleSheet(sheet);
}

TEST_F(SheetFile, SheetFilesAreReadFromPacksUpToTheEndOfTheirEntry)
{
	const std::string pack = content->Path("Sheets.npk");
	PackFixtures::Entries entries;
	for (const SheetFileKind& kind : SHEET_FILES)
	{
		const std::string whole = kind.sampleBytes();
		// The byte missing from the cut file lies right after it in the pack.
		entries.push_back({std::string("Sheets/whole") + kind.file, whole});
		// If a reader went past the end of this entry, it would pick up the missing byte from the
		// next one and accept the file.
		entries.push_back({std::string("Sheets/cut") + kind.file, whole.substr(0, whole.size() - 1)});
		entries.push_back({std::string("Sheets/rest") + kind.file, whole.substr(whole.size() - 1)});
	}
	ASSERT_TRUE(PackFixtures::BuildPack(pack, entries));
	NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
	for (const SheetFileKind& kind : SHEET_FILES)
	{
		SCOPED_TRACE(kind.file);
		// The entries start with "Sheets/whole", so this spelling also checks that case is
		// ignored.
		EXPECT_EQ(OpenSheet(kind, (std::string("SHEETS/Whole") + kind.file).c_str()), "");
		const std::string log = OpenSheet(kind, (std::string("Sheets/cut") + kind.file).c_str());
		EXPECT_TRUE(kind.isEmpty(sheet));
		EXPECT_NE(log.find(std::string(kind.operation) + ": Sheets/cut" + kind.file + ": damaged at byte"),
		          std::string::npos)
		    << log;
		// The cut file has just emptied this part; reading the whole one again restores it for the
		// check after the loop.
		OpenSheet(kind, (std::string("Sheets/whole") + kind.file).c_str());
	}
	ExpectSampleSheet(sheet);
}

TEST_F(SheetFile, TheTypeOfSheetCellCRIsByteCTimesStridePlusR)
{
	// Stride 28 with 16 columns: 448 type bytes, then bytes the reader leaves alone.
	std::string types(448, '\0');
	// Byte 28 is column 1, row 0 (1 * 28 + 0), byte 1 is column 0, row 1, and byte 447 is column
	// 15, row 27 (15 * 28 + 27). The value 200 does not fit a signed byte, so types must be read
	// as unsigned.
	types[28] = 4;
	types[1] = 7;
	types[447] = 200;
	EXPECT_EQ(LoadSheet(COLLISION_FILE, CollisionBytes(28, 16, types + "trailing")), "");
	// The tiles below name sheet 0, which is this one.
	world.sheets.push(sheet);
	const HalcyraTile cells[] = {{1, 0, HalcyraTile::KIND_PLAIN, 0},
	                             {0, 1, HalcyraTile::KIND_PLAIN, 0},
	                             {15, 27, HalcyraTile::KIND_PLAIN, 0},
	                             {16, 0, HalcyraTile::KIND_PLAIN, 0}};
	// Column 16 lies outside the 16 columns and has type 0. Its index would be 448, where the text
	// "trailing" starts, so a reader that kept those bytes would show up here.
	const int expected[] = {4, 7, 200, 0};
	for (int i = 0; i < 4; ++i)
	{
		world.rooms[0][0].Cell(HalcyraRoom::BACKGROUND, i, 0) = cells[i];
		EXPECT_EQ(world.GetCellType(0, 0, i, 0), expected[i])
		    << "cell " << cells[i].column << ", " << cells[i].row;
	}
}

TEST_F(SheetFile, LoadingReplacesWhatTheSheetHadWhole)
{
	sheet = SampleSheet(SAMPLE_SHEET_INDEX);
	// One column of two rows, so the type of column 0, row 1 is byte 0 * 2 + 1, the second one.
	LoadSheet(COLLISION_FILE, CollisionBytes(2, 1, U8(3) + U8(4)));
	EXPECT_EQ(sheet.collisionStride, 2);
	EXPECT_EQ(sheet.collisionColumns, 1);
	ASSERT_EQ(sheet.collision.count, 2u);
	EXPECT_EQ(sheet.CellType(0, 1), 4);
	LoadSheet(ANIMATIONS_FILE, VERSION + I32(1) + AnimatedBytes(SAMPLE_ANIMATED[1]));
	ASSERT_EQ(sheet.animatedTiles.count, 1u);
	EXPECT_STREQ(sheet.animatedTiles[0].name.GetText(), "Torch");
	LoadSheet(CUSTOMS_FILE, VERSION + I32(1) + CustomBytes(SAMPLE_CUSTOM[2]));
	ASSERT_EQ(sheet.customTiles.count, 1u);
	EXPECT_STREQ(sheet.customTiles[0].name.GetText(), "Bare");
	// "Bare" has no states, so none may remain from the tile that was first in the sample.
	EXPECT_EQ(sheet.customTiles[0].states.count, 0u);
}

TEST_F(SheetFile, CountsOfZeroOrLessReadNoRecords)
{
	struct Case
	{
		const char* what;
		const SheetFileKind& kind;
		std::string bytes;
		unsigned int records;
	};
	// The order matters: the checks after the loop use the tiles that the last case leaves in the
	// sheet, and cases[3] by its position.
	const Case cases[] = {
	    {"no rows", COLLISION_FILE, CollisionBytes(0, 16, ""), 0},
	    {"no columns", COLLISION_FILE, CollisionBytes(28, 0, ""), 0},
	    {"negative tile count", ANIMATIONS_FILE, VERSION + I32(-1), 0},
	    {"negative frame count", ANIMATIONS_FILE,
	     VERSION + I32(1) + Str("Still") + I32(-5) + F32(0.5f) + U8(1), 1},
	    {"zero custom tiles", CUSTOMS_FILE, VERSION + I32(0), 0},
	    {"negative state count", CUSTOMS_FILE,
	     VERSION + I32(2) + Str("Plain") + Str("") + I32(-3) + CustomBytes(SAMPLE_CUSTOM[1]), 2},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Starting from the full sample makes the record count below tell a replaced part from an
		// untouched one.
		sheet = SampleSheet();
		EXPECT_EQ(LoadSheet(c.kind, c.bytes), "");
		// A negative frame or state count empties just that list; the tile that holds it still
		// counts as a record.
		EXPECT_EQ(c.kind.records(sheet), c.records);
	}
	// The records after a count of none start right after it.
	EXPECT_EQ(sheet.customTiles[0].states.count, 0u);
	// With -3 states the next tile begins directly after the count. A reader that skipped or took
	// bytes for states would not find this name.
	EXPECT_STREQ(sheet.customTiles[1].name.GetText(), "Ladder");
	// The tile with -5 frames: its period and phase follow the count at once and must still be
	// read.
	LoadSheet(ANIMATIONS_FILE, cases[3].bytes);
	EXPECT_EQ(sheet.animatedTiles[0].frames.count, 0u);
	EXPECT_EQ(sheet.animatedTiles[0].period, 0.5f);
	EXPECT_EQ(sheet.animatedTiles[0].randomPhase, 1);
}

TEST_F(SheetFile, AnimatedTilesKeepTheirFramesAndPeriodsAsWritten)
{
	LoadSheet(ANIMATIONS_FILE, SampleAnimationsBytes());
	// LoadSheet reads on behalf of SAMPLE_SHEET_INDEX.
	ExpectSampleAnimations(sheet, SAMPLE_SHEET_INDEX);
	// The same file for another sheet carries that sheet's index.
	world.LoadAnimationsFile(ANIMATIONS_FILE.file, sheet, 0);
	// The call above reads the file LoadSheet left behind, this time with index 0, and its tiles
	// replace the earlier ones.
	ExpectSampleAnimations(sheet, 0);
}

TEST_F(SheetFile, PropertyTextsBecomeNodesOfTheirElementsAndAnEmptyTextAnEmptyNode)
{
	LoadSheet(CUSTOMS_FILE, SampleCustomsBytes());
	ASSERT_EQ(sheet.customTiles.count, 3u);
	const CustomTile& ghost = sheet.customTiles[0];
	ASSERT_EQ(ghost.propertyNode.Children.count, 1u);
	EXPECT_STREQ(ghost.propertyNode.GetChildByName(NHashedString("ghost"))
	                 .GetKeyValue(NHashedString("AURA"))
	                 .GetText(),
	             "Red");
	ASSERT_EQ(ghost.states.count, 2u);
	const NDefFileNode& off = ghost.states[0].propertyNode;
	// The state's property text is empty, which gives a node with neither children nor pairs and
	// is no error.
	EXPECT_EQ(off.Children.count, 0u);
	EXPECT_EQ(off.Pairs.count, 0u);
	const NDefFileNode& on = ghost.states[1].propertyNode;
	ASSERT_EQ(on.Children.count, 2u);
	EXPECT_STREQ(on.GetChildByName(NHashedString("Glow")).GetKeyValue(NHashedString("Level")).GetText(), "2");
	// Tested for presence only, since a child that was not found would be a dummy.
	EXPECT_FALSE(on.GetChildByName(NHashedString("Hum")).isDummy);
	EXPECT_EQ(sheet.customTiles[1].propertyNode.Children.count, 2u);
	EXPECT_EQ(sheet.customTiles[2].propertyNode.Children.count, 0u);
}

TEST_F(SheetFile, ANullOrEmptyPathEmptiesThePartWithoutALogLine)
{
	for (const SheetFileKind& kind : SHEET_FILES)
	{
		for (const char* path : {(const char*)nullptr, ""})
		{
			SCOPED_TRACE(std::string(kind.file) + (path ? " empty" : " null"));
			sheet = SampleSheet();
			// Unlike the map reader, which keeps the old map when it gets no path, these readers
			// empty their part, though they too log nothing.
			EXPECT_EQ(OpenSheet(kind, path), "");
			EXPECT_TRUE(kind.isEmpty(sheet));
		}
	}
}

TEST_F(SheetFile, AMissingFileEmptiesThePartAndIsLogged)
{
	// In the order of SHEET_FILES, because the loop uses one index for both.
	const char* outcomes[] = {"the sheet has no collision types", "the sheet has no animated tiles",
	                          "the sheet has no custom tiles"};
	for (int i = 0; i < 3; ++i)
	{
		const SheetFileKind& kind = SHEET_FILES[i];
		SCOPED_TRACE(kind.file);
		sheet = SampleSheet();
		const std::string log = OpenSheet(kind, "Sheets/none.bin");
		EXPECT_TRUE(kind.isEmpty(sheet));
		EXPECT_NE(
		    log.find(std::string(kind.operation) + ": Sheets/none.bin: cannot be opened; " + outcomes[i]),
		    std::string::npos)
		    << log;
	}
}

TEST_F(SheetFile, WritersReplaceAFileWholeAndLeaveItWhenTheyCannotWrite)
{
	const PerPaletteDatum sample = SampleSheet();
	TempFolder folder;
	for (const SheetFileKind& kind : SHEET_FILES)
	{
		SCOPED_TRACE(kind.file);
		const std::string path = folder.File(kind.file);
		WriteBytes(path, std::string(10000, 'x'));
		ASSERT_TRUE(kind.write(path.c_str(), sample));
		EXPECT_TRUE(ReadBytes(path) == kind.sampleBytes());
		// The folder "missing" does not exist, and the writer reports failure instead of creating
		// it.
		EXPECT_FALSE(kind.write(folder.File("missing/sheet.bin").c_str(), sample));
	}
	// A grid that does not hold stride x columns types has no file that reads it back.
	PerPaletteDatum uneven = sample;
	// One type more than stride * columns.
	uneven.collision.push(1);
	EXPECT_FALSE(HalcyraSheetWriter::WriteCollisionFile(folder.File(COLLISION_FILE.file).c_str(), uneven));
	// Two negative sizes multiply to the same positive count as the sample's, as -4 * -4 gives 16,
	// so comparing the product with the count is not enough: the writer has to refuse the signs
	// too.
	uneven.collisionStride = -SAMPLE_STRIDE;
	uneven.collisionColumns = -SAMPLE_COLUMNS;
	uneven.collision = sample.collision;
	EXPECT_FALSE(HalcyraSheetWriter::WriteCollisionFile(folder.File(COLLISION_FILE.file).c_str(), uneven));
	// Both refused writes left the file from the loop as it was.
	EXPECT_TRUE(ReadBytes(folder.File(COLLISION_FILE.file)) == SampleCollisionBytes());
	// No other name is listed, so neither finished nor refused writes leave anything extra in the
	// folder.
	EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"test.ani", "test.col", "test.cus"}));
}
} // namespace
