#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameMenuWindowFixture.h"
#include "HalcPauseMenu.h"
#include "HalcyraTitleScreenMenu.h"
#include "NDefaultConfirmationMenu.h"
#include "NFont.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NSpatialComponent.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "RandomizerCriticalPathMenu.h"
#include "Randomization.h"
#include "SelectedController.h"

// The game's pause menu over a quick-started run of the campaign "KRV", from the cave mouth, room
// (1, 0) of "Overworld Map", whose room (0, 0) holds "FromIntro" at (60, 108). The run is
// randomized by the quick start's seed word. Worked with the pause key and a pad, read back from
// the window and the menu manager.

namespace
{
const char* const SEED = "%n%s Frost";
// Below the selected text's white and the labels' grey lie the panels and the darkened game.
const NColor8 SELECTED = NGameMenu::COLOR_Selectable_Selected;
const NColor8 STATIC = NGameMenu::COLOR_Static;

struct Row
{
	std::string name;
	float y;
};

class HalcPauseMenuGL : public GameMenuWindowFixture
{
protected:
	// Into the cave mouth, at tile (16, 14) unless a start point there says otherwise.
	void QuickStart(const std::string& seed)
	{
		std::string line = "QuickStart KRV.vdd \"Overworld Map\" 1 0 16 14";
		if (!seed.empty())
			line += " \"" + seed + "\"";
		halcyra->commandLine(line.c_str(), true);
		Settle();
		ASSERT_TRUE(menus->Empty());
		ASSERT_STREQ(halcyra->world.loadedMap.GetText(), "Overworld Map");
		player = halcyra->player;
		ASSERT_NE(player, nullptr);
	}

	HalcPauseMenu* Pause()
	{
		Tap(XK_Escape);
		Settle();
		return dynamic_cast<HalcPauseMenu*>(menus->TopMenu());
	}

	// The entries' names and rows; the information line, not selectable, apart.
	static std::vector<Row> Rows(const HalcPauseMenu& menu)
	{
		std::vector<Row> rows;
		for (const NMenuButton* button : menu.buttons)
			if (button->Selectable())
				rows.push_back({button->name.getString(), button->y});
		return rows;
	}

	static const NMenuButton* Label(const NGameMenu& menu, int index)
	{
		int labels = 0;
		for (const NMenuButton* button : menu.buttons)
			if (!button->Selectable() && labels++ == index)
				return button;
		return nullptr;
	}

	// The window with the top menu's texts queued again, as each frame queues them: the last frame
	// drawn took the font's queue.
	Picture Shown()
	{
		halcyra->GetDefaultMenuFont()->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
		menus->DrawMenu();
		return DrawFrame();
	}

	// The window's pixels inside the box of menu units that are the grey of the text's colour, or
	// nearly.
	int TextPixels(const Picture& picture, float left, float top, float right, float bottom, NColor8 text) const
	{
		const auto pixel = [&](float x, float y) {
			return NVec2(x / halcyra->canvasUnitsPerPixelX - halcyra->canvasOffsetX,
			             y / halcyra->canvasUnitsPerPixelY - halcyra->canvasOffsetY);
		};
		const NVec2 from = pixel(left, top);
		const NVec2 to = pixel(right, bottom);
		int count = 0;
		for (int y = std::max(0, (int)from.y); y <= (int)to.y && y < picture.height; ++y)
			for (int x = std::max(0, (int)from.x); x <= (int)to.x && x < picture.width; ++x)
			{
				const NColor8 c = picture.At(x, y);
				const int low = std::min({c.r, c.g, c.b});
				const int high = std::max({c.r, c.g, c.b});
				count += low >= text.r - 24 && high - low <= 16 ? 1 : 0;
			}
		return count;
	}

	// The player's position in its room.
	NVec2 At() const
	{
		const NVec3 p = player->spatialComp->currentState.position;
		return NVec2(p.x, p.y);
	}

	Player* player = nullptr;
};

std::string Describe(const std::vector<Row>& rows)
{
	std::string text;
	for (const Row& row : rows)
		text += row.name + "@" + std::to_string((int)row.y) + " ";
	return text;
}
} // namespace

TEST_F(HalcPauseMenuGL, TheRowsFollowDemoModeAndTheRandomizerAndTheLineShowsOnlyInARandomizedRun)
{
	const struct
	{
		bool demo;
		const char* seed;
		const char* rows;
	} cases[] = {
	    {false, "", "Resume@328 Options@384 Title@440 "},
	    {true, "", "Resume@328 Title@384 "},
	    {false, SEED, "Resume@272 Options@328 DebugReset@384 DebugCritPath@440 Title@496 "},
	    {true, SEED, "Resume@272 DebugReset@328 DebugCritPath@384 Title@440 "},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::string("demo ") + (c.demo ? "on" : "off") + ", seed \"" + c.seed + "\"");
		// The preference as the menu reads it when it is built.
		halcyra->DemoMode = c.demo;
		QuickStart(c.seed);
		HalcPauseMenu* menu = Pause();
		ASSERT_NE(menu, nullptr);
		EXPECT_EQ(Describe(Rows(*menu)), c.rows);
		const bool randomized = *c.seed != '\0';
		EXPECT_EQ(HalcPauseMenu::HasRandomizerElements(), randomized);
		ASSERT_EQ(Label(*menu, 0) != nullptr, randomized);
		EXPECT_TRUE(menu->AllowDemoReset());

		// Down walks the white of the selection over each row in turn, past the line.
		for (const Row& row : Rows(*menu))
		{
			const float y = row.y;
			const Picture picture = Shown();
			EXPECT_GT(TextPixels(picture, 312.0f, y - 20.0f, 712.0f, y + 20.0f, SELECTED), 8) << y;
			EXPECT_EQ(TextPixels(picture, 312.0f, 0.0f, 712.0f, y - 36.0f, SELECTED), 0) << "none above " << y;
			EXPECT_EQ(TextPixels(picture, 312.0f, y + 36.0f, 712.0f, 768.0f, SELECTED), 0) << "none below " << y;
			Tap(XK_Down);
		}
		const int corner = TextPixels(Shown(), 32.0f, 32.0f, 400.0f, 100.0f, STATIC);
		EXPECT_EQ(corner > 8, randomized) << corner << " text pixels in the corner";
		Tap(XK_Escape);
		Settle();
		EXPECT_TRUE(menus->Empty()) << "cancel resumes";
	}
}

TEST_F(HalcPauseMenuGL, TheLineHoldsTheSeedAsTypedItsHashTheVersionTheCollectionsTitleAndTheRoom)
{
	QuickStart(SEED);
	const RandomizerComponent* randomizer = player->GetComponent<RandomizerComponent>();
	ASSERT_NE(randomizer, nullptr);
	ASSERT_TRUE(randomizer->Enabled);
	EXPECT_EQ(randomizer->SeedHash, RandomizerComponent::SeedHashOf("%N%SFROST")) << "normalised";
	char hash[9];
	std::snprintf(hash, sizeof(hash), "%08x", randomizer->SeedHash);
	HalcPauseMenu* menu = Pause();
	ASSERT_NE(menu, nullptr);
	const NMenuButton* line = Label(*menu, 0);
	ASSERT_NE(line, nullptr);
	EXPECT_EQ(std::string(line->text.GetText()),
	          std::string("New Seed: \"%n%s Frost\" (") + hash + ")\nAlgorithm: 15\nMap: Verdant Reach {X=1,Y=0}");
	EXPECT_EQ(line->x, 32.0f);
	EXPECT_EQ(line->y, 32.0f);
}

TEST_F(HalcPauseMenuGL, TitleKeepsWherePausedAndOpensTheMainMenuContinuingTheStackOrInDemoModeThePressStart)
{
	for (bool demo : {false, true})
	{
		SCOPED_TRACE(demo ? "demo mode" : "play");
		halcyra->DemoMode = demo;
		QuickStart("");
		// A few steps right, so the place paused at is no start point's.
		input.PressKey(XK_Right);
		for (int frame = 0; frame < 6; ++frame)
			Frame();
		input.ReleaseKey(XK_Right);
		Frame();
		ASSERT_NE(Pause(), nullptr);
		const NVec2 paused = At();
		Tap(XK_Up);
		Tap(XK_Return);
		Settle();
		ASSERT_NE(dynamic_cast<NDefaultConfirmationMenu*>(menus->TopMenu()), nullptr) << "Title asks";
		Tap(XK_Left);
		Tap(XK_Return);
		HalcyraTitleScreenMenu* title = nullptr;
		for (int frame = 0; frame < 64 && !title; ++frame)
		{
			Frame();
			title = dynamic_cast<HalcyraTitleScreenMenu*>(menus->TopMenu());
		}
		ASSERT_NE(title, nullptr);
		EXPECT_EQ(title->continuityBackground, !demo) << "no backdrop fade outside demo mode";
		EXPECT_EQ(title->continuityScroll, !demo);
		Settle();
		EXPECT_EQ(menus->menuStack.count, 1u) << "the pause menu and the question closed";
		EXPECT_EQ(menus->TopMenu(), title);
		EXPECT_EQ(title->PressStartMode, demo) << "the press-start screen in demo mode, else the main menu";
		if (!demo)
		{
			ASSERT_GT(title->buttons.count, 0u);
			EXPECT_EQ(title->buttons[0]->name, NHashedString("Continue")) << "the save just kept goes on";
		}
		EXPECT_STREQ(player->GetCheckpointMap(true).getString(), "Overworld Map");
		EXPECT_EQ(player->GetCheckpointRoom(true).x, 1);
		EXPECT_EQ(player->GetCheckpointPosition(true).x, paused.x) << "the autosave's quick-save slot";
		EXPECT_EQ(player->GetCheckpointPosition(true).y, paused.y);
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

TEST_F(HalcPauseMenuGL, DebugResetRebuildsRoomZeroOfTheLoadedOverworldAndCheckpointsAtFromIntro)
{
	QuickStart(SEED);
	ASSERT_EQ(halcyra->world.currentRoomX, 1);
	// A room no map file holds: a reload of the map would drop it.
	halcyra->world.rooms[-77][0];
	ASSERT_NE(Pause(), nullptr);
	const NVec3 moving(0.5f, 0.25f, 0.0f);
	player->spatialComp->currentState.velocity = moving;
	Tap(XK_Down);
	Tap(XK_Down);
	Tap(XK_Return);
	EXPECT_EQ(halcyra->world.currentRoomX, 0);
	EXPECT_EQ(halcyra->world.currentRoomY, 0);
	EXPECT_TRUE(halcyra->world.HasRoom(-77, 0)) << "the map was not loaded again";
	EXPECT_NE(RoomInstance(0x91000001), nullptr) << "FromIntro built";
	EXPECT_EQ(RoomInstance(0x91000002), nullptr) << "the cave mouth's arrival gone with its room";
	EXPECT_EQ(At().x, 60.0f);
	EXPECT_EQ(At().y, 108.0f);
	EXPECT_EQ(player->spatialComp->currentState.velocity.x, moving.x) << "the velocity left";
	EXPECT_EQ(player->spatialComp->currentState.velocity.y, moving.y);
	EXPECT_EQ(player->GetCheckpointRoom(true).x, 0) << "the autosave written there";
	EXPECT_EQ(player->GetCheckpointPosition(true).x, 60.0f);
	EXPECT_EQ(player->GetCheckpointPosition(true).y, 108.0f);
	Settle();
	EXPECT_TRUE(menus->Empty()) << "DebugReset closes the menu";
}

TEST_F(HalcPauseMenuGL, TheCriticalPathPageShowsTheSamePathEachTimeAndCancelUncoversThePause)
{
	QuickStart(SEED);
	// The page shows the roll's path as it stands when the page is made.
	const std::string path = "Assigned Gloves to 00000001 \"Chest\", Verdant Reach\nAssigned Boots to 00000002";
	Randomization::CriticalPathString = path.c_str();
	SelectedController pad("Pause Pad");
	const auto tap = [&](int button) {
		pad.Press(button, true);
		Frame();
		pad.Press(button, false);
		Frame();
	};
	tap(SDL_CONTROLLER_BUTTON_START);
	Settle();
	HalcPauseMenu* pause = dynamic_cast<HalcPauseMenu*>(menus->TopMenu());
	ASSERT_NE(pause, nullptr) << "Start pauses";
	const std::string line = Label(*pause, 0)->text.GetText();
	for (int time = 0; time < 2; ++time)
	{
		SCOPED_TRACE(time);
		Tap(XK_Up);
		Tap(XK_Up);
		if (time == 0)
			Tap(XK_Return);
		else
			tap(SDL_CONTROLLER_BUTTON_A);
		Settle();
		RandomizerCriticalPathMenu* page = dynamic_cast<RandomizerCriticalPathMenu*>(menus->TopMenu());
		ASSERT_NE(page, nullptr);
		ASSERT_EQ(page->buttons.count, 2u);
		EXPECT_EQ(page->buttons[0]->text.GetText(), path);
		EXPECT_EQ(page->buttons[1]->text.GetText(), line) << "the pause menu's line";
		Randomization::CriticalPathString = "changed";
		EXPECT_EQ(page->buttons[0]->text.GetText(), path) << "a snapshot";
		Randomization::CriticalPathString = path.c_str();
		tap(SDL_CONTROLLER_BUTTON_B);
		Settle();
		EXPECT_EQ(menus->TopMenu(), pause) << "cancel uncovers the pause menu";
		pause->Select(0);
	}
}
