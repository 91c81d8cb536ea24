/*
 * Checks the title through a game object that counts the calls it gets and a fixture that reads
 * back uniforms and window pixels. A test may first change the game object's fields, then calls
 * Start, which writes the logo file, starts the menus and requires the title on top. After that it
 * feeds input, lets frames pass and compares counts, menus and colours. Whatever decides how the
 * title is built, such as the logo's name, has to be set before Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MenuWindowFixture.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultTitleScreenMaterial.h"
#include "NDefaultTitleScreenMenu.h"
#include "NImage.h"
#include "NInputHandler.h"
#include "NMaterial.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NMesh.h"
#include "NResSensQuad.h"
#include "VirtualJoystick.h"

// The engine's title screen as the intro splash's end opens it in the engine's application:
// driven by keys, clicks and a pad, its logo and the scene's fade read back.

namespace
{
const NColor8 LOGO(40, 200, 90, 255);

// Counts what the title asks of it, and never leaves its frame loop; its logo is a flat 128 x 64
// picture of the test's own.
class TitleGame : public StartupGame
{
public:
	// The qualified call goes past StartupGame to the engine's own title screen.
	NGameMenu* GetTitleScreenMenu(bool flag) override { return NBaseGame::GetTitleScreenMenu(flag); }
	const char* GetDefaultTitleScreenTextureFilename() override { return logo; }
	bool DrawTexturalTitle() override { return textural; }
	bool DrawTextualTitle() override { return textual; }
	const char* GetProjectName() override { return projectName; }
	bool OnNewGameStart() override
	{
		++newGames;
		// The count goes up even when the game declines; the engine's part is then skipped by the
		// short circuit.
		return newGameGoesOn && NBaseGame::OnNewGameStart();
	}
	void ResetGame(bool flag) override
	{
		resets.push_back(flag);
		NBaseGame::ResetGame(flag);
	}
	void OnTitleScreenOpened(NGameMenu* menu) override
	{
		++titlesOpened;
		NBaseGame::OnTitleScreenOpened(menu);
	}
	// The base is not called, so the application keeps running and the test can go on after a
	// quit.
	void QuitGame() override { ++quits; }

	const char* logo = "test_title.bmp";
	const char* projectName = "ZELM Base Game";
	bool textural = true;
	bool textual = false;
	bool newGameGoesOn = true;
	int newGames = 0;
	std::vector<bool> resets;
	int titlesOpened = 0;
	int quits = 0;
};

class TitleScreenGL : public MenuWindowFixture
{
protected:
	void Start(const std::string& preferences = "")
	{
		NImage logo;
		logo.init(128, 64, 3, 24);
		for (int y = 0; y < 64; ++y)
			for (int x = 0; x < 128; ++x)
				logo.setPixel(x, y, LOGO);
		// The file has to exist before StartMenus, because the title is already open one frame
		// later.
		ASSERT_TRUE(logo.saveBMP(content.File("test_title.bmp").c_str()));
		StartMenus(1024, 768, title, true, preferences);
		Frame();
		ASSERT_NE(Title(), nullptr) << "the splash's end opened the title";
	}
	// Null whenever another kind of menu is on top, so the tests also use it to ask whether the
	// title is showing.
	NDefaultTitleScreenMenu* Title() const { return dynamic_cast<NDefaultTitleScreenMenu*>(menus->TopMenu()); }
	// Needs the title on top, as Title() is used unchecked. Null when no button has the name.
	NMenuButton* Button(const char* name) const
	{
		for (NMenuButton* button : Title()->buttons)
			if (button->name == NHashedString(name))
				return button;
		return nullptr;
	}
	// Where the logo's middle lies in the window, as its matrix places it.
	NColor8 LogoMiddle()
	{
		const NMat4 m = NDefaultTitleScreenMaterial::LogoMatrix(game->logicalAspect, 2.0f, 0.5f, 0.0f, 0.35f);
		const Picture picture = Shown();
		// Elements 12 and 13 are the matrix's translation, from -1 to 1 with y upwards, while
		// picture rows run downwards. In a picture 768 high, a y of 0.5 gives row (1 - 0.5) * 0.5
		// * 768 = 192.
		return picture.At((int)((m.m[12] + 1.0f) * 0.5f * (float)picture.width),
		                  (int)((1.0f - m.m[13]) * 0.5f * (float)picture.height));
	}
	float FadeOut() { return Uniform(*static_cast<NMaterial*>(game->preHUDQuad->material), "FadeOut"); }
	// Allows 3 either way in each colour channel, so a red of 40 matches 37 to 43; alpha is not
	// compared.
	static bool Near(NColor8 seen, NColor8 expected)
	{
		return std::abs(seen.r - expected.r) <= 3 && std::abs(seen.g - expected.g) <= 3 &&
		       std::abs(seen.b - expected.b) <= 3;
	}

	// Made with the fixture, so that a test can change its fields before Start hands it to
	// StartMenus.
	TitleGame* title = new TitleGame();
};
} // namespace

TEST_F(TitleScreenGL, TheSceneFadesInWhileTheTitleShowsItsLogoAndFlatButtons)
{
	Start();
	EXPECT_EQ(title->titlesOpened, 1);
	EXPECT_LT(FadeOut(), 0.001f) << "close to 0 at the first draw";
	EXPECT_EQ(menus->slideOffset, 0.0f) << "shown in place";
	Frames(11);
	EXPECT_NEAR(FadeOut(), 0.5f, 0.0001f) << "halfway at 0.75 s";
	// With frames of a sixteenth of a second, twelve more add 0.75 s to the halfway point.
	Frames(12);
	EXPECT_EQ(FadeOut(), 1.0f) << "from 1.5 s on";
	EXPECT_TRUE(Near(LogoMiddle(), LOGO)) << "the logo, opaque and fully bright";
	ASSERT_NE(Title()->LogoMesh, nullptr);
	EXPECT_TRUE(Title()->LogoMesh->visible);

	Tap(XK_Escape);
	Settle();
	EXPECT_NE(Title(), nullptr) << "the cancel input leaves it as it is";
	EXPECT_EQ(menus->menuStack.count, 1u);
	EXPECT_EQ(title->quits, 0);
}

TEST_F(TitleScreenGL, ExitAsksAndOnlyYesQuitsOnceTheQuestionHasClosed)
{
	Start();
	Frames(24);
	NDefaultTitleScreenMenu* screen = Title();
	// The selection starts on NewGame, and two steps down reach Exit.
	Tap(XK_Down);
	Tap(XK_Down);
	Tap(XK_Return);
	Settle();
	ASSERT_NE(dynamic_cast<NDefaultConfirmationMenu*>(menus->TopMenu()), nullptr) << "the question";
	EXPECT_FALSE(screen->LogoMesh->visible) << "covered";
	EXPECT_FALSE(Near(LogoMiddle(), LOGO));
	// The question opens with No selected, so accepting it straight away goes back to the title.
	Tap(XK_Return);
	Settle();
	EXPECT_EQ(Title(), screen) << "No: the title again";
	EXPECT_TRUE(screen->LogoMesh->visible);
	// Exit is still selected on the title, so one accept asks again.
	Tap(XK_Return);
	Settle();
	Tap(XK_Escape);
	Settle();
	EXPECT_EQ(Title(), screen) << "the cancel input: the title again";
	EXPECT_EQ(title->quits, 0);
	EXPECT_EQ(title->resets, std::vector<bool>{});

	Tap(XK_Return);
	Settle();
	Tap(XK_Left);
	// Pressed by hand for a single frame instead of with Tap and Settle, so that the count can be
	// checked between the accept and the end of the question's closing.
	input.PressKey(XK_Return);
	Frame();
	input.ReleaseKey(XK_Return);
	EXPECT_EQ(title->quits, 0) << "not while the question is there";
	Settle();
	EXPECT_EQ(title->quits, 1);
	EXPECT_TRUE(menus->Empty()) << "then every menu closed";
}

TEST_F(TitleScreenGL, NewGameClosesTheTitleAndResetsTheGameWhenTheGameGoesOn)
{
	Start();
	// Not the 24 frames other tests wait: the fade has to be still running when New Game is
	// clicked, or the check below 1 further down would fail.
	Settle();
	title->newGameGoesOn = false;
	Tap(XK_Return);
	Settle();
	EXPECT_EQ(title->newGames, 1);
	EXPECT_NE(Title(), nullptr) << "the menus stay";
	EXPECT_EQ(title->resets, std::vector<bool>{});

	title->newGameGoesOn = true;
	const NMenuButton* newGame = Button("NewGame");
	ASSERT_NE(newGame, nullptr);
	Click(NVec2(newGame->x, newGame->y));
	EXPECT_EQ(title->resets, std::vector<bool>{false}) << "at once";
	EXPECT_LT(FadeOut(), 1.0f) << "before the fade-in was over";
	Settle();
	EXPECT_TRUE(menus->Empty());
	Frame();
	EXPECT_EQ(FadeOut(), 1.0f) << "the scene is not left dark";
}

TEST_F(TitleScreenGL, APadWalksTheTitle)
{
	Start();
	Settle();
	std::unique_ptr<VirtualJoystick> pad(VirtualJoystick::Controller("Title Pad"));
	NInputHandler* handler = NInputHandler::GetInstance();
	// The list is read again after the virtual pad is made, so that the pad can be found by its
	// name.
	handler->availableJoysticks = handler->EnumJoysticks();
	handler->SelectJoystickByName(nullptr, "Title Pad");
	// A frame with the button down and one with it up, so that the next press counts as a new one.
	const auto press = [&](int button)
	{
		pad->SetButton(button, true);
		Frame();
		pad->SetButton(button, false);
		Frame();
	};
	press(SDL_CONTROLLER_BUTTON_DPAD_UP);
	EXPECT_EQ(Title()->buttons[(unsigned int)Title()->selectedIndex], Button("Exit")) << "up wraps to Exit";
	press(SDL_CONTROLLER_BUTTON_A);
	Settle();
	ASSERT_NE(dynamic_cast<NDefaultConfirmationMenu*>(menus->TopMenu()), nullptr);
	press(SDL_CONTROLLER_BUTTON_B);
	Settle();
	EXPECT_NE(Title(), nullptr);
	EXPECT_EQ(title->quits, 0);
}

TEST_F(TitleScreenGL, InDemoModeOnlyNewGameIsOffered)
{
	Start("DemoMode: true\r\n");
	ASSERT_EQ(Title()->buttons.count, 1u);
	EXPECT_EQ(Title()->buttons[0], Button("NewGame"));
}

TEST_F(TitleScreenGL, WithoutATexturedTitleNoQuadMaterialOrTextureIsMade)
{
	title->textural = false;
	Start();
	EXPECT_EQ(Title()->LogoMesh, nullptr);
	EXPECT_EQ(EffectUses("__Default_Title Shader"), 0);
	EXPECT_EQ(CachedTexture("__Default_Title Texture"), 0u);
	menus->CloseAll(MenuNavigation_Back);
	Settle();
}

TEST_F(TitleScreenGL, ALogoThatDidNotLoadIsNeverShown)
{
	title->logo = "no_such_title.bmp";
	Start();
	// Long enough for the fade to end, so a logo that was wrongly shown would have its full
	// colour.
	Frames(24);
	ASSERT_NE(Title()->LogoMesh, nullptr);
	EXPECT_FALSE(static_cast<NDefaultTitleScreenMaterial*>(Title()->LogoMesh->material)->HasLogo());
	EXPECT_FALSE(Title()->LogoMesh->visible);
	EXPECT_FALSE(Near(LogoMiddle(), LOGO));
}

TEST_F(TitleScreenGL, ATextualTitleSpans768UnitsOfTheTopAndAnEmptyNameDrawsNothing)
{
	title->textural = false;
	title->textual = true;
	Start();
	Frames(24);
	// The first and last columns with a nearly white pixel in rows 120 to 259, or -1 for both when
	// there is none. Taking the smallest channel keeps strongly coloured pixels out.
	const auto litColumns = [&]
	{
		const Picture picture = Shown();
		int first = -1;
		int last = -1;
		for (int x = 0; x < picture.width; ++x)
			for (int y = 120; y < 260; ++y)
				if (std::min({picture.At(x, y).r, picture.At(x, y).g, picture.At(x, y).b}) > 200)
				{
					first = first < 0 ? x : first;
					last = x;
				}
		return std::make_pair(first, last);
	};
	const auto [first, last] = litColumns();
	// Centred in 1024 units, the name leaves (1024 - 768) / 2 = 128 on each side and ends at 896.
	EXPECT_NEAR(first, 128, 8) << "from x 128";
	EXPECT_NEAR(last, 128 + 768, 16) << "768 units across";
	// Changed with the title already open: the name is asked for again when drawing, so one frame
	// is enough.
	title->projectName = "";
	Frame();
	EXPECT_EQ(litColumns().first, -1);
}
