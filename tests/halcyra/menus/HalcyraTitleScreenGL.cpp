/*
 * Plays the title screen from start-up to the beginning of a game and checks what the player sees
 * and what is left on disk. A fixture starts the game, runs the splash out and then steps frames.
 * Menus open and close through requests the menu manager works off in frames, so the tests settle
 * before they look at the top menu. The saved game and the list of campaigns decide which entries
 * appear and where New Game leads, so tests write a save, add a campaign or remove the content
 * pack beforehand.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "CampaignLoadingMenu.h"
#include "CampaignMenu.h"
#include "FrameQuad.h"
#include "HalcyraGameFixture.h"
#include "HalcyraTitleScreenMenu.h"
#include "MenuFontQueue.h"
#include "MinimapComponent.h"
#include "MinimapWarningMenu.h"
#include "NAudioMgr.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultSplashCinematic.h"
#include "NEntityFactory.h"
#include "NGUIDComponent.h"
#include "NLocMgr.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuTextEntry.h"
#include "NRenderableComponent.h"
#include "NSerialResource.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"
#include "NWindowSub.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "RandomizerMenu.h"
#include "SelectedController.h"
#include "TestFiles.h"
#include "XInputWindow.h"

// The game's title screen from a fresh per-user folder, as the intro splash's end opens it: the
// prompt, the main menu, the hidden sequence and the ways into a game, worked with keys, clicks and
// a pad in the game's window, in frames of a sixteenth of a second.

namespace
{
const char* const CAMPAIGN_COPY = "Copy.vdd";

class HalcyraTitleGL : public HalcyraGameFixture
{
protected:
	// The autosave has to go before the game starts, or the title would offer to continue an
	// earlier test's run. The game itself is started in each test, since the preferences differ.
	void SetUp() override { std::remove(Saved().c_str()); }
	void TearDown() override
	{
		// Runs after a failed test too; a copy left behind would give the next test two campaigns
		// where it counts on one.
		std::remove((QuintarraFolder() + "Mods/" + CAMPAIGN_COPY).c_str());
		HalcyraGameFixture::TearDown();
	}

	// The game started, its splash run to its end: the title it opens is on top.
	HalcyraTitleScreenMenu* Start(const std::string& preferences = "")
	{
		StartGame("DoLogging: true\r\n" + preferences);
		UseSteadyFrames();
		halcyra->UnlockCursor();
		// EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
		// to return one.
		EXPECT_TRUE(keys.Open(halcyra->window->window));
		menus = NMenuMgr::GetInstance();
		for (int frame = 0; frame < 200 && SplashRunning(); ++frame)
			Frame();
		EXPECT_FALSE(SplashRunning());
		Settle();
		return Title();
	}
	bool SplashRunning() const
	{
		return NSubroutineMgr::GetInstance()->IsSubroutineRunning(NDefaultSplashCinematic::Name());
	}
	HalcyraTitleScreenMenu* Title() const { return dynamic_cast<HalcyraTitleScreenMenu*>(menus->TopMenu()); }
	void Frame()
	{
		halcyra->isRunning();
		halcyra->RunFrame();
	}
	void Settle()
	{
		// One frame runs in any case, so that input just sent is read before AtRest is asked.
		Frame();
		for (int frame = 0; frame < 64 && !menus->AtRest(); ++frame)
			Frame();
	}
	void Tap(KeySym key)
	{
		keys.PressKey(key);
		Frame();
		keys.ReleaseKey(key);
		Frame();
		Settle();
	}
	// Unlike Tap this does not settle, so a sequence of presses follows frame on frame; a caller
	// settles itself when the press opens or closes a menu.
	void TapPad(SelectedController& pad, int button)
	{
		pad.Press(button, true);
		Frame();
		pad.Press(button, false);
		Frame();
	}
	void Click(const NMenuButton* button)
	{
		// The middle of the button's box, taken from menu units to window pixels by dividing by
		// the units per pixel and then taking off the canvas offset.
		keys.MoveTo((int)((button->left + 0.5f * button->width) / halcyra->canvasUnitsPerPixelX - halcyra->canvasOffsetX),
		            (int)((button->top + 0.5f * button->height) / halcyra->canvasUnitsPerPixelY - halcyra->canvasOffsetY));
		// The pointer gets a frame of its own, so the button is under it before the press arrives.
		Frame();
		keys.PressButton(1);
		Frame();
		keys.ReleaseButton(1);
		Frame();
		Settle();
	}
	// Frames until the campaign's loading page has started it and every menu has closed.
	void AwaitPlay()
	{
		for (int frame = 0; frame < 96 && !menus->Empty(); ++frame)
			Frame();
		Settle();
	}
	std::string Saved() const { return QuintarraFolder() + "Saves/autosave.nsd"; }
	// The quick-save slot in the autosave as the game writes it, the minimap's version and the
	// randomizer's algorithm as the save holds them.
	void WriteSave(int minimapVersion, int algorithm)
	{
		Player* player = halcyra->player;
		player->SetCheckpointCampaign(NHashedString(Listed(0).c_str()), true);
		player->SetCheckpointMap(NHashedString("Overworld Map"), true);
		RandomizerComponent* randomizer = player->GetComponent<RandomizerComponent>();
		randomizer->Toggle(true, "BCDF GHJK");
		// Set after Toggle, so the version asked for is the one that gets saved, whatever Toggle
		// put there.
		randomizer->AlgorithmVersion = algorithm;
		NEntityFactory::SaveEntity(player);
		NDefFileNode& node =
		    NSerialResource::GetInstance()->GetSerialData(player->GetComponent<NGUIDComponent>()->GetGUID());
		// SaveEntity fills the player's node in memory and SaveToDisk writes it out, so the
		// minimap's version is added between the two; the value comes first in insert, then the
		// key.
		for (NDefFileNode& child : node.Children)
		{
			if (child.Name == NHashedString("Minimap"))
				child.Pairs.insert(NString(std::to_string(minimapVersion).c_str()), NHashedString("Version"));
		}
		NString path;
		// A failed ASSERT returns from this helper alone; the calling test carries on.
		ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
		ASSERT_TRUE(NSerialResource::GetInstance()->SaveToDisk(path.GetText()));
	}
	static std::string Listed(unsigned int index)
	{
		NUtilVector<NString> campaigns;
		NStreamMgr::GetInstance()->ListFiles(campaigns, "*.vdd", false);
		// An index past the end gives an empty name. The returned string copies the text before
		// the list it came from is destroyed.
		return index < campaigns.count ? campaigns[index].GetText() : "";
	}
	// The buttons' names (in lower case: names match whatever their case) and rows, in order.
	static std::string Rows(const NGameMenu& menu)
	{
		std::string rows;
		for (const NMenuButton* button : menu.buttons)
		{
			std::string name = button->name.getString();
			// tolower takes the values of unsigned char; a plain char could be negative for a byte
			// above 127.
			std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
			rows += name + "@" + std::to_string((int)button->y) + " ";
		}
		return rows;
	}

	void NewGameFromTheSplash(bool random, const char* typed);
	// The logo's width in the window: from the first to the last column of its blue letters in the
	// upper seven tenths, above every entry and the prompt, over the title's brownish static.
	int LogoWidth()
	{
		const Picture picture = DrawFrame();
		// Start values that leave a mark: with no blue pixel the result is -1 - width + 1, a
		// negative width, which the caller's minimum catches.
		int first = picture.width;
		int last = -1;
		for (int x = 0; x < picture.width; ++x)
			for (int y = 0; y < picture.height * 7 / 10; ++y)
			{
				const NColor8 c = picture.At(x, y);
				// Blue alone would also match white, so it must lead red by more than 60: (200,
				// 200, 200) is passed over, (100, 150, 220) counts.
				if (c.b > 150 && c.b > c.r + 60)
				{
					first = std::min(first, x);
					last = std::max(last, x);
				}
			}
		return last - first + 1;
	}
	// The title again at its main menu, every other menu closed.
	HalcyraTitleScreenMenu* BackToTheTitle()
	{
		// The menus are closed first and the title is then opened again, so that its entries are
		// built from the save now on disk. The settle between lets the old menus go before the new
		// one is asked for.
		menus->CloseAll(MenuNavigation_Forward);
		Settle();
		menus->OpenMenu(halcyra->GetTitleScreenMenu(true), MenuNavigation_Forward);
		Settle();
		return Title();
	}

	XInputWindow keys;
	NMenuMgr* menus = nullptr;
};
} // namespace

// The splash's end, the prompt, the main menu, New Game and the choice of items: random with the
// seed typed, else original.
void HalcyraTitleGL::NewGameFromTheSplash(bool random, const char* typed)
{
	{
		HalcyraTitleScreenMenu* title = Start();
		ASSERT_NE(title, nullptr) << "the game's title";
		ASSERT_TRUE(title->PressStartMode);
		ASSERT_NE(title->PressStartButton, nullptr);
		const std::string prompt = title->PressStartButton->text.GetText();
		EXPECT_EQ(prompt.rfind("Press ", 0), 0u);
		EXPECT_GT(prompt.size(), 6u) << "the input's name filled in";
		EXPECT_NE(RedrawnMenuText(*halcyra, prompt), nullptr);
		EXPECT_EQ(title->PressStartButton->pinLocation, Pin_BottomCenter);
		EXPECT_EQ(title->PressStartButton->top + title->PressStartButton->height, 656.0f);
		EXPECT_FALSE(halcyra->player->spawned);

		Tap(XK_Return);
		ASSERT_FALSE(title->PressStartMode) << "the main menu";
		// Rows lie 28 apart; with a save, Continue makes four of them and the block starts half a
		// row higher, at 556 instead of 570.
		EXPECT_EQ(Rows(*title), "newgame@570 options@598 exit@626 ") << "no quick-save in a fresh folder";
		EXPECT_EQ(title->buttons[0]->left, 96.0f);
		ASSERT_EQ(title->underlays.count, 1u);
		Tap(XK_Return);
		RandomizerMenu* choice = dynamic_cast<RandomizerMenu*>(menus->TopMenu());
		ASSERT_NE(choice, nullptr) << "New Game without a save asks nothing";
		EXPECT_EQ(choice->selectedIndex, 0) << "on Original";
		if (random)
		{
			Tap(XK_Down);
			Tap(XK_Down);
			Tap(XK_Right);
			Tap(XK_Return);
			ASSERT_TRUE(choice->SeedEntry->editing);
			// Nine presses have to empty the entry of the seed it held, since the randomizer's
			// seed is later compared whole with the typed one.
			for (size_t i = 0; i < 9; ++i)
				Tap(XK_BackSpace);
			for (const char* letter = typed; *letter; ++letter)
			{
				// For printable ASCII the X11 keysym has the same value as the character, so the
				// cast is enough.
				keys.Type((KeySym)*letter);
				Frame();
			}
			// One more frame lets the last letter reach the entry before Enter ends the editing.
			Frame();
			Tap(XK_Return);
			ASSERT_FALSE(choice->SeedEntry->editing);
			Click(choice->buttons[1]);
		}
		else
			Tap(XK_Return);
		AwaitPlay();
		EXPECT_TRUE(menus->Empty()) << "every menu closed";
		EXPECT_EQ(halcyra->world.campaignId, NHashedString(Listed(0).c_str()));
		EXPECT_TRUE(halcyra->player->spawned);
		const RandomizerComponent* randomizer = halcyra->player->GetComponent<RandomizerComponent>();
		ASSERT_NE(randomizer, nullptr);
		EXPECT_EQ(randomizer->Enabled, random);
		if (random)
		{
			EXPECT_STREQ(randomizer->SeedText.GetText(), typed) << "as typed, blanks and case kept";
		}
		EXPECT_FALSE(halcyra->console.isOpen);
		EXPECT_EQ(halcyra->preHUDFade, 1.0f);

		// The player stands in the room drawn into "Clean Frame".
		halcyra->RunFrame();
		const Picture shown = TargetPicture(halcyra->cleanFrame);
		NRenderableInterface* sprite = halcyra->player->renderableComp->GetRenderableByName(NHashedString());
		ASSERT_NE(sprite, nullptr);
		// The same room is drawn twice, with and without the sprite, so the pixels that differ are
		// put down to the player and not to the scenery.
		sprite->visible = false;
		halcyra->RunFrame();
		const Picture hidden = TargetPicture(halcyra->cleanFrame);
		sprite->visible = true;
		int differing = 0;
		for (size_t i = 0; i < shown.pixels.size(); ++i)
			differing += shown.pixels[i] == hidden.pixels[i] ? 0 : 1;
		EXPECT_GT(differing, 20) << "the player's sprite";
	}
}

TEST_F(HalcyraTitleGL, TheSplashEndsOnThePromptAndNewGameStartsTheOneListedCampaignWithOriginalItems)
{
	NewGameFromTheSplash(false, "");
}

TEST_F(HalcyraTitleGL, NewGameWithRandomizedItemsHandsTheTypedSeedOnAsShown)
{
	NewGameFromTheSplash(true, "ab cd");
}

TEST_F(HalcyraTitleGL, TheSceneFadesInOverASecondAndAHalfAndTheLogoEasesFromPromptToMainMenu)
{
	// Start is not used here: it runs frames until the title has settled, and this test has to
	// count the title's draws from the first one.
	StartGame("DoLogging: true\r\n");
	UseSteadyFrames();
	halcyra->UnlockCursor();
	ASSERT_TRUE(keys.Open(halcyra->window->window));
	menus = NMenuMgr::GetInstance();
	// Ending the splash early opens its own title, so all menus are closed and a frame works that
	// off before the measured title is opened.
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	menus->CloseAll(MenuNavigation_Forward);
	Frame();
	HalcyraTitleScreenMenu* title = new HalcyraTitleScreenMenu(false);
	menus->OpenMenu(title, MenuNavigation_Forward);
	Frame();
	ASSERT_EQ(Title(), title);
	// Draw k of a sixteenth each: the fade is 1 - s(remaining / 1.5).
	const struct
	{
		int draws;
		float fade;
	} fades[] = {{12, 0.5f}, {24, 1.0f}, {30, 1.0f}};
	// The frame that opened the title has drawn it once already. By draw 12, 0.75 of the 1.5
	// seconds remain, which gives one half; at draw 24 nothing remains, and later draws stay at 1.
	int drawn = 1;
	EXPECT_LT(halcyra->preHUDFade, 0.01f) << "dark at first";
	for (const auto& f : fades)
	{
		for (; drawn < f.draws; ++drawn)
			Frame();
		EXPECT_EQ(halcyra->preHUDFade, f.fade) << f.draws;
	}
	EXPECT_EQ(title->LogoZoom(), 1.0f) << "1.35 on the prompt";
	const int promptWidth = LogoWidth();
	title->Handle(EMenuMessage{EMenuMessage::Accept}, nullptr);
	// Each draw takes a sixteenth off the half second; 1 - s(2t) at t = 0.25 is a half.
	for (int draw = 0; draw < 4; ++draw)
		Frame();
	EXPECT_EQ(title->MenuTransition, 0.25f);
	EXPECT_EQ(title->LogoZoom(), 0.5f) << "halfway, eased: 1.25";
	for (int draw = 0; draw < 4; ++draw)
		Frame();
	EXPECT_EQ(title->LogoZoom(), 0.0f) << "1.15 on the main menu after half a second";
	const int menuWidth = LogoWidth();
	ASSERT_GT(menuWidth, 10);
	// Comparing the ratio, about 1.174, leaves the window's size out of it; the tolerance takes up
	// whole-pixel edges.
	EXPECT_NEAR((float)promptWidth / (float)menuWidth, 1.35f / 1.15f, 0.03f) << promptWidth << " / " << menuWidth;
	// Starts outside the range of an opacity, so the 1 read back must have been written by the
	// call.
	float backdrop = -1.0f;
	title->OverrideBackdropOpacity(backdrop);
	EXPECT_EQ(backdrop, 1.0f);
	Tap(XK_Escape);
	EXPECT_TRUE(title->PressStartMode);
	title->OverrideBackdropOpacity(backdrop);
	EXPECT_GT(backdrop, 0.0f) << "the backdrop fades out as the prompt comes back";
}

TEST_F(HalcyraTitleGL, CancelOnTheMainMenuGoesBackToThePromptWithTheSequenceCleared)
{
	HalcyraTitleScreenMenu* title = Start();
	ASSERT_NE(title, nullptr);
	Tap(XK_Up);
	Tap(XK_Return);
	ASSERT_FALSE(title->PressStartMode);
	Tap(XK_Down);
	Tap(XK_Escape);
	ASSERT_TRUE(title->PressStartMode);
	EXPECT_EQ(Title(), title) << "cancel never closes the title";
	// Presses are numbered from 1, so a zero is an empty place.
	for (int32_t press : title->CodeRing)
		EXPECT_EQ(press, 0);
	ASSERT_NE(title->PressStartButton, nullptr);
	const std::string prompt = title->PressStartButton->text.GetText();
	EXPECT_EQ(prompt.rfind("Press ", 0), 0u) << "set at once";
	EXPECT_EQ(title->selectedIndex, 0);
	EXPECT_EQ(title->buttons.count, 1u);
	EXPECT_EQ(title->underlays.count, 0u);
	Click(title->PressStartButton);
	EXPECT_FALSE(title->PressStartMode) << "a click on the prompt opens the main menu";
	EXPECT_EQ(title->buttons[title->selectedIndex]->name, NHashedString("NewGame"));
}

TEST_F(HalcyraTitleGL, TheTenPressesOnThePadThenStartPlayTheStingerAndMarkThePlayer)
{
	HalcyraTitleScreenMenu* title = Start();
	ASSERT_NE(title, nullptr);
	SelectedController pad("Title Pad");
	// Indexed by the press numbers held in CodeTarget, 1 to 4 for up, down, left and right;
	// nothing maps to 0, which is no press.
	const int directions[] = {0, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
	                          SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
	// One wrong press first: the ring keeps only the ten newest.
	TapPad(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
	for (int32_t press : title->CodeTarget)
		TapPad(pad, directions[press]);
	ASSERT_TRUE(title->PressStartMode);
	EXPECT_TRUE(title->TestCode(10));
	EXPECT_EQ(NAudioMgr::GetInstance()->GetSound(NHashedString("ZUP Stinger")), nullptr) << "not yet";
	EXPECT_FALSE(halcyra->player->GetEnteredCode());
	TapPad(pad, SDL_CONTROLLER_BUTTON_A);
	Settle();
	EXPECT_NE(NAudioMgr::GetInstance()->GetSound(NHashedString("ZUP Stinger")), nullptr) << "loaded and played";
	EXPECT_TRUE(halcyra->player->codeEntered);
	EXPECT_TRUE(halcyra->player->GetEnteredCode());
	EXPECT_FALSE(title->PressStartMode) << "that press opens the main menu";

	// Back on the prompt the ring starts empty.
	Tap(XK_Escape);
	EXPECT_FALSE(title->TestCode(10));
	const int mismatch[] = {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP};
	for (int button : mismatch)
		TapPad(pad, button);
	// Down then up does not fit the sequence, while asking for zero presses compares nothing and
	// holds.
	EXPECT_FALSE(title->TestCode(2));
	EXPECT_TRUE(title->TestCode(0));
	TapPad(pad, SDL_CONTROLLER_BUTTON_B);
	Settle();
	EXPECT_FALSE(title->PressStartMode) << "a cancel that continues no sequence opens the main menu";

	// A sequence whose last press is the accept itself: that press stays on the prompt (silently),
	// and the next one plays the stinger and opens the main menu.
	Tap(XK_Escape);
	title->CodeTarget[HalcyraTitleScreenMenu::CODE_LENGTH - 1] = HalcyraTitleScreenMenu::ACCEPT;
	// Stops one press short: the last place now holds ACCEPT, which has no entry in the table of
	// directions and is sent as the A button below.
	for (int i = 0; i + 1 < HalcyraTitleScreenMenu::CODE_LENGTH; ++i)
		TapPad(pad, directions[title->CodeTarget[i]]);
	// Still true from the first round, so it is reset to show which of the two accepts sets it.
	halcyra->player->codeEntered = false;
	TapPad(pad, SDL_CONTROLLER_BUTTON_A);
	Settle();
	EXPECT_TRUE(title->PressStartMode) << "the completing accept stays";
	EXPECT_FALSE(halcyra->player->codeEntered);
	TapPad(pad, SDL_CONTROLLER_BUTTON_A);
	Settle();
	EXPECT_TRUE(halcyra->player->codeEntered) << "the next one finds it complete";
	EXPECT_FALSE(title->PressStartMode);
}

TEST_F(HalcyraTitleGL, ContinueShowsTheOldSaveNoticeTheSaveCallsForElseLoadsAtOnce)
{
	// The first save is behind in its algorithm too, 13 against 15, yet the minimap's notice is
	// the one expected, so that notice takes precedence. The second is behind in the algorithm
	// alone, the third in nothing.
	const struct
	{
		int minimapVersion;
		int algorithm;
		const char* notice;
	} cases[] = {
	    {0, 13, "MinimapWarning"},
	    {1, 14, "RandomizerWarning"},
	    {1, 15, nullptr},
	};
	ASSERT_NE(Start(), nullptr);
	Tap(XK_Return);
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.minimapVersion) + "/" + std::to_string(c.algorithm));
		WriteSave(c.minimapVersion, c.algorithm);
		HalcyraTitleScreenMenu* title = BackToTheTitle();
		ASSERT_NE(title, nullptr);
		EXPECT_EQ(Rows(*title), "continue@556 newgame@584 options@612 exit@640 ");
		EXPECT_EQ(title->buttons[title->selectedIndex]->name, NHashedString("Continue"));
		Tap(XK_Return);
		if (c.notice)
		{
			const MinimapWarningMenu* notice = dynamic_cast<MinimapWarningMenu*>(menus->TopMenu());
			ASSERT_NE(notice, nullptr);
			EXPECT_EQ(menus->menuStack.count, 1u) << "the title closed first";
			const NString expected = NLocMgr::GetInstance()->GetString(
			    NHashedString("HalcyraMenus"), NHashedString("Loading"), NHashedString(c.notice));
			EXPECT_EQ(notice->WarningText, NString::ResolveEscapeChars(expected));
			EXPECT_EQ(notice->CampaignFile, Listed(0).c_str());
			EXPECT_TRUE(notice->ContinueFromCheckpoint);
		}
		else
		{
			EXPECT_NE(dynamic_cast<CampaignLoadingMenu*>(menus->TopMenu()), nullptr) << "loads at once";
		}
	}
}

TEST_F(HalcyraTitleGL, NewGameOverASaveAsksFirstAndWithTwoCampaignsDeletesNothingUntilOneIsChosen)
{
	HalcyraTitleScreenMenu* title = Start();
	ASSERT_NE(title, nullptr);
	WriteSave(1, 15);
	const std::string saved = ReadBytes(Saved());
	WriteUserFile("Mods/", CAMPAIGN_COPY, ReadBytes(std::string(HALCYRA_TEST_MENU_CAMPAIGNS) + "Brook.vdd"),
	              "Quintarra");
	Tap(XK_Return);
	// With the save written since start-up, Continue is the first entry, so one step down reaches
	// New Game.
	Tap(XK_Down);
	Tap(XK_Return);
	NDefaultConfirmationMenu* question = dynamic_cast<NDefaultConfirmationMenu*>(menus->TopMenu());
	ASSERT_NE(question, nullptr) << "a new game over a save asks";
	EXPECT_EQ(question->PromptLabel->text.GetText(),
	          std::string(NString::ResolveEscapeChars(NLocMgr::GetInstance()->GetString(
	                                                      NHashedString("HalcyraMenus"),
	                                                      NHashedString("HalcyraTitleMenu"),
	                                                      NHashedString("ConfirmNewGame")))
	                          .GetText()));
	Click(question->buttons[NDefaultConfirmationMenu::YES]);
	ASSERT_NE(dynamic_cast<RandomizerMenu*>(menus->TopMenu()), nullptr);
	Tap(XK_Down);
	Tap(XK_Return);
	CampaignMenu* list = dynamic_cast<CampaignMenu*>(menus->TopMenu());
	ASSERT_NE(list, nullptr) << "two campaigns: the list";
	EXPECT_EQ(ReadBytes(Saved()), saved) << "nothing deleted yet";
	EXPECT_EQ(menus->menuStack[0], title) << "the title stays below";
	Tap(XK_Escape);
	EXPECT_EQ(Title(), title);
	EXPECT_EQ(ReadBytes(Saved()), saved);
}

TEST_F(HalcyraTitleGL, NewGameWithOneCampaignDeletesTheSaveAndTogglesTheItemsBeforeTheLoadingPage)
{
	HalcyraTitleScreenMenu* title = Start();
	ASSERT_NE(title, nullptr);
	WriteSave(1, 15);
	// WriteSave left the randomizer on with another seed, so it is switched off here; otherwise
	// the check for Enabled would hold without the call under test.
	halcyra->player->GetComponent<RandomizerComponent>()->Toggle(false, "");
	// Calls the answer of the items page directly. With one campaign listed there is nothing to
	// choose, so the save is gone before a frame has run.
	HalcyraTitleScreenMenu::OnConfirmedRandoSettings(title, true, "QRST VWXY");
	EXPECT_TRUE(ReadBytes(Saved()).empty()) << "deleted at once";
	const RandomizerComponent* randomizer = halcyra->player->GetComponent<RandomizerComponent>();
	EXPECT_TRUE(randomizer->Enabled);
	EXPECT_STREQ(randomizer->SeedText.GetText(), "QRST VWXY");
	const CampaignLoadingMenu* loading = nullptr;
	for (int frame = 0; frame < 16 && !loading; ++frame)
	{
		Frame();
		loading = dynamic_cast<CampaignLoadingMenu*>(menus->TopMenu());
	}
	ASSERT_NE(loading, nullptr);
	EXPECT_EQ(loading->CampaignFile, Listed(0).c_str());
	EXPECT_TRUE(loading->StartNewGame);
}

TEST_F(HalcyraTitleGL, NewGameWithNoCampaignAtAllKeepsTheSaveAndTheTitle)
{
	HalcyraTitleScreenMenu* title = Start();
	ASSERT_NE(title, nullptr);
	WriteSave(1, 15);
	const std::string saved = ReadBytes(Saved());
	// Has to follow WriteSave, which names the first listed campaign in the save; after this none
	// is listed.
	NStreamMgr::GetInstance()->RemoveSourcePack("Halcyra.npk");
	ASSERT_EQ(Listed(0), "");
	HalcyraTitleScreenMenu::OnConfirmedRandoSettings(title, false, "");
	Settle();
	EXPECT_EQ(ReadBytes(Saved()), saved);
	EXPECT_EQ(Title(), title);
	EXPECT_EQ(menus->menuStack.count, 1u);
	EXPECT_TRUE(LogHas("New Game: no campaign (*.vdd) is listed in the content; the saved game is kept", "Quintarra"));
}

TEST_F(HalcyraTitleGL, OptionsOpensOverTheTitleAndExitQuitsOnlyOnceTheConfirmationHasClosed)
{
	HalcyraTitleScreenMenu* title = Start();
	ASSERT_NE(title, nullptr);
	Tap(XK_Return);
	// Options first: its page over the title, and the title again once it is left.
	ASSERT_EQ(title->buttons[1]->name, NHashedString("Options"));
	Click(title->buttons[1]);
	EXPECT_EQ(menus->menuStack.count, 2u);
	EXPECT_NE(menus->TopMenu(), title);
	Tap(XK_Escape);
	ASSERT_EQ(Title(), title);
	// No is tried first, because Yes ends the run and closes the title.
	for (bool yes : {false, true})
	{
		SCOPED_TRACE(yes ? "Yes" : "No");
		ASSERT_EQ(title->buttons[2]->name, NHashedString("Exit"));
		Click(title->buttons[2]);
		NDefaultConfirmationMenu* question = dynamic_cast<NDefaultConfirmationMenu*>(menus->TopMenu());
		ASSERT_NE(question, nullptr);
		EXPECT_NE(RedrawnMenuText(*halcyra, "Leave Halcyra?"), nullptr);
		Click(question->buttons[yes ? NDefaultConfirmationMenu::YES : NDefaultConfirmationMenu::NO]);
		EXPECT_EQ(halcyra->isRunning(), !yes);
		if (yes)
		{
			EXPECT_TRUE(menus->Empty()) << "the title quit once on top again, then closed";
		}
		else
		{
			EXPECT_EQ(Title(), title) << "No: the title again";
			EXPECT_FALSE(title->QuitRequested);
		}
	}
}

TEST_F(HalcyraTitleGL, ATitleDeletedUnopenedOrAfterItsStingerLeavesTheSoundToItsOtherHolders)
{
	HalcyraTitleScreenMenu* title = Start();
	ASSERT_NE(title, nullptr);
	NAudioMgr* audio = NAudioMgr::GetInstance();
	const NHashedString stinger("ZUP Stinger");
	ASSERT_NE(audio->LoadSound("zup.wav", stinger, halcyra->GetAudioGroupSFX(), false), nullptr) << "another holder";
	// Deleted without ever reaching the manager: a destructor that released the sound regardless
	// would take away the reference just made above.
	delete new HalcyraTitleScreenMenu(false);
	delete new HalcyraTitleScreenMenu(true);
	EXPECT_NE(audio->GetSound(stinger), nullptr) << "an unopened title took no reference";
	for (int32_t press : title->CodeTarget)
		title->AddCodeButton((HalcyraTitleScreenMenu::CodeButton)press);
	title->Handle(EMenuMessage{EMenuMessage::Accept}, nullptr);
	// Cancel goes back to the prompt with an empty ring, so the sequence can be entered and the
	// stinger played a second time by the same title.
	title->Handle(EMenuMessage{EMenuMessage::Cancel}, nullptr);
	for (int32_t press : title->CodeTarget)
		title->AddCodeButton((HalcyraTitleScreenMenu::CodeButton)press);
	title->Handle(EMenuMessage{EMenuMessage::Accept}, nullptr);
	menus->CloseAll(MenuNavigation_Forward);
	Settle();
	ASSERT_TRUE(menus->Empty()) << "the title that played it twice is deleted";
	EXPECT_NE(audio->GetSound(stinger), nullptr) << "the other holder's reference stays";
	// One unload drops the reference taken by LoadSound above. If the title had kept one of its
	// own, the sound would still be there afterwards.
	audio->UnloadSound(stinger);
	EXPECT_EQ(audio->GetSound(stinger), nullptr) << "which was the last";
}

TEST_F(HalcyraTitleGL, ThePromptFillsEveryPercentSOfItsStringAndLeavesOtherConversionsAsText)
{
	HalcyraTitleScreenMenu* title = Start();
	ASSERT_NE(title, nullptr);
	NLocMgr* loc = NLocMgr::GetInstance();
	ASSERT_TRUE(loc->AlterString(NHashedString("HalcyraMenus"), NHashedString("HalcyraTitleMenu"),
	                             NHashedString("PressStart"), "Press %s", "%n%d %s or %s 100%"));
	// Leaving the prompt and coming back builds its text again, now from the altered string.
	Tap(XK_Return);
	Tap(XK_Escape);
	ASSERT_NE(title->PressStartButton, nullptr);
	const std::string prompt = title->PressStartButton->text.GetText();
	loc->ClearAlterations();
	// "%n%d " is five characters, so the input's name runs from offset 5 to just before " or ";
	// the whole text is then rebuilt from it.
	const std::string input = prompt.substr(5, prompt.find(" or ") - 5);
	EXPECT_FALSE(input.empty());
	EXPECT_EQ(prompt, "%n%d " + input + " or " + input + " 100%");
}

TEST_F(HalcyraTitleGL, AQuickStartOpensNeitherTitleNorConsole)
{
	StartGame("QuickStart: true\r\n");
	UseSteadyFrames();
	EXPECT_FALSE(SplashRunning());
	for (int i = 0; i < 4; ++i)
		halcyra->RunFrame();
	EXPECT_FALSE(halcyra->console.isOpen);
	EXPECT_TRUE(NMenuMgr::GetInstance()->Empty());
}

TEST_F(HalcyraTitleGL, InDemoModeTheMainMenuHoldsNewGameAloneWhichAsksNothingOverASave)
{
	ASSERT_NE(Start("DemoMode: true\r\n"), nullptr);
	WriteSave(1, 15);
	// Opened again so that a save is present when the entries are made; still neither Continue nor
	// a question appears.
	HalcyraTitleScreenMenu* title = BackToTheTitle();
	ASSERT_NE(title, nullptr);
	EXPECT_EQ(Rows(*title), "newgame@570 ");
	Tap(XK_Return);
	EXPECT_NE(dynamic_cast<RandomizerMenu*>(menus->TopMenu()), nullptr) << "no question first";
}
