#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CampaignLoadingMenu.h"
#include "CampaignPagesGL.h"
#include "FrameQuad.h"
#include "NMenuMgr.h"
#include "NSpatialComponent.h"
#include "Player.h"
#include "TestFiles.h"
#include "WipeMaterial.h"

// The loading page over the title screen: the wipe over the frame while it shows, and the campaign
// start when its fade-in ends, a new game or the quick-save's continuation.

namespace
{
// Standing on Field's floor (top at y 216): the player's feet 8 below its position.
constexpr float STANDING_Y = 208.0f;

class CampaignLoadingMenuGL : public CampaignPagesGL
{
protected:
	void SetUp() override
	{
		CampaignPagesGL::SetUp();
		ListCampaigns(2);
	}
	CampaignLoadingMenu* Open(bool continuing)
	{
		CampaignLoadingMenu* page = new CampaignLoadingMenu();
		page->PrepCampaign("Meadow.vdd", continuing, !continuing);
		menus->OpenMenu(page, MenuNavigation_Forward);
		return page;
	}
	// Frames until the campaign has started, the page still up; false when it never did.
	bool RunUntilStarted()
	{
		for (int frame = 0; frame < 64; ++frame)
		{
			if (halcyra->world.campaignId == NHashedString("Meadow.vdd"))
				return true;
			Frame();
		}
		return false;
	}
	FrameQuad* Wipe() const { return halcyra->featureQuads[HalcyraGame::WIPE_QUAD]; }
	NVec3 Position() const { return halcyra->player->spatialComp->currentState.position; }
	NVec3 Velocity() const { return halcyra->player->spatialComp->currentState.velocity; }
	// The darkest and brightest channel over points of the entry room's open sky in the game frame.
	std::pair<int, int> Sky()
	{
		Frame();
		const Picture picture = TargetPicture(halcyra->cleanFrame);
		int darkest = 255;
		int brightest = 0;
		for (int y : {40, 120})
			for (int x : {128, 200})
			{
				const NColor8 c = picture.At(x, y);
				darkest = std::min({darkest, (int)c.r, (int)c.g, (int)c.b});
				brightest = std::max({brightest, (int)c.r, (int)c.g, (int)c.b});
			}
		return {darkest, brightest};
	}
};
} // namespace

TEST_F(CampaignLoadingMenuGL, WhileLoadingTheWipeCoversTheFrameAndNoInGameTextIsDrawnUntilTheMenusClose)
{
	// Meadow's entry room in play, as the title's New Game starts it: its back colour 203040.
	halcyra->OnNewGameStart();
	Open(false);
	AwaitClosed();
	ASSERT_TRUE(menus->Empty());
	const int shownBefore = Sky().second;
	EXPECT_EQ(shownBefore, 0x40);
	if (WipeMaterial* material = dynamic_cast<WipeMaterial*>(Wipe()->material))
		material->offset.y = 1.0f;
	halcyra->world.campaignId = NHashedString();
	CampaignLoadingMenu* page = Open(false);
	EXPECT_TRUE(Wipe()->visible) << "from construction on";
	EXPECT_EQ(dynamic_cast<WipeMaterial*>(Wipe()->material)->offset.y, 0.0f) << "covering the whole frame";
	EXPECT_FALSE(halcyra->defaultInGameFont->visible);
	Frame();
	ASSERT_EQ(menus->TopMenu(), page);
	EXPECT_TRUE(Shows("Loading..."));
	const std::pair<int, int> covered = Sky();
	EXPECT_LT(covered.second, 16) << "black over the frame; before, " << shownBefore;
	ASSERT_TRUE(RunUntilStarted());
	EXPECT_TRUE(Wipe()->visible) << "until the page goes";
	AwaitClosed();
	EXPECT_TRUE(menus->Empty()) << "the closer closed every menu";
	EXPECT_FALSE(Wipe()->visible);
	EXPECT_TRUE(halcyra->defaultInGameFont->visible);
	EXPECT_FALSE(halcyra->GamePaused()) << "the game runs";
}

TEST_F(CampaignLoadingMenuGL, ContinuingPutsThePlayerAtTheQuickSaveAtRestGroundedWithAFreshCheckpoint)
{
	const struct
	{
		const char* what;
		const char* map;
		int roomX;
		float x;
		bool logged;
	} cases[] = {
	    {"the quick-save's room", "Field", 1, 200.0f, false},
	    {"a map the campaign lacks: its entry at the respawn point", "Elsewhere", 0, 64.0f, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		WriteQuickSave("Meadow.vdd", c.map, POINT{1, 0}, NVec2(200.0f, STANDING_Y - 6.0f));
		halcyra->player->spatialComp->currentState.velocity = NVec3(30.0f, -40.0f, 0.0f);
		// Its fade-in's end as the manager sends it, so that the player is seen before any step.
		CampaignLoadingMenu* page = new CampaignLoadingMenu();
		page->PrepCampaign("Meadow.vdd", true, false);
		page->Handle(EMenuMessage{EMenuMessage::FadeInDone}, nullptr);
		delete page;
		EXPECT_EQ(halcyra->world.mapName, NHashedString("Field"));
		EXPECT_EQ(halcyra->world.currentRoomX, c.roomX);
		EXPECT_EQ(Position().x, c.x);
		EXPECT_NEAR(Position().y, STANDING_Y, 0.05f) << "grounded";
		// Grounding presses the player down at its falling speed; nothing of the run it had is left.
		EXPECT_EQ(Velocity().x, 0.0f) << "at rest";
		EXPECT_TRUE(halcyra->player->spawned);
		EXPECT_EQ(LogHas("The quick-save names the map \"Elsewhere\", which this campaign does not have; the game "
		                 "continues at the campaign's entry",
		                 "Quintarra"),
		          c.logged);
		AwaitClosed();
		ASSERT_TRUE(menus->Empty());
		const NVec3 placed = Position();
		for (int frame = 0; frame < 8; ++frame)
			Frame();
		EXPECT_EQ(Position().x, placed.x) << "at rest";
		EXPECT_EQ(Position().y, placed.y) << "standing, not falling";
		// The autosave read back onto the player holds the checkpoint taken there.
		halcyra->ResetGame(false);
		EXPECT_EQ(halcyra->player->GetCheckpointMap(true), NHashedString("Field"));
		EXPECT_EQ(halcyra->player->GetCheckpointRoom(true).x, c.roomX);
		EXPECT_EQ(halcyra->player->GetCheckpointPosition(true).x, c.x);
		EXPECT_EQ(halcyra->player->GetCheckpointPosition(true).y, placed.y);
		halcyra->OnTitleScreenOpened(nullptr);
		halcyra->world.campaignId = NHashedString();
	}
}

TEST_F(CampaignLoadingMenuGL, TheCampaignStartsOnceWhateverFadeInEndsThePageHears)
{
	CampaignLoadingMenu* page = Open(false);
	ASSERT_TRUE(RunUntilStarted());
	ASSERT_EQ(menus->TopMenu(), page);
	const float entryX = Position().x;
	halcyra->player->spatialComp->currentState.position.x = entryX + 50.0f;
	halcyra->world.campaignId = NHashedString("Moved.vdd");
	// As when the page is revealed or another opens above it in one pass.
	page->Handle(EMenuMessage{EMenuMessage::FadeInDone}, nullptr);
	page->Handle(EMenuMessage{EMenuMessage::FadeInDone}, nullptr);
	EXPECT_EQ(Position().x, entryX + 50.0f) << "not placed at the entry again";
	EXPECT_EQ(halcyra->world.campaignId, NHashedString("Moved.vdd"));
	AwaitClosed();
	EXPECT_TRUE(menus->Empty());
}

TEST_F(CampaignLoadingMenuGL, WithoutAPlayerThePageStartsNothingAndTheMenusClose)
{
	Player* player = halcyra->player;
	halcyra->player = nullptr;
	Open(false);
	AwaitClosed();
	halcyra->player = player;
	EXPECT_TRUE(menus->Empty());
	EXPECT_EQ(halcyra->world.campaignId, NHashedString());
	EXPECT_FALSE(Wipe()->visible) << "the page's deletion uncovered the frame";
	EXPECT_TRUE(LogHas("The loading page has no player to start \"Meadow.vdd\" with; the menus close", "Quintarra"));
}
