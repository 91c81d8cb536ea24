#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FrameQuad.h"
#include "FullMapContentMaterial.h"
#include "FullMapIndicatorMaterial.h"
#include "MinimapComponent.h"
#include "MinimapContentMaterial.h"
#include "MinimapIndicatorMaterial.h"
#include "NDefFile.h"
#include "NDefMgr.h"
#include "NDialogConsumerComponent.h"
#include "NFont.h"
#include "NImage.h"
#include "NLocMgr.h"
#include "NLogicCore.h"
#include "NRenderTarget.h"
#include "NSpatialComponent.h"
#include "NSubroutineMgr.h"
#include "NTimedSubroutine.h"
#include "PlayerMinimapFixture.h"
#include "PlayerStepGL.h"
#include "TempFolder.h"
#include "TestFiles.h"

// The minimap's and the full map's quads drawn into "Clean Frame" in the started game, among the
// rooms of PlayerRoomsGL's map with the minimap "Big" of tests/halcyra/minimap/definitions current:
// a base picture of 144 x 120 pixels whose every pixel says where it lies (red x, green y, blue
// 100), so that the layout derived from it is 22 x 18 cells from cell (1, 1). The frame picture
// and the indicator's sheet come from the per-user "Mods/" folder: the frame all of one red, each
// frame of the sheet all of one colour (red 40 + 50 x frame, green 20 in the first row and 200 in
// the second).

namespace
{
const NColor8 FRAME_RED(200, 0, 0, 255);
const NColor8 UNEXPLORED(0, 0, 0, 255);

NColor8 Texel(int x, int y)
{
	return NColor8((uint8_t)x, (uint8_t)y, 100, 255);
}

NColor8 IndicatorColour(int frame, bool gemsLeft)
{
	return NColor8((uint8_t)(40 + 50 * frame), gemsLeft ? 200 : 20, 30, 255);
}

// A picture's bytes as the engine's writer writes them.
std::string PictureBytes(int width, int height, NColor8 (*colour)(int x, int y))
{
	NImage picture;
	picture.init(width, height, 3, -1);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			picture.setPixel(x, y, colour(x, y));
	TempFolder scratch("halcyra-minimap-picture");
	const std::string path = scratch.File("picture.bmp");
	EXPECT_TRUE(picture.saveBMP(path.c_str()));
	return ReadBytes(path);
}

template <typename Material> Material* QuadMaterial(HalcyraGame& game, HalcyraGame::FeatureQuad quad)
{
	FrameQuad* frameQuad = game.featureQuads[quad];
	return frameQuad ? dynamic_cast<Material*>(frameQuad->material) : nullptr;
}

class MinimapQuadsGL : public PlayerStepGL
{
protected:
	void SetUp() override
	{
		WriteUserFile("Mods/", "minimapback.bmp",
		              PictureBytes(40, 32, [](int, int) { return FRAME_RED; }), "Quintarra");
		WriteUserFile("Mods/", "minimapflashback.bmp",
		              PictureBytes(32, 16, [](int x, int y) { return IndicatorColour(x / 8, y >= 8); }),
		              "Quintarra");
		PlayerStepGL::SetUp();
		UseMinimapDefinitions("TestMinimaps.ndd");
		folder->Write("big_base.bmp", PictureBytes(144, 120, Texel));
		folder->Write("big_overlay.bmp", PictureBytes(144, 120, [](int, int) { return UNEXPLORED; }));
		halcyra->world.minimapName = "Big";
		minimap = player->GetComponent<MinimapComponent>();
		ASSERT_NE(minimap, nullptr);
		halcyra->ShowMinimap = true;
		EnterAt(0, 100.0f);
	}

	void TearDown() override
	{
		NDefMgr::GetInstance()->Clear();
		PlayerStepGL::TearDown();
	}

	// Compiles room (x, 0) with the player at (at, 100) in it, then one game step records it.
	void EnterAt(int room, float at)
	{
		Enter(room);
		player->spatialComp->currentState.position = player->spatialComp->previousState.position =
		    NVec3(at, 100.0f, 0.0f);
		player->spatialComp->currentState.velocity = NVec3();
		Steps(1);
	}

	// "Clean Frame" after one more frame, top row first.
	Picture Frame()
	{
		Steps(1);
		return TargetPicture(halcyra->cleanFrame);
	}

	// Elements 12 and 13 of the material's matrix: the translation.
	static std::string Translation(NMaterial& material, const char* uniform)
	{
		const std::vector<float> m = UniformValues(material.defaultTechnique, material, EPS_MATERIAL, uniform, 16);
		return std::to_string(m[12]) + " " + std::to_string(m[13]);
	}
	static std::string Offset(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }

	MinimapComponent* minimap = nullptr;
};
} // namespace

TEST_F(MinimapQuadsGL, TheMinimapShowsItsFrameAndAWindowOnThePlayersCell)
{
	ASSERT_EQ(minimap->currentMinimap, NHashedString("Big"));
	ASSERT_TRUE(halcyra->minimapActive);
	EXPECT_EQ(minimap->viewWidth, 22);
	EXPECT_EQ(minimap->viewHeight, 18);
	// The full map's prompt, in the 8 x 8 pixel font from row 14 down, lies over the frame's top.
	halcyra->GetDefaultInGameFont()->visible = false;
	const Picture frame = Frame();
	halcyra->GetDefaultInGameFont()->visible = true;
	// The frame picture: columns 200 to 239, rows 16 to 47 from the top.
	for (const auto& [x, y] : {std::pair{200, 16}, {239, 16}, {200, 47}, {239, 47}, {202, 30}})
		EXPECT_EQ(Describe(frame.At(x, y)), Describe(FRAME_RED)) << x << "," << y;
	for (const auto& [x, y] : {std::pair{199, 30}, {240, 30}, {220, 15}, {220, 48}})
		EXPECT_NE(Describe(frame.At(x, y)), Describe(FRAME_RED)) << x << "," << y;
	// The window from column 204, row 20, starts at texel (-7, -3): the origin room's cell, texels
	// 6 to 12, lies from column 217 and row 29; the texture's unexplored corner before it.
	EXPECT_EQ(Describe(frame.At(217, 29)), Describe(Texel(6, 6)));
	EXPECT_EQ(Describe(frame.At(223, 29)), Describe(Texel(12, 6)));
	EXPECT_EQ(Describe(frame.At(217, 35)), Describe(Texel(6, 12)));
	EXPECT_EQ(Describe(frame.At(205, 21)), Describe(UNEXPLORED));
	MinimapContentMaterial* content = QuadMaterial<MinimapContentMaterial>(*halcyra, HalcyraGame::MINIMAP_CONTENT_QUAD);
	ASSERT_NE(content, nullptr);
	EXPECT_EQ(Translation(*content, "uvMat"), Offset(-7.0f / 256.0f, -3.0f / 256.0f));

	// One room further right the window moves six texels.
	EnterAt(1, 100.0f);
	EXPECT_EQ(Translation(*content, "uvMat"), Offset(-1.0f / 256.0f, -3.0f / 256.0f));
	const Picture right = Frame();
	EXPECT_EQ(Describe(right.At(211, 29)), Describe(Texel(6, 6))) << "the first room's cell, kept";
	EXPECT_EQ(Describe(right.At(217, 29)), Describe(Texel(12, 6))) << "the shared column, the later room's";
}

TEST_F(MinimapQuadsGL, TheIndicatorCyclesFourFramesOnTheGameTimeInTheSecondRowWhileGemsAreLeft)
{
	MinimapIndicatorMaterial* indicator =
	    QuadMaterial<MinimapIndicatorMaterial>(*halcyra, HalcyraGame::MINIMAP_INDICATOR_QUAD);
	ASSERT_NE(indicator, nullptr);
	const struct
	{
		float time;
		int collected;
		int total;
		float frame;
		float row;
	} cases[] = {
	    {0.0f, 0, 0, 0.0f, 0.0f},      {0.25f, 0, 0, 0.25f, 0.0f}, {0.375f, 0, 1, 0.5f, 0.5f},
	    {0.5f, 2, 3, 0.75f, 0.5f},     {0.6875f, 1, 1, 0.0f, 0.0f}, {100.0625f, 4, 3, 0.0f, 0.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.time);
		halcyra->renderTime = c.time;
		minimap->roomGemsCollected = c.collected;
		minimap->roomGemsTotal = c.total;
		EXPECT_EQ(Translation(*indicator, "uvMat"), Offset(c.frame, c.row));
	}
	// Drawn over the window's middle, columns 218 to 225 and rows 30 to 37; the room's record gives
	// the indicators its counts at every step.
	minimap->discoveredRooms[NHashedString("Big")][0][0] = MinimapCellDeets{0, 1};
	const Picture frame = Frame();
	const int shown = (int)std::floor(halcyra->renderTime * 6.0f) % 4;
	EXPECT_EQ(Describe(frame.At(218, 30)), Describe(IndicatorColour(shown, true)));
	EXPECT_EQ(Describe(frame.At(225, 37)), Describe(IndicatorColour(shown, true)));
}

TEST_F(MinimapQuadsGL, TheFullMapFramesTheMinimapsBlockWithTheMarkerOnThePlayersCell)
{
	minimap->discoveredRooms[NHashedString("Big")][21][17] = MinimapCellDeets{0, 0};
	EnterAt(0, 100.0f);
	NLogicCore::Action(NString("fullmaphack"), NHandle(), NHandle());
	FullMapContentMaterial* content =
	    QuadMaterial<FullMapContentMaterial>(*halcyra, HalcyraGame::FULL_MAP_CONTENT_QUAD);
	FullMapIndicatorMaterial* marker =
	    QuadMaterial<FullMapIndicatorMaterial>(*halcyra, HalcyraGame::FULL_MAP_INDICATOR_QUAD);
	ASSERT_NE(content, nullptr);
	ASSERT_NE(marker, nullptr);
	const Picture frame = Frame();
	// The window, columns 62 to 193 and rows 80 to 187, starts at texel (6, 6) and ends in the last
	// cell of the 22 x 18 block.
	EXPECT_EQ(Translation(*content, "uvMat"), Offset(6.0f / 256.0f, 6.0f / 256.0f));
	EXPECT_EQ(Describe(frame.At(62, 80)), Describe(Texel(6, 6)));
	EXPECT_EQ(Describe(frame.At(193, 187)), Describe(Texel(137, 113)));
	// The marker of the origin room: from column 63, rows 81 to 88, on top of the window.
	EXPECT_EQ(marker->position, NVec3(63.0f, 135.0f, 0.0f));
	const int shown = (int)std::floor(halcyra->engineTime * 6.0f) % 4;
	EXPECT_EQ(Describe(frame.At(63, 81)), Describe(IndicatorColour(shown, false)));
	EXPECT_EQ(Describe(frame.At(70, 88)), Describe(IndicatorColour(shown, false)));

	EnterAt(1, 100.0f);
	Frame();
	EXPECT_EQ(marker->position, NVec3(69.0f, 135.0f, 0.0f)) << "one room right";
	minimap->viewX = 3;
	Frame();
	EXPECT_EQ(Translation(*content, "uvMat"), Offset(18.0f / 256.0f, 6.0f / 256.0f)) << "the window moves";
	EXPECT_EQ(marker->position, NVec3(69.0f, 135.0f, 0.0f)) << "the marker does not";
}

TEST_F(MinimapQuadsGL, WhilePausedTheFullMapsMarkerAnimatesAndTheMinimapsDoesNot)
{
	NLogicCore::Action(NString("fullmaphack"), NHandle(), NHandle());
	MinimapIndicatorMaterial* small = QuadMaterial<MinimapIndicatorMaterial>(*halcyra, HalcyraGame::MINIMAP_INDICATOR_QUAD);
	FullMapIndicatorMaterial* large =
	    QuadMaterial<FullMapIndicatorMaterial>(*halcyra, HalcyraGame::FULL_MAP_INDICATOR_QUAD);
	ASSERT_NE(small, nullptr);
	ASSERT_NE(large, nullptr);
	// The console open holds the game as the pause menu does.
	halcyra->console.Toggle();
	ASSERT_TRUE(halcyra->GamePaused());
	Steps(1);
	std::vector<std::string> smallFrames;
	std::vector<std::string> largeFrames;
	for (int i = 0; i < 4; ++i)
	{
		smallFrames.push_back(Translation(*small, "uvMat"));
		largeFrames.push_back(Translation(*large, "uvMat"));
		Steps(10);
	}
	halcyra->console.Toggle();
	for (int i = 1; i < 4; ++i)
	{
		EXPECT_EQ(smallFrames[i], smallFrames[0]);
		EXPECT_NE(largeFrames[i], largeFrames[i - 1]) << "ten frames of 1/60 s: the next frame of four";
	}
}

TEST_F(MinimapQuadsGL, ThePromptShowsOnlyWithTheMinimapAndNeitherADialogNorADoor)
{
	NFont* font = halcyra->GetDefaultInGameFont();
	ASSERT_NE(font, nullptr);
	NDialogConsumerComponent* dialog = player->GetComponent<NDialogConsumerComponent>();
	ASSERT_NE(dialog, nullptr);
	// What the minimap queues on the in-game font this frame: the prompt and its shadow, as
	// "x,y" of each.
	auto queued = [&] {
		font->queuedStrings.clear();
		minimap->Tick_CommitUpdate(0.0f, NTickGroup_Render);
		std::string places;
		for (const auto& string : font->queuedStrings)
			places += std::to_string((int)string.x) + "," + std::to_string((int)string.y) + " " +
			          Describe(string.topColor) + " ";
		font->queuedStrings.clear();
		return places;
	};
	const std::string shown = "199,15 0,0,0,255 198,14 255,255,255,255 ";
	EXPECT_EQ(queued(), shown) << "white over a black copy a pixel down and right";

	halcyra->ShowMinimap = false;
	EXPECT_EQ(queued(), "") << "ShowMinimap off";
	halcyra->ShowMinimap = true;
	halcyra->minimapActive = false;
	EXPECT_EQ(queued(), "") << "no minimap";
	halcyra->minimapActive = true;
	dialog->text = "Hello";
	EXPECT_EQ(queued(), "") << "a dialog";
	dialog->text = "";
	NTimedSubroutine* door = new NTimedSubroutine();
	door->duration = 10.0f;
	NSubroutineMgr::GetInstance()->RunSubroutine(door, NHashedString("Door Transition"), -1);
	EXPECT_EQ(queued(), "") << "a door transition";
	NSubroutineMgr::GetInstance()->FinishSubroutine(NHashedString("Door Transition"));
	EXPECT_EQ(queued(), shown);
	// The control the prompt names has its name among the game's controls.
	const NString name =
	    NLocMgr::GetInstance()->GetString(NHashedString("Controls"), NHashedString("Gameplay"), NHashedString("FullMap"));
	EXPECT_EQ(std::string(name.GetText()).find("not found"), std::string::npos) << name.GetText();
}

TEST_F(MinimapQuadsGL, AQuadWhosePictureCannotBeSampledDrawsNothingAndSaysSoOnce)
{
	MinimapContentMaterial* content = QuadMaterial<MinimapContentMaterial>(*halcyra, HalcyraGame::MINIMAP_CONTENT_QUAD);
	ASSERT_NE(content, nullptr);
	halcyra->SetDoLogging(true);
	content->textureName = NHashedString("No Such Texture");
	Frame();
	const Picture frame = Frame();
	content->textureName = NHashedString(MinimapComponent::TEXTURE_NAME);
	EXPECT_EQ(Describe(frame.At(217, 29)), Describe(FRAME_RED)) << "the frame picture, not a texture bound before";
	int said = 0;
	for (const std::string& line : LogLines("Quintarra"))
		said += line.find("No Such Texture") != std::string::npos ? 1 : 0;
	EXPECT_EQ(said, 1);
}

// A position that is no number finds no room: the windows stay at the texture's corner and the
// marker is drawn with the identity.
TEST_F(MinimapQuadsGL, APlayerPositionThatIsNoNumberLeavesTheWindowsAtTheCorner)
{
	MinimapContentMaterial* content = QuadMaterial<MinimapContentMaterial>(*halcyra, HalcyraGame::MINIMAP_CONTENT_QUAD);
	FullMapIndicatorMaterial* marker =
	    QuadMaterial<FullMapIndicatorMaterial>(*halcyra, HalcyraGame::FULL_MAP_INDICATOR_QUAD);
	ASSERT_NE(content, nullptr);
	ASSERT_NE(marker, nullptr);
	player->spatialComp->previousState.position = NVec3(NAN, 100.0f, 0.0f);
	EXPECT_EQ(Translation(*content, "uvMat"), Offset(0.0f, 0.0f));
	const std::vector<float> placed = UniformValues(marker->defaultTechnique, *marker, EPS_MATERIAL, "wvpMat", 16);
	const NMat4 identity;
	EXPECT_EQ(placed, std::vector<float>(identity.m, identity.m + 16));
}

// The HUD's stereo values: the eye's distance turned round, the neutral picture while the mode is
// off.
TEST_F(MinimapQuadsGL, TheQuadsTakeTheEyesDistanceTurnedRound)
{
	MinimapIndicatorMaterial* indicator =
	    QuadMaterial<MinimapIndicatorMaterial>(*halcyra, HalcyraGame::MINIMAP_INDICATOR_QUAD);
	FullMapContentMaterial* content = QuadMaterial<FullMapContentMaterial>(*halcyra, HalcyraGame::FULL_MAP_CONTENT_QUAD);
	ASSERT_NE(indicator, nullptr);
	ASSERT_NE(content, nullptr);
	halcyra->eyeDistance = 0.0078125f;
	for (NMaterial* material : {static_cast<NMaterial*>(indicator), static_cast<NMaterial*>(content)})
	{
		halcyra->Anaglyph3D = true;
		EXPECT_EQ(Uniform(*material, "AnaglyphDistance"), -0.0078125f);
		halcyra->Anaglyph3D = false;
		EXPECT_EQ(Uniform(*material, "AnaglyphDistance"), 0.0f);
		EXPECT_EQ(Uniform(*material, "AnaglyphDesat"), 1.0f);
	}
}
