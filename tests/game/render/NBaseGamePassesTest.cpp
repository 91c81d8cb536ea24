/*
 * Checks the passes and groups a game sets up for its renderer, and the part of the window in
 * which the final picture appears. The BaseGamePasses tests work on plain data: they install an
 * unstarted game as the engine instance, build passes and groups through it and read back names
 * and viewport numbers. The other tests start a window through EngineFrameFixture, add coloured
 * quads to the game's groups, draw a frame and probe single pixels, so the same fitting rules show
 * in the drawn result.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EngineFrameFixture.h"
#include "NBaseGame.h"
#include "NColor32f.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderer.h"
#include "NResSensTarget.h"

namespace
{
// The engine's application object, not started, over a renderer without a window: passes, groups
// and viewports are plain data.
class BaseGamePasses : public testing::Test
{
protected:
	// The global pointer only borrows the fixture's own member, so it must not be deleted;
	// TearDown just clears it.
	void SetUp() override { NCore::Instance = &game; }

	void TearDown() override
	{
		// Deleting is harmless if a test made no renderer, since the pointer is then null.
		// Clearing it afterwards lets the next test start without one, which the test of missing
		// renderers asserts.
		delete NRenderer::Instance;
		NRenderer::Instance = nullptr;
		NCore::Instance = nullptr;
	}

	// The order of the calls gives the order of the passes: each target setter goes in ahead of
	// the passes that follow it. Assigning comes last because it needs both the passes and the
	// groups to exist.
	void CreatePassesAndGroups()
	{
		game.SetPreHUDDefaultRenderTarget();
		game.CreateRenderPasses();
		game.SetFinalDefaultRenderTarget();
		game.CreateHUDRenderPasses();
		game.SetActualDefaultRenderTarget();
		game.CreateFinalRenderPass();
		game.CreateRenderGroups();
		game.AssignGroupsToPasses();
	}

	NBaseGame game;
};

using BaseGamePassesGL = EngineFrameFixture;
} // namespace

TEST_F(BaseGamePasses, NinePassesDrawTheirGroupsInOrder)
{
	// Set before the passes are made, so that the final pass can take it as its clear colour,
	// checked at the end in 8-bit form.
	game.BackgroundColor = NVec4(0.25f, 0.5f, 0.75f, 1.0f);
	CreatePassesAndGroups();
	// Each row is a pass name followed by its groups in drawing order. The three target setters
	// hold no groups; the other passes hold 3 + 1 + 3 + 5 + 3 + 1 = 16, so the count below would
	// expose a group that was created but never assigned.
	const std::vector<std::vector<std::string>> expected = {
	    {"__ZELM_PreHUD_RT_Setter"},
	    {"__ZELM_Default_Pass", "__ZELM_Default_Group", "__ZELM_Default_Backdrop_Group",
	     "__ZELM_Default_Alpha_Group"},
	    {"__ZELM_Final_RT_Setter"},
	    {"__ZELM_PreHUD_Pass", "__ZELM_PreHUD_Group"},
	    {"__ZELM_HUD_Pass", "__ZELM_HUD_Backdrop_Group", "__ZELM_HUD_Group", "__ZELM_HUD_Glyph_Group"},
	    {"__ZELM_Menu_Pass", "__ZELM_Menu_Backdrop_Group", "__ZELM_Menu_Underlay_Group",
	     "__ZELM_Default_Title_Screen_Group", "__ZELM_Menu_Group", "__ZELM_Menu_Glyph_Group"},
	    {"__ZELM_Console_Pass", "__ZELM_Console_Backdrop_Group", "__ZELM_Console_Group",
	     "__ZELM_Console_Glyph_Group"},
	    {"__ZELM_Actual_RT_Setter"},
	    {"__ZELM_Final_Pass", "__ZELM_Final_Group"},
	};
	std::vector<std::vector<std::string>> passes;
	for (const NRenderPass* pass : NRenderer::Instance->renderPasses)
	{
		passes.push_back({pass->name.getString()});
		for (const NRenderGroup* group : pass->groups)
			passes.back().push_back(group->name.getString());
	}
	EXPECT_EQ(passes, expected);
	EXPECT_EQ(NRenderer::Instance->renderGroups.count, 16u) << "every group in exactly one pass";

	const NRenderPass* final = NRenderer::Instance->GetRenderPass(game.GetFinalPassName());
	ASSERT_NE(final, nullptr);
	EXPECT_TRUE(final->clearColorFlag);
	EXPECT_EQ(final->clearColorValue, NColor8(NColor32f(0.25f, 0.5f, 0.75f, 1.0f)));
}

TEST_F(BaseGamePasses, TheFinalPictureKeepsItsAspectInTheWindow)
{
	// The last four fields are the expected viewport in fractions of the window. A fixedAspect of
	// 0 hands the choice to logicalAspect.
	struct Case
	{
		const char* what;
		int width, height;
		float fixedAspect, logicalAspect;
		int tate;
		float x, y, w, h;
	};
	// clang-format off
	const Case cases[] = {
	    {"4:3 in 1920 x 1080: bars left and right", 1920, 1080, 4.0f / 3, 16.0f / 9, 0, 0.125f, 0, 0.75f, 1},
	    {"16:9 in 1280 x 1024: bars above and below", 1280, 1024, 16.0f / 9, 1.25f, 0, 0, 0.1484375f, 1, 0.703125f},
	    {"no fixed aspect: the logical screen's, which fills the window", 1920, 1080, 0, 16.0f / 9, 0, 0, 0, 1, 1},
	    {"Tate 1 turns the aspect before it is compared", 1920, 1080, 4.0f / 3, 0.75f, 1, 0.2890625f, 0, 0.421875f, 1},
	    {"so does Tate 3", 1920, 1080, 4.0f / 3, 0.75f, 3, 0.2890625f, 0, 0.421875f, 1},
	    {"Tate 2 does not", 1920, 1080, 4.0f / 3, 4.0f / 3, 2, 0.125f, 0, 0.75f, 1},
	    {"no back buffer yet: the whole window", 0, 0, 4.0f / 3, 4.0f / 3, 0, 0, 0, 1, 1},
	    {"a back buffer without height", 640, 0, 0, 0, 0, 0, 0, 1, 1},
	    {"a logical screen without size", 640, 480, 0, 0, 0, 0, 0, 1, 1},
	};
	// clang-format on
	CreatePassesAndGroups();
	NRenderPass* final = NRenderer::Instance->GetRenderPass(game.GetFinalPassName());
	ASSERT_NE(final, nullptr);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A value that no case expects, so a SetViewports that returned early or skipped a field
		// would fail, instead of passing on what the previous case left behind.
		final->viewport = NRenderViewport(0.5f, 0.5f, 0.5f, 0.5f, 0, 1);
		game.backBufferWidth = c.width;
		game.backBufferHeight = c.height;
		game.FixedAspectRatio = c.fixedAspect;
		game.logicalAspect = c.logicalAspect;
		game.Tate = c.tate;
		// A picture narrower than the window loses width: 4:3 in 16:9 gives (4/3) / (16/9) = 0.75,
		// and x is (1 - 0.75) / 2 = 0.125. A wider one loses height: 16:9 in 1280 x 1024 gives
		// 1.25 / (16/9) = 0.703125. Tate 1 and 3 first make 4:3 into 3:4, so the width is 0.75 /
		// (16/9) = 0.421875.
		game.SetViewports();
		EXPECT_FLOAT_EQ(final->viewport.x, c.x);
		EXPECT_FLOAT_EQ(final->viewport.y, c.y);
		EXPECT_FLOAT_EQ(final->viewport.width, c.w);
		EXPECT_FLOAT_EQ(final->viewport.height, c.h);
	}
}

TEST_F(BaseGamePasses, WithoutTheFinalPassOrARendererViewportsAreLeftAlone)
{
	game.backBufferWidth = 1920;
	game.backBufferHeight = 1080;
	game.FixedAspectRatio = 4.0f / 3;
	game.SetViewports();
	EXPECT_EQ(NRenderer::Instance, nullptr) << "no renderer made for it";
	// GetInstance makes the renderer, so the null check has to come before it. With only the
	// default pass present there is no final pass to fit, and the default pass must keep its
	// initial viewport.
	NRenderer::GetInstance()->CreateRenderPass(game.GetDefaultPassName());
	game.SetViewports();
	EXPECT_EQ(NRenderer::Instance->renderPasses[0]->viewport, NRenderViewport());
}

// A 320 x 180 window showing a 4:3 picture: 240 x 180 in the middle, bars of 40 on either side.
TEST_F(BaseGamePassesGL, TheWorldShowsInsideTheViewportAndTheBarsHaveTheBackgroundColour)
{
	StartWindow(320, 180, "FixedAspectRatio: 1.3333334\r\nBackgroundColor: 0.2, 0.4, 0.6, 1.0\r\n");
	ASSERT_EQ(game->logicalWidth, 240);
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(255, 0, 0, 255));
	const Picture window = DrawFrame();
	const NColor8 bars(NColor32f(0.2f, 0.4f, 0.6f, 1.0f));
	// Columns 39 and 40, and 279 and 280, straddle the two boundaries, so a shift of one pixel
	// fails. The top and bottom rows show that there are no bars above or below.
	for (int y : {0, 90, 179})
	{
		SCOPED_TRACE(y);
		EXPECT_EQ(window.At(0, y), bars);
		EXPECT_EQ(window.At(39, y), bars);
		EXPECT_EQ(window.At(40, y), NColor8(255, 0, 0, 255));
		EXPECT_EQ(window.At(279, y), NColor8(255, 0, 0, 255));
		EXPECT_EQ(window.At(280, y), bars);
		EXPECT_EQ(window.At(319, y), bars);
	}
}

// The final quad follows the window, not the logical screen: pixels of 2 x 2 fill it all.
TEST_F(BaseGamePassesGL, WithBigPixelsThePictureStillFillsTheWindow)
{
	StartWindow(160, 120, "PixelSize: 2\r\nBackgroundColor: 1.0, 0.0, 1.0, 1.0\r\n");
	ASSERT_EQ(game->logicalWidth, 80);
	ASSERT_EQ(game->finalTarget->width, 80);
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 0, 255));
	// The marker spans 0.2 of the 2 clip units each way, a tenth of 80 x 60. In the window, (15,
	// 11) is its last pixel and (16, 12) the first one diagonally beyond it.
	AddQuad(game->GetDefaultAlphaGroupName(), -1, 1, -0.8f, 0.8f, NColor8(0, 255, 0, 255));
	const Picture window = DrawFrame();
	EXPECT_EQ(window.At(0, 0), NColor8(0, 255, 0, 255));
	EXPECT_EQ(window.At(15, 11), NColor8(0, 255, 0, 255)) << "8 x 6 logical pixels, 16 x 12 in the window";
	EXPECT_EQ(window.At(16, 12), NColor8(0, 0, 0, 255));
	// Magenta is the background and neither quad uses it, so one such pixel would mean an
	// uncovered strip.
	for (const NColor8& pixel : window.pixels)
		ASSERT_NE(pixel, NColor8(255, 0, 255, 255)) << "no bars";
}

// The two flags name the window corner where the picture's top-left corner is expected to land.
struct TateCase
{
	int tate;
	bool right, bottom;
};

// GoogleTest finds this overload through the type's namespace and uses it to show the parameter in
// its messages.
void PrintTo(const TateCase& c, std::ostream* out)
{
	*out << "Tate " << c.tate;
}

class TateGL : public EngineFrameFixture, public testing::WithParamInterface<TateCase>
{
};

// A marker in the top-left corner of the picture, seen in a window turned with the screen.
TEST_P(TateGL, TurnsThePictureInTheWindow)
{
	const TateCase c = GetParam();
	StartWindow(200, 150, "Tate: " + std::to_string(c.tate) + "\r\n");
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 0, 255));
	AddQuad(game->GetDefaultAlphaGroupName(), -1, 1, -0.5f, 0.5f, NColor8(0, 255, 0, 255));
	const Picture window = DrawFrame();
	// Probes lie 4 pixels in from the window's edges, well inside the marker; mirroring them with
	// 199 - x and 149 - y gives the opposite corner.
	const int x = c.right ? 195 : 4;
	const int y = c.bottom ? 145 : 4;
	EXPECT_EQ(window.At(x, y), NColor8(0, 255, 0, 255)) << "the marker's corner";
	EXPECT_EQ(window.At(199 - x, 149 - y), NColor8(0, 0, 0, 255)) << "the opposite corner";
	EXPECT_EQ(window.At(100, 75), NColor8(0, 0, 0, 255));
}

// Rising Tate values carry the marker clockwise: top left, top right, bottom right, bottom left.
INSTANTIATE_TEST_SUITE_P(Turns, TateGL,
                         testing::Values(TateCase{0, false, false}, TateCase{1, true, false},
                                         TateCase{2, true, true}, TateCase{3, false, true}),
                         [](const testing::TestParamInfo<TateCase>& info)
                         { return "Tate" + std::to_string(info.param.tate); });
