/*
 * Builds a tiny campaign on disk, lets roomshot draw its one room to a BMP and checks single
 * pixels of the result. The fixture's SetUp cooks the campaign and writes the collision, picture
 * and map files it names; Shot then runs the tool and loads what it wrote. Expected positions
 * follow from tiles of 8 x 8 pixels in a picture of 256 x 224. A second test checks that refused
 * calls give the right status and leave no picture behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HalcyraMapWriter.h"
#include "HalcyraSheetWriter.h"
#include "HalcyraWorld.h"
#include "NImage.h"
#include "TestFiles.h"
#include "ToolFolder.h"
#include "ToolRun.h"

// roomshot run as map authors run it, on a campaign of one room with a floor of solid tiles along
// its bottom row, over the back colour 203040.

namespace
{
// The same colour as BackColor in CAMPAIGN; change both together.
const NColor8 BACK(0x20, 0x30, 0x40, 255);
const NColor8 SOLID_LINE(255, 255, 255, 255);
// An opaque entry of the game's palette.
const uint8_t FLOOR_INDEX = 0x16;

// The Src names must match the files SetUp writes into the out folder, and "Floor" and "Yard" tie
// the map to its palette and the tests to the map.
const char* const CAMPAIGN = "<Campaign ID=\"Shot\">\n"
                             "  <Palettes>\n"
                             "    <Palette Name=\"Floor\" Src=\"floor.bmp\" Collision=\"floor.col\"/>\n"
                             "  </Palettes>\n"
                             "  <Maps>\n"
                             "    <Map Name=\"Yard\" Src=\"yard.map\" BackColor=\"203040\">\n"
                             "      <Palette Name=\"Floor\"/>\n"
                             "    </Map>\n"
                             "  </Maps>\n"
                             "</Campaign>\n";

class RoomShotGL : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const std::string source = folder.Write("Shot.xml", CAMPAIGN);
		// A fatal check, because without the cooked campaign each run of roomshot would fail for
		// the wrong reason.
		ASSERT_EQ(ToolRun(DEFCOOK_PATH, {source, Campaign()}).status, 0);

		HalcyraWorld world;
		// Two cells in one row, with one byte of collision for each, to match the sheet of 16 x 8
		// pixels below.
		PerPaletteDatum sheet;
		sheet.collisionColumns = 2;
		sheet.collisionStride = 1;
		// Cell (0, 0) empty, cell (1, 0) solid.
		for (const uint8_t type : {TILE_EMPTY, TILE_SOLID})
			sheet.collision.push(type);
		ASSERT_TRUE(HalcyraSheetWriter::WriteCollisionFile(folder.OutFile("floor.col").c_str(), sheet));
		NImage image;
		image.init(16, 8, 1, 8);
		// Both cells get the same picture, so the collision type is what sets the solid cell apart
		// from the empty one.
		for (int y = 0; y < 8; ++y)
			for (int x = 0; x < 16; ++x)
				image.setPixel(x, y, FLOOR_INDEX);
		ASSERT_TRUE(image.saveBMP(folder.OutFile("floor.bmp").c_str()));

		HalcyraRoom& room = world.rooms[0][0];
		for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
		{
			// Clears both layers of the whole column first; the floor tile has to be set after
			// this loop or it would be wiped again.
			for (int row = 0; row < HalcyraRoom::ROWS; ++row)
				for (int layer : {HalcyraRoom::BACKGROUND, HalcyraRoom::FOREGROUND})
					room.Cell(layer, column, row) = HalcyraTile{-1, -1, HalcyraTile::KIND_PLAIN, 0};
			// Row 27 covers y 216 to 223 (27 * 8 = 216), the last 8 pixel rows of the picture. The
			// tile is sheet cell (1, 0), the solid one.
			room.Cell(HalcyraRoom::BACKGROUND, column, 27) = HalcyraTile{1, 0, HalcyraTile::KIND_PLAIN, 0};
		}
		ASSERT_TRUE(HalcyraMapWriter().Write(world, folder.OutFile("yard.map").c_str()));
	}

	std::string Campaign() const { return folder.OutFile("Shot.vdd"); }

	// Each call overwrites the same shot.bmp. The checks are EXPECT because gtest's ASSERT cannot
	// be used in a function that returns a value, so after a failed run the caller still gets an
	// image.
	NImage Shot(const std::vector<std::string>& extra = {})
	{
		std::vector<std::string> args{Campaign(), "Yard", "0", "0", folder.OutFile("shot.bmp")};
		args.insert(args.end(), extra.begin(), extra.end());
		const ToolRun run(ROOMSHOT_PATH, args, true);
		EXPECT_EQ(run.status, 0) << run.err;
		NImage shot;
		// The bare name is enough because ToolFolder registers the out folder as a content source.
		EXPECT_TRUE(shot.loadBMP("shot.bmp"));
		return shot;
	}

	ToolFolder folder{"roomshot"};
};

bool Same(NColor8 a, NColor8 b)
{
	return a.r == b.r && a.g == b.g && a.b == b.b;
}
} // namespace

TEST_F(RoomShotGL, DrawsTheRoomOverItsBackColourAndItsLinesByTypeOnRequest)
{
	const NImage plain = Shot();
	ASSERT_EQ(plain.width, 256);
	ASSERT_EQ(plain.height, 224);
	EXPECT_TRUE(Same(plain.getPixel(128, 100), BACK));
	// Taken from the picture instead of being written down here, so the test does not depend on
	// the palette's actual colour; it only has to differ from the back.
	const NColor8 floor = plain.getPixel(100, 220);
	EXPECT_FALSE(Same(floor, BACK)) << "the floor is drawn";
	// Samples the middle of each of the 32 tiles, x 4, 12 and so on up to 252.
	for (int x = 0; x < 256; x += 8)
		EXPECT_TRUE(Same(plain.getPixel(x + 4, 220), floor)) << "every floor tile alike, column " << x / 8;
	EXPECT_TRUE(Same(plain.getPixel(100, 215), BACK)) << "nothing above the floor";

	const NImage lined = Shot({"--lines"});
	// The floor's outermost pixels: y 216 and 223 are its first and last rows, x 0 and 255 its
	// first and last columns.
	const struct
	{
		int x;
		int y;
		const char* face;
	} onLines[] = {{0, 216, "top"},
	               {255, 216, "top"},
	               {100, 223, "bottom"},
	               {0, 220, "left end"},
	               {255, 220, "right end"}};
	for (const auto& p : onLines)
		EXPECT_TRUE(Same(lined.getPixel(p.x, p.y), SOLID_LINE))
		    << p.face << " face at " << p.x << ", " << p.y;
	EXPECT_TRUE(Same(lined.getPixel(100, 220), floor)) << "inside the floor";
	EXPECT_TRUE(Same(lined.getPixel(100, 215), BACK));
}

TEST_F(RoomShotGL, RefusesBadArgumentsAndAMissingRoomWithAMessage)
{
	// Status 2 goes with a command line that cannot be understood, status 1 with a well-formed one
	// whose campaign, map or room is not there.
	const struct
	{
		std::vector<std::string> args;
		int status;
		const char* message;
	} cases[] = {
	    {{Campaign(), "Yard", "0"}, 2, "usage: roomshot"},
	    {{Campaign(), "Yard", "zero", "0", folder.OutFile("x.bmp")}, 2, "usage: roomshot"},
	    {{Campaign(), "Yard", "0", "0", folder.OutFile("x.bmp"), "--other"}, 2, "usage: roomshot"},
	    {{Campaign(), "Yard", "5", "0", folder.OutFile("x.bmp")}, 1, "has no room (5, 0)"},
	    {{Campaign(), "Nowhere", "0", "0", folder.OutFile("x.bmp")}, 1, "has no room (0, 0)"},
	    {{folder.OutFile("none.vdd"), "Yard", "0", "0", folder.OutFile("x.bmp")}, 1, "holds no Map node"},
	};
	for (const auto& c : cases)
	{
		const ToolRun run(ROOMSHOT_PATH, c.args, true);
		EXPECT_EQ(run.status, c.status) << c.message;
		EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
	}
	// These four files come from SetUp, so an x.bmp from any of the cases would show up as an
	// extra name.
	EXPECT_EQ(folder.OutNames(), (std::vector<std::string>{"Shot.vdd", "floor.bmp", "floor.col", "yard.map"}))
	    << "no picture written";
}
