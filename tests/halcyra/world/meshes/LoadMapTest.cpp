/*
 * Runs LoadMap on a started game and checks what it leaves behind: the atlas texture read back
 * texel by texel, the sheets' places and data, the rooms, the map's settings, the clear colours,
 * the log and the message boxes. The fixture writes sheets whose pixels follow from a formula, so
 * the expected atlas is computed and not stored. ExpectAtlas checks the pixels, and ExpectData the
 * origins and scales that lead to them. The tests refer to the maps of the campaign loaded in
 * SetUp by name, and several load two maps in a row to see what the second replaces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BoxCapture.h"
#include "ContentFolder.h"
#include "DynWorldEntity.h"
#include "HalcyraGameFixture.h"
#include "HalcyraMapWriter.h"
#include "NDefFile.h"
#include "NImage.h"
#include "NMaterial.h"
#include "NRenderPass.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NStreamMgr.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "PaletteFile.h"
#include "Player.h"
#include "SheetFixtures.h"
#include "TextureReadback.h"
#include "WorldEntity.h"

namespace
{
// The palette the atlas is coloured through: every entry its own colour.
NColor8 PaletteColour(int index)
{
	// The red byte is the index itself, so no two entries are alike; entry 1 is (1, 254, 37) and
	// entry 255, the uncovered colour, is (255, 0, 219).
	return NColor8{(uint8_t)index, (uint8_t)(255 - index), (uint8_t)((index * 37) & 255), 255};
}

// A sheet's index at (x, y); 255, the colour of uncovered texels, never occurs.
uint8_t SheetIndex(int seed, int x, int y)
{
	// The remainder by 255 lies in 0 to 254. The seed shifts the pattern, so a sheet drawn in
	// another's place shows: at (0, 0) a.bmp holds 1 and b.bmp 2.
	return (uint8_t)((x * 3 + y * 5 + seed) % 255);
}

struct SheetFile
{
	const char* file;
	int width;
	int height;
	int seed;
};

const SheetFile SHEETS[] = {
    {"a.bmp", 128, 128, 1},    {"b.bmp", 128, 128, 2},   {"c.bmp", 128, 128, 3},
    {"tall.bmp", 128, 256, 4}, {"wide.bmp", 256, 64, 5},
};

const SheetFile& Sheet(const std::string& file)
{
	return *std::find_if(std::begin(SHEETS), std::end(SHEETS),
	                     [&](const SheetFile& s) { return file == s.file; });
}

// Where a sheet should lie in the atlas.
struct Placed
{
	const char* file;
	int x;
	int y;
};

// Two start rooms without a coordinate in common, so the room the world ends in tells which map
// file was read.
const POINT START_ROOM{2, -1};
const POINT OTHER_START_ROOM{-4, 6};

// The game started with logging on, a content folder holding the palette, the sheets, their data
// files and two maps, the passes the map colours, and the test campaign cooked from its XML.
class LoadMapGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		StartGame("DoLogging: true\r\n");
		// The test's palette and sheets come before the game's pack, which holds the real palette.
		NStreamMgr::GetInstance()->RemoveSourcePack("Halcyra.npk");
		folder.emplace();
		NStreamMgr::GetInstance()->AddSourcePack("Halcyra.npk");
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_CAMPAIGNS);
		WritePaletteFile(folder->Path("nes_palette_w_trans.pal"), PaletteColour);
		for (const SheetFile& sheet : SHEETS)
			WriteSheet(sheet);
		// A 24-bit image, which is no indexed sheet; the test of the Damaged map looks for its
		// name in the log.
		NImage rgb;
		rgb.init(8, 8, 3, 24);
		ASSERT_TRUE(rgb.saveBMP(folder->Path("rgb.bmp").c_str()));
		folder->Write("a.col", SheetFixtures::SampleCollisionBytes());
		folder->Write("a.ani", SheetFixtures::SampleAnimationsBytes());
		WriteMap("three.map", START_ROOM);
		WriteMap("other.map", OTHER_START_ROOM);
		// The tests read the map's clear colour back from these two passes, so they must exist
		// before a map is loaded.
		NRenderer::Instance->CreateRenderPass(NHashedString("Clear Pass"));
		NRenderer::Instance->CreateRenderPass(NHashedString("Clear Pass (3D)"));
		NDefFile campaign;
		campaign.LoadCooked("Atlas.vdd");
		halcyra->campaignMaps = campaign.Root.GetAllChildrenByName(NHashedString("Map"));
		halcyra->campaignPalettes = campaign.Root.GetAllChildrenByName(NHashedString("Palette"));
		// The tests load eight names that the campaign has, one of which matches two entries,
		// which makes nine. A failure here keeps the test body from running.
		ASSERT_EQ(halcyra->campaignMaps.count, 9u);
	}

	void TearDown() override
	{
		folder.reset();
		HalcyraGameFixture::TearDown();
	}

	// Its own palette is grey, which the atlas must not use.
	void WriteSheet(const SheetFile& sheet)
	{
		NImage image;
		image.init(sheet.width, sheet.height, 1, 8);
		// A palette entry takes four bytes; the first three are set to the index, so entry 40 is
		// the grey 40, 40, 40.
		for (int i = 0; i < 256; ++i)
			std::fill_n(image.palette + 4 * i, 3, (uint8_t)i);
		for (int y = 0; y < sheet.height; ++y)
			for (int x = 0; x < sheet.width; ++x)
				image.setPixel(x, y, SheetIndex(sheet.seed, x, y));
		ASSERT_TRUE(image.saveBMP(folder->Path(sheet.file).c_str()));
	}

	void WriteMap(const char* file, POINT start)
	{
		HalcyraWorld map;
		// Indexing alone creates a room, so the map gets two: the start room and its neighbour at
		// x + 1.
		map.rooms[start.x][start.y];
		map.rooms[start.x + 1][start.y];
		map.currentRoomX = start.x;
		map.currentRoomY = start.y;
		ASSERT_TRUE(HalcyraMapWriter().Write(map, folder->Path(file).c_str()));
	}

	static NTexture* Atlas() { return NTexMgr::GetInstance()->get(NHashedString("Texture_WorldTiles")); }

	static NColor8 PassColour(const char* pass)
	{
		return NRenderer::Instance->GetRenderPass(NHashedString(pass))->clearColorValue;
	}

	// The atlas texture, texel by texel: each placed sheet's indices through the palette, the rest
	// the palette's entry 255, alpha 255 everywhere.
	void ExpectAtlas(int side, const std::vector<Placed>& placed)
	{
		NTexture* atlas = Atlas();
		// The ASSERTs stop here, before a missing atlas is dereferenced or a wrong size read back.
		// They end only this helper, and the calling test goes on.
		ASSERT_NE(atlas, nullptr);
		ASSERT_EQ(atlas->width, side);
		ASSERT_EQ(atlas->height, side);
		std::vector<int> expected((size_t)side * side, 255);
		for (const Placed& p : placed)
		{
			const SheetFile& sheet = Sheet(p.file);
			// Goes row by row into the atlas: in a side of 256, texel (0, 1) of a sheet placed at
			// (128, 0) lands at 1 * 256 + 128 = 384.
			for (int y = 0; y < sheet.height; ++y)
				for (int x = 0; x < sheet.width; ++x)
					expected[(size_t)(p.y + y) * side + p.x + x] = SheetIndex(sheet.seed, x, y);
		}
		const std::vector<uint8_t> texels = ReadRGBA(atlas, side, side);
		int wrong = 0;
		for (int y = 0; y < side; ++y)
		{
			for (int x = 0; x < side; ++x)
			{
				const NColor8 want = PaletteColour(expected[(size_t)y * side + x]);
				const uint8_t* got = &texels[((size_t)y * side + x) * 4];
				if (got[0] != want.r || got[1] != want.g || got[2] != want.b || got[3] != 255)
				{
					// Only the first five wrong texels are described, since a shifted sheet could
					// give thousands; the count goes on for the check after the loops.
					if (++wrong <= 5)
						ADD_FAILURE() << "texel (" << x << ", " << y << ") is " << (int)got[0] << " "
						              << (int)got[1] << " " << (int)got[2] << " " << (int)got[3]
						              << ", wanted index " << expected[(size_t)y * side + x];
				}
			}
		}
		EXPECT_EQ(wrong, 0);
	}

	std::optional<ContentFolder> folder;
};

// What a sheet's datum should say about the atlas: the origin as a fraction of the side, and the
// size of one texel, 1 / side. One scale serves u and v because the atlas is square.
struct DatumCase
{
	float uOrigin;
	float vOrigin;
	float scale;
};

void ExpectData(const HalcyraWorld& world, const std::vector<DatumCase>& cases)
{
	ASSERT_EQ(world.sheets.count, cases.size());
	for (unsigned int i = 0; i < cases.size(); ++i)
	{
		// Exact comparison works because the sides are powers of two, so 128 / 256 and 1 / 256
		// have no rounding error in a float.
		EXPECT_EQ(world.sheets[i].uOrigin, cases[i].uOrigin) << "sheet " << i;
		EXPECT_EQ(world.sheets[i].vOrigin, cases[i].vOrigin) << "sheet " << i;
		EXPECT_EQ(world.sheets[i].uScale, cases[i].scale) << "sheet " << i;
		EXPECT_EQ(world.sheets[i].vScale, cases[i].scale) << "sheet " << i;
	}
}

long LinesWith(const std::vector<std::string>& lines, const std::string& text)
{
	return std::count_if(lines.begin(), lines.end(),
	                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

bool HasLine(const std::vector<std::string>& lines, const std::string& text)
{
	return LinesWith(lines, text) > 0;
}

TEST_F(LoadMapGL, ThreeSheetsShareOneAtlasWithTheirDataFilesAndTheMapFile)
{
	// Made before the load so that a box raised by it is caught; the empty text below means there
	// was none.
	BoxCapture boxes;
	halcyra->LoadMap("Three");
	EXPECT_EQ(boxes.Text(), "");
	ExpectAtlas(256, {{"a.bmp", 0, 0}, {"b.bmp", 128, 0}, {"c.bmp", 0, 128}});
	const float s = 1.0f / 256;
	ExpectData(halcyra->world, {{0, 0, s}, {0.5f, 0, s}, {0, 0.5f, s}});
	SheetFixtures::ExpectSampleCollision(halcyra->world.sheets[0]);
	SheetFixtures::ExpectSampleAnimations(halcyra->world.sheets[0], 0);
	EXPECT_EQ(halcyra->world.sheets[1].collision.count, 0u) << "B names no collision file";

	const NUtilVector<AnaglyphForcedDepth>& forced = halcyra->world.sheets[1].forcedDepths;
	ASSERT_EQ(forced.count, 2u) << "one record per Force child, nothing for other children";
	EXPECT_EQ(forced[0].x, 1);
	EXPECT_EQ(forced[0].y, 2);
	EXPECT_EQ(forced[0].width, 3);
	EXPECT_EQ(forced[0].height, 4);
	EXPECT_EQ(forced[0].depth, 0.5f);
	EXPECT_EQ(forced[1].x, 0) << "absent keys read as 0";
	EXPECT_EQ(forced[1].height, 0);
	EXPECT_EQ(forced[1].depth, -2.25f);
	EXPECT_EQ(halcyra->world.sheets[0].forcedDepths.count, 0u);

	EXPECT_EQ(halcyra->world.loadedMap, NString("Three"));
	EXPECT_EQ(halcyra->world.mapName, NHashedString("Three"));
	EXPECT_TRUE(halcyra->world.HasRoom(START_ROOM.x + 1, START_ROOM.y));
	EXPECT_EQ(halcyra->world.currentRoomX, START_ROOM.x);
	EXPECT_EQ(halcyra->world.currentRoomY, START_ROOM.y);
	const NColor8 back{0xFF, 0x80, 0x40, 255};
	EXPECT_EQ(halcyra->world.mapBackColour, back);
	EXPECT_EQ(halcyra->world.clearColour, back);
	EXPECT_EQ(PassColour("Clear Pass"), back);
	EXPECT_EQ(PassColour("Clear Pass (3D)"), back);
}

// The three areas add up to 65536, exactly 256 squared, but the tall sheet makes the first shelf
// 256 high and leaves wide.bmp no room below. At 512 it fits beside the others, and the origins
// become 128 / 512 = 0.25 and 256 / 512 = 0.5.
TEST_F(LoadMapGL, ASheetThatEndsTheShelvesDoublesTheSideInsteadOfOverwriting)
{
	BoxCapture boxes;
	halcyra->LoadMap("Shelves");
	EXPECT_EQ(boxes.Text(), "") << "no box when a larger atlas holds every sheet";
	ExpectAtlas(512, {{"tall.bmp", 0, 0}, {"b.bmp", 128, 0}, {"wide.bmp", 256, 0}});
	const float s = 1.0f / 512;
	ExpectData(halcyra->world, {{0, 0, s}, {0.25f, 0, s}, {0.5f, 0, s}});
	EXPECT_EQ(halcyra->world.sheets[1].forcedDepths.count, 2u) << "sheet 1 is B";
}

TEST_F(LoadMapGL, SheetsFollowTheCampaignsOrderOncePerNameTheMapGives)
{
	halcyra->LoadMap("Reversed");
	ExpectAtlas(256, {{"a.bmp", 0, 0}, {"a.bmp", 128, 0}, {"b.bmp", 0, 128}});
	ASSERT_EQ(halcyra->world.sheets.count, 3u) << "A twice, then B; unnamed and unknown names add nothing";
	EXPECT_EQ(halcyra->world.sheets[2].forcedDepths.count, 2u) << "sheet 2 is B";
	SheetFixtures::ExpectSampleAnimations(halcyra->world.sheets[0], 0);
	// The same sheet loaded twice gives two data, and the animated tiles of each carry the index
	// of their own sheet, 1 here.
	SheetFixtures::ExpectSampleAnimations(halcyra->world.sheets[1], 1);

	halcyra->LoadMap("Keyed");
	ExpectAtlas(128, {{"c.bmp", 0, 0}});
	EXPECT_EQ(halcyra->world.sheets.count, 1u) << "the key Palette wins over Palette children";
}

TEST_F(LoadMapGL, TheMapsSettingsReachTheWorldAndThePlayer)
{
	halcyra->LoadMap("Three");
	const HalcyraWorld& world = halcyra->world;
	EXPECT_EQ(world.backgroundMusic, NString("Caves"));
	EXPECT_EQ(world.playerSprite, NString("Diver"));
	EXPECT_TRUE(world.safe);
	EXPECT_TRUE(world.underwater);
	EXPECT_TRUE(world.toxic) << "TRUE counts, ignoring case";
	EXPECT_TRUE(world.speedrunCourse);
	EXPECT_TRUE(world.speedrunActive);
	EXPECT_EQ(world.speedrunCourseName, NString("Dash"));
	EXPECT_TRUE(world.buildMinimap) << "a minimap Name builds it whatever Build says";
	EXPECT_EQ(world.minimapName, NString("Deep"));
	EXPECT_TRUE(halcyra->overworldMap);
	EXPECT_TRUE(OVERWORLD_MOTION);

	// Loaded second, so that values Three has set would show here if they were left over.
	halcyra->LoadMap("Plain");
	EXPECT_EQ(world.backgroundMusic, NString(""));
	EXPECT_FALSE(world.safe);
	EXPECT_TRUE(world.underwater);
	EXPECT_FALSE(world.toxic) << "only the word true counts at map level";
	EXPECT_TRUE(world.speedrunCourse);
	EXPECT_FALSE(world.speedrunActive) << "1 is no true at map level";
	EXPECT_EQ(world.speedrunCourseName, NString(""));
	EXPECT_TRUE(world.buildMinimap) << "Build read as a boolean";
	EXPECT_EQ(world.minimapName, NString(""));
	EXPECT_FALSE(halcyra->overworldMap);
	EXPECT_FALSE(OVERWORLD_MOTION);
}

TEST_F(LoadMapGL, WithoutAPlayerTheSettingsKeepTheirValues)
{
	delete halcyra->player;
	halcyra->player = nullptr;
	// With a player, Plain turns safe and overworldMap off and clears the music, as the test of
	// the settings shows, so these opposite values reveal a setting that was applied.
	halcyra->world.safe = true;
	halcyra->world.backgroundMusic = "Kept";
	halcyra->overworldMap = true;
	halcyra->LoadMap("Plain");
	EXPECT_TRUE(halcyra->world.safe);
	EXPECT_FALSE(halcyra->world.underwater);
	EXPECT_EQ(halcyra->world.backgroundMusic, NString("Kept"));
	EXPECT_TRUE(halcyra->overworldMap);
}

TEST_F(LoadMapGL, TheLoadedNameAgainChangesNothing)
{
	halcyra->LoadMap("Three");
	NTexture* atlas = Atlas();
	// These values are moved away from what loading Three gives, so a second real load would put
	// them back and show.
	halcyra->player->SetOverworld(false);
	halcyra->overworldMap = false;
	halcyra->world.safe = false;
	halcyra->world.currentRoomX = 9;
	halcyra->LoadMap("Three");
	EXPECT_FALSE(OVERWORLD_MOTION);
	EXPECT_FALSE(halcyra->overworldMap);
	EXPECT_FALSE(halcyra->world.safe);
	EXPECT_EQ(halcyra->world.currentRoomX, 9);
	EXPECT_EQ(Atlas(), atlas);
	EXPECT_EQ(halcyra->world.sheets.count, 3u);
}

// A material that notes which atlas was held when it was told to forget its parameters.
class FlushNotingMaterial : public NMaterial
{
public:
	void FlushParams() override
	{
		++flushes;
		// Looked up during the call, since the name may lead to another texture once the load is
		// done.
		atlasAtFlush = NTexMgr::GetInstance()->get(NHashedString("Texture_WorldTiles"));
		NMaterial::FlushParams();
	}

	int flushes = 0;
	NTexture* atlasAtFlush = nullptr;
};

TEST_F(LoadMapGL, TheWorldEntitiesForgetTheirParametersWhileTheOldAtlasIsStillHeld)
{
	NTexture* const blank = Atlas();
	ASSERT_NE(blank, nullptr) << "the blank atlas of start-up";
	ASSERT_NE(halcyra->worldEntity, nullptr);
	ASSERT_NE(halcyra->dynWorldEntity, nullptr);
	NRenderableInterface* meshes[2] = {
	    halcyra->worldEntity->renderables->GetRenderableByName(NHashedString("Mesh1Back")),
	    halcyra->dynWorldEntity->renderables->GetRenderableByName(NHashedString("Mesh1Back"))};
	FlushNotingMaterial materials[2];
	// The meshes' own materials, put back before the ones above go out of scope, so that no mesh
	// is left pointing at a dead object.
	NMaterialInterface* own[2] = {};
	for (int i = 0; i < 2; ++i)
	{
		ASSERT_NE(meshes[i], nullptr);
		own[i] = meshes[i]->material;
		meshes[i]->material = &materials[i];
	}
	halcyra->LoadMap("Three");
	// The same name again must not flush, so the expected count stays at one.
	halcyra->LoadMap("Three");
	for (int i = 0; i < 2; ++i)
		meshes[i]->material = own[i];
	for (const FlushNotingMaterial& material : materials)
	{
		EXPECT_EQ(material.flushes, 1) << "once per map change";
		EXPECT_EQ(material.atlasAtFlush, blank);
	}
}

TEST_F(LoadMapGL, NamesMatchMapsIgnoringCaseAndTheLastMatchWins)
{
	halcyra->LoadMap("twice");
	EXPECT_EQ(halcyra->world.loadedMap, NString("twice"));
	ExpectAtlas(256, {{"a.bmp", 0, 0}, {"c.bmp", 128, 0}});
	EXPECT_EQ(halcyra->world.currentRoomX, OTHER_START_ROOM.x) << "the last match's map file";
	EXPECT_EQ(halcyra->world.mapBackColour, NColor8(0x40, 0x50, 0x60, 255));
	EXPECT_TRUE(halcyra->world.safe) << "the last match's settings";

	// Maps are matched ignoring case, but the loaded name is compared with case, so this loads
	// again.
	halcyra->LoadMap("Twice");
	EXPECT_EQ(halcyra->world.loadedMap, NString("Twice")) << "another letter case is another map name";
}

TEST_F(LoadMapGL, AnEmptyBackColourIsOpaqueBlackEverywhere)
{
	halcyra->LoadMap("Three");
	halcyra->LoadMap("Shelves");
	const NColor8 black{0, 0, 0, 255};
	EXPECT_EQ(halcyra->world.mapBackColour, black);
	EXPECT_EQ(halcyra->world.clearColour, black);
	EXPECT_EQ(PassColour("Clear Pass"), black);
	EXPECT_EQ(PassColour("Clear Pass (3D)"), black);
}

TEST_F(LoadMapGL, AnUnknownMapLeavesNoRoomsOfThePreviousOneAndCanBeLeftAgain)
{
	halcyra->LoadMap("Three");
	// The maps written by WriteMap are given no scroll regions, so one is put in by hand to be
	// cleared.
	halcyra->world.scrollRegions.push(ScrollRegion());
	halcyra->LoadMap("Nowhere");
	EXPECT_EQ(halcyra->world.rooms.count, 0u);
	EXPECT_EQ(halcyra->world.scrollRegions.count, 0u);
	EXPECT_EQ(halcyra->world.sheets.count, 0u);
	EXPECT_EQ(halcyra->world.loadedMap, NString("Nowhere"));
	// With no sheets the atlas is a single texel in the colour of entry 255.
	ExpectAtlas(1, {});
	const std::vector<std::string> lines = LogLines("Quintarra");
	EXPECT_EQ(LinesWith(lines, "\"Nowhere\""), 1);

	halcyra->LoadMap("Three");
	EXPECT_TRUE(halcyra->world.HasRoom(START_ROOM.x, START_ROOM.y));
	ExpectAtlas(256, {{"a.bmp", 0, 0}, {"b.bmp", 128, 0}, {"c.bmp", 0, 128}});
}

TEST_F(LoadMapGL, ASheetLargerThanAnyTextureIsLeftOutWithOneBox)
{
	NImage huge;
	huge.init(NRenderer::Instance->GetMaxTextureSize() + 8, 1, 1, 8);
	ASSERT_TRUE(huge.saveBMP(folder->Path("huge.bmp").c_str()));
	BoxCapture boxes;
	halcyra->LoadMap("Overflow");
	EXPECT_NE(boxes.Text().find("Message box \"Dev Error\": Dev Error: Texture atlas out of space."),
	          std::string::npos);
	// The side is 256 although a.bmp alone would fit in 128: the area of the sheet left out is
	// counted too.
	ExpectAtlas(256, {{"a.bmp", 0, 0}});
	ExpectData(halcyra->world, {{0, 0, 1.0f / 256}, {0, 0.5f, 0}});
	const std::vector<std::string> lines = LogLines("Quintarra");
	EXPECT_EQ(LinesWith(lines, "out of space"), 1) << "one box";
	EXPECT_TRUE(HasLine(lines, "huge.bmp"));
}

TEST_F(LoadMapGL, SheetsThatCannotBeUsedStayEmptyButKeepTheirPlace)
{
	BoxCapture boxes;
	halcyra->LoadMap("Damaged");
	EXPECT_EQ(boxes.Text(), "");
	ExpectAtlas(128, {{"a.bmp", 0, 0}});
	const float s = 1.0f / 128;
	// The two unusable sheets take no room, so they are placed where a.bmp ends, at x 128 of a
	// side of 128, which makes their origin 1.
	ExpectData(halcyra->world, {{0, 0, s}, {1, 0, s}, {1, 0, s}});
	const std::vector<std::string> lines = LogLines("Quintarra");
	EXPECT_TRUE(HasLine(lines, "missing.bmp"));
	EXPECT_TRUE(HasLine(lines, "rgb.bmp"));
}

TEST_F(LoadMapGL, AnAtlasNameHeldAtAnotherSizeIsNotWrittenInto)
{
	// Start-up holds the blank atlas under the name; let it go, so the name is the test's.
	NRenderer::Instance->unloadTexture(NHashedString("Texture_WorldTiles"));
	NRenderer::Instance->makeTexture(4, 4, NTF_RGBA, NHashedString("Texture_WorldTiles"), false, false,
	                                 false);
	NTexture* held = NRenderer::Instance->makeTexture(4, 4, NTF_RGBA, NHashedString("Texture_WorldTiles"),
	                                                  false, false, false);
	// Read before the load, since the texture must show these same bytes afterwards.
	const std::vector<uint8_t> before = ReadRGBA(held, 4, 4);
	// Three needs a side of 256, which the 4 x 4 texture under the name does not have.
	halcyra->LoadMap("Three");
	ASSERT_EQ(Atlas(), held);
	EXPECT_EQ(held->width, 4);
	EXPECT_EQ(ReadRGBA(held, 4, 4), before);
	EXPECT_TRUE(HasLine(LogLines("Quintarra"), "another size"));
	EXPECT_EQ(halcyra->world.sheets.count, 3u) << "the sheets' data still load";
}
} // namespace
