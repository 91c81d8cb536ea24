/*
 * Selects minimaps by name through SetBuildMinimap and checks what the call leaves behind: the
 * game's active flag, the visibility of three quads, and the component's current name, layout and
 * pictures. StartWith starts the game, then puts test definitions into the shared cache and writes
 * small pictures to a temporary folder, so it has to run before a test selects one of those names;
 * TearDown undoes it. The last test skips StartWith, walks the game's own definitions instead, and
 * paints each minimap into its texture to read the pixels back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "FrameQuad.h"
#include "HalcyraGameFixture.h"
#include "MinimapComponent.h"
#include "NDataComponent.h"
#include "NDefMgr.h"
#include "NImage.h"
#include "NStreamMgr.h"
#include "Player.h"
#include "NTextureLock.h"
#include "TempFolder.h"
#include "TextureReadback.h"

// The minimap a compiled room selects, from the cooked minimap definitions and pictures written by
// the engine's image writer, in the running game with its three minimap quads.

namespace
{
// Quads() compares its count with 3, so a change to this list has to be matched there.
const HalcyraGame::FeatureQuad MINIMAP_QUADS[] = {
    HalcyraGame::MINIMAP_BACK_QUAD, HalcyraGame::MINIMAP_CONTENT_QUAD, HalcyraGame::MINIMAP_INDICATOR_QUAD};

class PlayerMinimapGL : public HalcyraGameFixture
{
protected:
	void StartWith(const char* preferences)
	{
		StartGame(preferences);
		pictures.emplace();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_MINIMAP_DEFINITIONS);
		// The test's definitions stand in the cache for the ones the game's pack holds.
		NDefFile definitions;
		definitions.LoadCooked("TestMinimaps.ndd");
		// The order matters: a Clear after the insert would throw the test's definitions away, and
		// the game would go back to loading its own under this name.
		NDefMgr::GetInstance()->Clear();
		NDefMgr::GetInstance()->DefMap.insert(definitions, NHashedString("Minimaps.ndd"));
		// 36 x 42 pixels: 4 x 5 cells inside a border of one cell.
		WritePicture("castle_base.bmp", 36, 42);
		WritePicture("castle_overlay.bmp", 36, 42);
	}

	void TearDown() override
	{
		// Empty when a test called StartGame directly, and then there is no folder or cache entry
		// to undo. Otherwise the cache is cleared so the test's definitions do not reach the next
		// test.
		if (pictures)
		{
			NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_MINIMAP_DEFINITIONS);
			NDefMgr::GetInstance()->Clear();
			pictures.reset();
		}
		HalcyraGameFixture::TearDown();
	}

	// Needs pictures to be set. A failed ASSERT leaves only this helper, so the calling test is
	// marked as failed but goes on.
	void WritePicture(const char* name, int width, int height)
	{
		NImage image;
		image.init(width, height, 3, -1);
		ASSERT_TRUE(image.saveBMP(pictures->Path(name).c_str()));
	}

	MinimapComponent& Minimap() { return *halcyra->player->GetComponent<MinimapComponent>(); }

	// "shown" or "hidden" for the three quads together, "mixed" otherwise.
	std::string Quads() const
	{
		int shown = 0;
		for (const HalcyraGame::FeatureQuad quad : MINIMAP_QUADS)
			shown += halcyra->featureQuads[quad]->visible ? 1 : 0;
		return shown == 3 ? "shown" : shown == 0 ? "hidden" : "mixed";
	}

	std::optional<ContentFolder> pictures;
};
} // namespace

TEST_F(PlayerMinimapGL, TheRoomsMinimapNameSelectsItsDefinitionAndShowsTheQuadsAsThePreferenceSays)
{
	struct Case
	{
		bool showMinimap;
		const char* name;
		bool active;
		const char* quads;
		NHashedString current;
	};
	// The cases share one running game, so order counts: Lake and Nowhere follow a successful
	// castle, and their null name shows that an earlier selection is dropped. The third case stays
	// active while hidden, since the preference governs only the quads.
	const Case cases[] = {
	    {true, "", false, "hidden", NHashedString()},
	    {true, "castle", true, "shown", NHashedString("CASTLE")},
	    {false, "castle", true, "hidden", NHashedString("CASTLE")},
	    {true, "Lake", false, "hidden", NHashedString()},
	    {true, "Nowhere", false, "hidden", NHashedString()},
	};
	StartWith("ShowMinimap: true");
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.showMinimap ? "shown / " : "not shown / ") + c.name);
		halcyra->ShowMinimap = c.showMinimap;
		for (const HalcyraGame::FeatureQuad quad : MINIMAP_QUADS)
			halcyra->featureQuads[quad]->visible = true;
		// Flag and quads start out on, so a false or hidden result can only come from the call
		// below.
		halcyra->minimapActive = true;
		halcyra->player->SetBuildMinimap(true, NString(c.name));
		EXPECT_EQ(halcyra->minimapActive, c.active);
		EXPECT_EQ(Quads(), c.quads);
		EXPECT_EQ(Minimap().currentMinimap, c.current);
	}
}

TEST_F(PlayerMinimapGL, SizesAreTakenOnlyAllFourAndOtherwiseDerivedFromTheBasePicture)
{
	StartWith("ShowMinimap: true");
	MinimapComponent& minimap = Minimap();
	halcyra->player->SetBuildMinimap(false, NString("CASTLE"));
	EXPECT_EQ(minimap.originX, 2);
	EXPECT_EQ(minimap.originY, 3);
	EXPECT_EQ(minimap.viewWidth, 4);
	EXPECT_EQ(minimap.viewHeight, 5);
	// The 36 x 42 picture would also give a view of 4 x 5, but with viewX and viewY at 1; the 6
	// and 7 show that the definition's own values were used.
	EXPECT_EQ(minimap.viewX, 6);
	EXPECT_EQ(minimap.viewY, 7);
	EXPECT_EQ(minimap.baseImage.width, 36);
	EXPECT_EQ(minimap.overlayImage.height, 42);

	// W and H without PX: all four are asked for, and derived from the 36 x 42 base picture.
	halcyra->player->SetBuildMinimap(false, NString("caves"));
	EXPECT_EQ(minimap.originX, -1);
	// Six pixels make a cell, and the border takes one cell on each side: 36 / 6 - 2 = 4 wide, 42
	// / 6 - 2 = 5 high. The view starts at cell 1, just inside the border.
	EXPECT_EQ(minimap.viewWidth, 36 / 6 - 2);
	EXPECT_EQ(minimap.viewHeight, 42 / 6 - 2);
	EXPECT_EQ(minimap.viewX, 1);
	EXPECT_EQ(minimap.viewY, 1);

	// Two entries of one name: each in turn, the last stays.
	halcyra->player->SetBuildMinimap(false, NString("Twice"));
	EXPECT_EQ(minimap.originX, 8);
	EXPECT_EQ(minimap.originY, 9);
	EXPECT_EQ(minimap.viewWidth, 2);
	EXPECT_EQ(minimap.viewX, 2);
}

TEST_F(PlayerMinimapGL, ANegativeSizeDerivesAllFourAndAnUnreadablePictureDerivesBelowZero)
{
	// A picture that could not be read has width and height 0, so the same formula gives 0 / 6 - 2
	// = -2. The result is not clamped, and code using the view size has to expect it.
	const struct
	{
		const char* name;
		int width;
		int height;
		int x;
		int y;
	} cases[] = {
	    {"Negative", 36 / 6 - 2, 42 / 6 - 2, 1, 1},
	    {"Unreadable", -2, -2, 1, 1},
	};
	StartWith("ShowMinimap: true");
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		halcyra->player->SetBuildMinimap(false, NString(c.name));
		EXPECT_EQ(Minimap().viewWidth, c.width);
		EXPECT_EQ(Minimap().viewHeight, c.height);
		EXPECT_EQ(Minimap().viewX, c.x);
		EXPECT_EQ(Minimap().viewY, c.y);
	}
}

// The second entry of a name finds it current: its layout is taken as it stands and its pictures
// are not read.
TEST_F(PlayerMinimapGL, ASecondEntryOfTheCurrentNameChangesOnlyTheLayout)
{
	StartWith("ShowMinimap: true");
	MinimapComponent& minimap = Minimap();
	halcyra->player->SetBuildMinimap(false, NString("Again"));
	EXPECT_EQ(minimap.originX, 5);
	EXPECT_EQ(minimap.originY, 6);
	// In a name's first entry a negative size makes all four be derived, as the Negative case
	// shows; here the -3 stays.
	EXPECT_EQ(minimap.viewWidth, -3) << "not derived";
	EXPECT_EQ(minimap.viewHeight, 2);
	EXPECT_EQ(minimap.baseImage.width, 36) << "the first entry's pictures stay";
	EXPECT_EQ(halcyra->minimapActive, true);
}

TEST_F(PlayerMinimapGL, APictureNameThatLeavesTheContentSourcesIsNeverOpened)
{
	StartWith("ShowMinimap: true");
	// A picture lies one folder above a content source, where "../castle_overlay.bmp" would lead.
	TempFolder outer("halcyra-minimap");
	std::filesystem::create_directory(outer.File("inner"));
	NImage picture;
	// A valid picture of the usual size, so a width of 0 below means it was not opened, not that
	// it was unfit to load.
	picture.init(36, 42, 3, -1);
	ASSERT_TRUE(picture.saveBMP(outer.File("castle_overlay.bmp").c_str()));
	const std::string inner = outer.File("inner/");
	NStreamMgr::GetInstance()->AddSourceFolder(inner.c_str());
	halcyra->player->SetBuildMinimap(false, NString("Escape"));
	NStreamMgr::GetInstance()->RemoveSourceFolder(inner.c_str());
	MinimapComponent& minimap = Minimap();
	EXPECT_EQ(minimap.currentMinimap, NHashedString("Escape"));
	EXPECT_EQ(minimap.baseImage.width, 0) << "an absolute name";
	EXPECT_EQ(minimap.overlayImage.width, 0) << "a name climbing out of the source";
	EXPECT_EQ(minimap.viewWidth, 1) << "the sizes were given, so none is derived from the empty picture";
}

TEST_F(PlayerMinimapGL, EveryShippedMinimapSelectsWithItsPicturesAndATitledCollection)
{
	StartGame("ShowMinimap: true");
	NDefMgr::GetInstance()->Clear();
	// A reference into the manager's cache, so the cache must not be cleared while the loop runs.
	const NDefFileNode& minimaps = NDefMgr::GetInstance()
	                                   ->GetDefMapRef(NHashedString("Minimaps.ndd"))
	                                   .Root.GetChildByName(NHashedString("Minimaps"));
	ASSERT_FALSE(minimaps.isDummy);
	// Without this check an empty list would let the loop pass without testing anything.
	ASSERT_GT(minimaps.Children.count, 0u);
	MinimapComponent& minimap = Minimap();
	// Seeding fills the collection tables that the title read in the loop depends on.
	minimap.SeedMinimap(NUtilVector<NDefFileNode>());
	for (const NDefFileNode& node : minimaps.Children)
	{
		const NString& name = node.GetKeyValue(NHashedString("Name"));
		SCOPED_TRACE(name.GetText());
		halcyra->player->SetBuildMinimap(false, name);
		EXPECT_TRUE(halcyra->minimapActive);
		EXPECT_EQ(Quads(), "shown");
		EXPECT_GT(minimap.viewWidth, 0);
		EXPECT_GT(minimap.viewHeight, 0);
		EXPECT_EQ(minimap.baseImage.width, (minimap.viewWidth + 2) * 6) << "one cell of border either side";
		EXPECT_EQ(minimap.baseImage.height, (minimap.viewHeight + 2) * 6);
		EXPECT_EQ(minimap.overlayImage.width, minimap.baseImage.width);
		EXPECT_EQ(minimap.overlayImage.height, minimap.baseImage.height);
		GenericData title;
		ASSERT_TRUE(
		    halcyra->player->GetComponent<NDataComponent>()->GetValue(NHashedString("loc_title"), title));
		const std::string text = title.data.stringValue.GetText();
		EXPECT_EQ(text.find("not found"), std::string::npos) << text;
		// The leading spaces must be half of what the title leaves of 24: with 7 spaces and 10
		// characters, (24 - 10) / 2 = 7.
		EXPECT_EQ(text.find_first_not_of(' '), (24 - (text.size() - text.find_first_not_of(' '))) / 2)
		    << text;
		// Every cell of the block painted, overlays merged where they mark a cell: nothing comes out
		// in the mask colour, which the minimap's effect would leave undrawn.
		{
			// The enclosing block ends the lock before ReadRGBA reads the same texture.
			NTextureLock lock(minimap.minimapTexture);
			ASSERT_NE(lock.Rect(), nullptr);
			for (int y = 0; y < minimap.viewHeight; ++y)
				for (int x = 0; x < minimap.viewWidth; ++x)
					minimap.FillRoom(minimap.currentMinimap, minimap.originX + x, minimap.originY + y, 0, 0,
					                 lock.Rect());
		}
		// The whole 256 x 256 texture is searched for the mask colour 255, 0, 255, including the
		// area outside the painted cells.
		const std::vector<uint8_t> texels = ReadRGBA(minimap.minimapTexture, 256, 256);
		int masked = 0;
		for (size_t i = 0; i < texels.size(); i += 4)
			masked += texels[i] == 255 && texels[i + 1] == 0 && texels[i + 2] == 255 ? 1 : 0;
		EXPECT_EQ(masked, 0);
	}
}
