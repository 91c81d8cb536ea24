#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HalcyraGameFixture.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderTarget.h"
#include "NRenderer.h"
#include "NResSensTarget.h"

// The renderer's pass list after the game's start-up, row by row: each pass's place, its target
// (or the default target a setter pass makes current), its clears, whether it is on, and its groups
// in drawing order.

namespace
{
struct Row
{
	std::string pass;
	// The pass's first target, or the target a setter makes the default; null for none (the back
	// buffer for a setter).
	NRenderTarget* target;
	bool setter;
	bool clearsColour;
	bool clearsDepth;
	bool enabled;
	std::vector<std::string> groups;
};

std::vector<std::string> GroupNames(const NRenderPass& pass)
{
	std::vector<std::string> names;
	for (NRenderGroup* group : pass.groups)
		names.push_back(group->name.getString());
	return names;
}

// The frame passes after their clear pass, with their groups; their (3D) twins follow them.
const std::vector<std::pair<std::string, std::vector<std::string>>> FRAME_PASSES = {
    {"HUD Backdrop Pass", {"HUD Backdrop Group"}},
    {"World Background Pass", {"World Background Group"}},
    {"World Sprites Pass", {"World Sprites Group"}},
    {"Debug Background Pass", {"Debug Background Group"}},
    {"World Foreground Pass", {"World Foreground Group"}},
    {"Minimap Pass (Back)", {"Minimap Group (Back)"}},
    {"Minimap Pass (Content)", {"Minimap Group (Content)"}},
    {"Minimap Pass (Indicator)", {"Minimap Group (Indicator)"}},
    {"Wipe Pass", {"Wipe Group"}},
    {"Static Pass", {"Static Group"}},
    {"HUD Pass", {"Font Group", "Glyph Group"}},
    {"Full Map Pass (Content)", {"Full Map Group (Content)"}},
    {"Full Map Pass (Indicator)", {"Full Map Group (Indicator)"}},
    {"Tuner Back Pass", {"Tuner Back Group"}},
    {"Tuner Ball Pass", {"Tuner Ball Group"}},
};

void AddFrameRows(std::vector<Row>& rows, NRenderTarget* frame, bool stereo)
{
	const std::string suffix = stereo ? " (3D)" : "";
	// The second eye is drawn only with Anaglyph3D, off by default.
	rows.push_back({"Clear Pass" + suffix, frame, false, true, true, !stereo, {}});
	for (const auto& [pass, groups] : FRAME_PASSES)
		rows.push_back({pass + suffix, frame, false, false, true, !stereo, groups});
}

using PassTableGL = HalcyraGameFixture;
} // namespace

TEST_F(PassTableGL, ThePassTableAfterStartUp)
{
	StartGame();
	ASSERT_TRUE(NRenderer::Instance && NRenderer::Instance->initialised);
	HalcyraGame& g = *halcyra;
	std::vector<Row> rows;
	rows.push_back({"__ZELM_PreHUD_RT_Setter", g.preHUDTarget, true, false, true, true, {}});
	AddFrameRows(rows, g.cleanFrame, false);
	AddFrameRows(rows, g.cln3DFrame, true);
	const std::vector<Row> signal = {
	    {"Anaglyph Pass", g.cleanFrame, false, false, true, false, {"Anaglyph Group"}},
	    {"NTSC Pass", g.ntscFrame, false, false, true, true, {"NTSC Group"}},
	    {"Composite Pass", g.compositeFrame1, false, false, true, true, {"Composite Group"}},
	    // The scene starts black each frame: nothing but the television draws beside its glass.
	    {"__ZELM_Default_Pass",
	     nullptr,
	     false,
	     true,
	     true,
	     true,
	     {"Screen Group", "ZUP Mesh Group", "__ZELM_Default_Group", "__ZELM_Default_Backdrop_Group",
	      "__ZELM_Default_Alpha_Group", "No CRT Group"}},
	    {"Downsample Pass", g.downsampledBuffer, false, false, true, true, {"Downsample Group"}},
	    {"Upsample Pass", g.upsampledBuffer, false, false, true, true, {"Upsample Group"}},
	    {"EDITOR Pass", nullptr, false, false, true, false, {"EDITOR Objects"}},
	    {"__ZELM_Final_RT_Setter", g.finalTarget, true, false, true, true, {}},
	    {"__ZELM_PreHUD_Pass", nullptr, false, false, true, true, {"__ZELM_PreHUD_Group"}},
	    // The engine's passes over the final target keep the depth flag, but a pass on the targets of
	    // the one before it clears nothing: they draw over the picture.
	    {"__ZELM_HUD_Pass",
	     nullptr,
	     false,
	     false,
	     true,
	     true,
	     {"__ZELM_HUD_Backdrop_Group", "__ZELM_HUD_Group", "__ZELM_HUD_Glyph_Group"}},
	    {"__ZELM_Menu_Pass",
	     nullptr,
	     false,
	     false,
	     true,
	     true,
	     {"__ZELM_Menu_Backdrop_Group", "__ZELM_Menu_Underlay_Group", "__ZELM_Default_Title_Screen_Group",
	      "__ZELM_Menu_Group", "__ZELM_Menu_Glyph_Group"}},
	    {"__ZELM_Console_Pass",
	     nullptr,
	     false,
	     false,
	     true,
	     true,
	     {"__ZELM_Console_Backdrop_Group", "__ZELM_Console_Group", "__ZELM_Console_Glyph_Group"}},
	    {"__ZELM_Actual_RT_Setter", nullptr, true, false, true, true, {}},
	    {"__ZELM_Final_Pass", nullptr, false, true, true, true, {"__ZELM_Final_Group"}},
	};
	rows.insert(rows.end(), signal.begin(), signal.end());

	const NUtilVector<NRenderPass*>& passes = NRenderer::Instance->renderPasses;
	ASSERT_EQ(passes.count, rows.size());
	for (unsigned int i = 0; i < passes.count; ++i)
	{
		const NRenderPass& pass = *passes[i];
		const Row& row = rows[i];
		SCOPED_TRACE(std::to_string(i + 1) + " " + row.pass);
		EXPECT_EQ(pass.name.getString(), row.pass);
		EXPECT_EQ(pass.setsDefaultTarget, row.setter);
		if (row.setter)
		{
			EXPECT_EQ(pass.newDefaultTarget, row.target);
		}
		else if (row.target)
		{
			ASSERT_EQ(pass.targets.count, 1u);
			// The composite pass swaps its frame every frame; the start-up's frames have run.
			if (row.target == g.compositeFrame1)
			{
				EXPECT_TRUE(pass.targets[0] == g.compositeFrame1 || pass.targets[0] == g.compositeFrame2);
			}
			else
			{
				EXPECT_EQ(pass.targets[0], row.target) << pass.targets[0]->name.getString();
			}
		}
		else
		{
			EXPECT_EQ(pass.targets.count, 0u) << "the current default target";
		}
		if (!row.setter)
		{
			EXPECT_EQ(pass.clearColorFlag, row.clearsColour);
			EXPECT_EQ(pass.clearDepthFlag, row.clearsDepth);
		}
		EXPECT_EQ(pass.enabled, row.enabled);
		EXPECT_EQ(GroupNames(pass), row.groups);
		const NRenderViewport& v = pass.viewport;
		if (!row.pass.starts_with("__"))
		{
			EXPECT_TRUE(v.x == 0.0f && v.y == 0.0f && v.width == 1.0f && v.height == 1.0f) << "the whole target";
		}
	}
	EXPECT_EQ(passes[1]->callback, &HalcyraGame::BeganRegularFrame);
	EXPECT_EQ(passes[17]->callback, &HalcyraGame::BeganAnaglyphFrame);
}
