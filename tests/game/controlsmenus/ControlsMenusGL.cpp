#include <string>
#include <vector>

#include "ControlsMenuFixture.h"
#include "NConfigFile.h"
#include "NDefaultControlsTopMenu.h"
#include "NDefaultJoysticksMenu.h"
#include "RecordingMenu.h"

// The engine's controls menu and its joysticks page as a player works them in the window of the
// engine's application, with SDL virtual devices plugged in before and between the openings: keys,
// clicks and the controller itself, the texts the menu font queues, the device the input handler
// opens and the preferences the application saves.

namespace
{
using Log = std::vector<std::string>;

// Its bindings and mouse pages are recording menus when asked; it may offer no mouse page.
class ControlsGame : public StartupGame
{
public:
	NGameMenu* GetControlGroupsMenu() override
	{
		return recordPages ? new RecordingMenu("Bindings", log) : StartupGame::GetControlGroupsMenu();
	}
	NGameMenu* GetMouseControlsMenu() override
	{
		return mousePage ? new RecordingMenu("Mouse", log) : nullptr;
	}
	NGameMenu* GetJoysticksMenu() override
	{
		return recordPages ? new RecordingMenu("Joysticks", log) : StartupGame::GetJoysticksMenu();
	}

	bool recordPages = false;
	bool mousePage = true;
	Log log;
};

class ControlsMenuGL : public ControlsMenuFixture
{
protected:
	void Start(const std::string& preferences = "") { ControlsMenuFixture::Start(application, preferences); }
	std::string TopTag() const
	{
		const RecordingMenu* page = dynamic_cast<const RecordingMenu*>(Top());
		return page ? page->tag : "";
	}
	void OpenControls() { Show(game->GetTopLevelControlsMenu()); }
	// The controls menu, then its Joysticks entry by keys.
	NDefaultJoysticksMenu* OpenJoysticks()
	{
		OpenControls();
		Tap(XK_Down);
		Tap(XK_Down);
		Tap(XK_Return);
		Settle();
		return Page();
	}
	NDefaultJoysticksMenu* Page() const { return dynamic_cast<NDefaultJoysticksMenu*>(Top()); }
	// Down from Back goes round to the first device and then down the rows.
	void SelectRow(int index)
	{
		for (int step = 0; step < 8 && Top()->selectedIndex != index; ++step)
			Tap(XK_Down);
		ASSERT_EQ(Top()->selectedIndex, index);
	}
	// Chooses the row by keys on a joysticks page opened afresh, noting where the highlight was.
	void Choose(int index)
	{
		ASSERT_NE(OpenJoysticks(), nullptr);
		SelectRow(index);
		highlighted = Brightest(Top());
		Tap(XK_Return);
		Settle();
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
	static std::string Open() { return Handler().GetSelectedJoystickName().getString(); }
	std::string Controller() const { return game->Controller.getString(); }
	// The preferences the application saved as it shut down.
	std::string SavedPreferences() { return SavedAtShutDown("Config.ini"); }

	ControlsGame* application = new ControlsGame();
	int highlighted = -1;
};

const std::string SELECTED = " (selected)";
} // namespace

// Index 0 opens the bindings page, 1 the mouse page and 2 the joysticks page, each from the
// application's factory, by keys or a click; Back and the cancel input close the menu alike. A
// game that offers no mouse page gets a log line and nothing opens.
TEST_F(ControlsMenuGL, EachEntryOpensItsPageAndBackOrCancelClose)
{
	application->recordPages = true;
	Start();
	OpenControls();
	ASSERT_NE(dynamic_cast<NDefaultControlsTopMenu*>(Top()), nullptr);
	EXPECT_EQ(Rows(), (std::vector<std::string>{"Bindings", "Mouse", "Joysticks", "Back"}));
	EXPECT_EQ(Top()->buttons[3]->y, 468.0f) << "56 units apart from 300";
	const struct
	{
		const char* what;
		std::vector<KeySym> keys;
		const char* opened;
	} cases[] = {
	    {"Enter on the first", {XK_Return}, "Bindings"},
	    {"the second", {XK_Down, XK_Return}, "Mouse"},
	    {"the third", {XK_Down, XK_Down, XK_Return}, "Joysticks"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		NGameMenu* controls = Top();
		controls->Select(0);
		for (KeySym key : c.keys)
			Tap(key);
		Settle();
		EXPECT_EQ(TopTag(), c.opened);
		Tap(XK_Escape);
		Settle();
		EXPECT_EQ(Top(), controls) << "the page returns to the controls menu";
	}
	const NMenuButton* joysticks = Top()->buttons[NDefaultControlsTopMenu::JOYSTICKS];
	Click(NVec2(joysticks->x, joysticks->y));
	Settle();
	EXPECT_EQ(TopTag(), "Joysticks") << "by a click";
	Tap(XK_Escape);
	Settle();
	Top()->Select(-1);
	Tap(XK_Return);
	Settle();
	EXPECT_NE(dynamic_cast<NDefaultControlsTopMenu*>(Top()), nullptr) << "accept with nothing selected";
	Top()->Select(NDefaultControlsTopMenu::BACK);
	Tap(XK_Return);
	Settle();
	EXPECT_TRUE(menus->Empty()) << "Back";
	OpenControls();
	Tap(XK_Escape);
	Settle();
	EXPECT_TRUE(menus->Empty()) << "the cancel input";

	application->mousePage = false;
	OpenControls();
	Top()->Select(NDefaultControlsTopMenu::MOUSE);
	Tap(XK_Return);
	Settle();
	EXPECT_NE(dynamic_cast<NDefaultControlsTopMenu*>(Top()), nullptr);
	EXPECT_TRUE(LogHas("The controls menu has no \"Mouse\" page to open"));
}

// The input handler is made again whenever the menu is built; the new one keeps the mouse speed
// the preference gives.
TEST_F(ControlsMenuGL, OpeningItKeepsTheMouseSpeedThePreferenceGives)
{
	Start("\r\n[Input]\r\nMouseScalar: 1\r\n");
	const struct
	{
		const char* scalar;
		float factor;
	} cases[] = {{"1", 2.0f}, {"-1", 0.5f}, {"3", 4.0f}, {"0", 1.0f}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.scalar);
		if (c.scalar != cases[0].scalar)
			NBaseGame::PrefsFile.SetVariableValue(NHashedString("Input"), NHashedString("MouseScalar"),
			                                      c.scalar);
		EXPECT_EQ(Handler().mouseScale, c.factor) << "before";
		OpenControls();
		EXPECT_EQ(Handler().mouseScale, c.factor) << "after";
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

using JoysticksMenuGL = ControlsMenuGL;

// With nothing attached: Back, None marked on the first row, the caption; None is chosen, so the
// preferences forget any device.
TEST_F(JoysticksMenuGL, WithNoDeviceNoneIsTheMarkedRow)
{
	Start("\r\n[Input]\r\nController: Gone Pad\r\n");
	ASSERT_NE(OpenJoysticks(), nullptr);
	EXPECT_EQ(Rows(), (std::vector<std::string>{"Back", "None" + SELECTED, "Devices"}));
	const NMenuButton* none = Page()->buttons[1];
	EXPECT_EQ(none->left, 48.0f);
	EXPECT_EQ(none->top, 144.0f) << "the first row";
	EXPECT_FALSE(Page()->buttons[2]->Selectable()) << "the caption is a label";
	SelectRow(1);
	EXPECT_EQ(Brightest(Page()), 1);
	Tap(XK_Return);
	Settle();
	EXPECT_NE(dynamic_cast<NDefaultControlsTopMenu*>(Top()), nullptr) << "the page closed";
	EXPECT_EQ(Controller(), "");
	EXPECT_FALSE(game->UsePreferredController);
}

// A device plugged in after a page was built is listed by the page of the next opening of the
// controls menu; a controller opens as a controller, a plain joystick as a joystick; choosing
// keeps "UsePreferredController" and names the device in "Controller"; choosing the open device
// opens it again.
TEST_F(JoysticksMenuGL, ADevicePluggedInBetweenOpeningsIsListedAndOpensAsItsKind)
{
	Start();
	ASSERT_NE(OpenJoysticks(), nullptr);
	EXPECT_EQ(Rows(), (std::vector<std::string>{"Back", "None" + SELECTED, "Devices"}));
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	Plug(Pad, "Pad One");
	Plug(Stick, "Stick Two");
	ASSERT_NE(OpenJoysticks(), nullptr);
	EXPECT_EQ(Rows(),
	          (std::vector<std::string>{"Back", "Pad One" + SELECTED, "Stick Two", "None", "Devices"}))
	    << "the first is opened while \"UsePreferredController\" is on";
	EXPECT_EQ(Page()->buttons[3]->top, 144.0f + 2 * 28.0f);
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	const struct
	{
		int row;
		const char* open;
		bool controller;
	} choices[] = {{2, "Stick Two", false}, {1, "Pad One", true}, {1, "Pad One", true}};
	for (const auto& choice : choices)
	{
		SCOPED_TRACE(choice.open);
		Choose(choice.row);
		EXPECT_EQ(highlighted, choice.row) << "the highlight was on the row";
		EXPECT_EQ(Open(), choice.open);
		EXPECT_EQ(Handler().controllerMode, choice.controller);
		EXPECT_EQ(NInputHandler::sGameController != nullptr, choice.controller);
		EXPECT_EQ(NInputHandler::sJoystick != nullptr, !choice.controller);
		EXPECT_EQ(Controller(), choice.open);
		EXPECT_TRUE(game->UsePreferredController) << "left as it was";
	}
	ASSERT_NE(OpenJoysticks(), nullptr);
	EXPECT_EQ(Rows()[1], "Pad One" + SELECTED);
}

// The open controller walks the page with its d-pad and chooses with A; B leaves it as it was. None
// closes the device, empties "Controller" and turns "UsePreferredController" off. Accept with
// nothing selected and the cancel input close the page without touching the device.
TEST_F(JoysticksMenuGL, ThePadChoosesAndNoneClosesTheDevice)
{
	VirtualJoystick& pad = Plug(Pad, "Pad One");
	Plug(Stick, "Stick Two");
	Start();
	ASSERT_EQ(Open(), "Pad One") << "opened at start";
	const auto press = [&](int button)
	{
		pad.SetButton(button, true);
		Frame();
		pad.SetButton(button, false);
		Frame();
	};
	for (const char* leave : {"B", "nothing selected", "Escape"})
	{
		SCOPED_TRACE(leave);
		ASSERT_NE(OpenJoysticks(), nullptr);
		if (std::string(leave) == "B")
			press(SDL_CONTROLLER_BUTTON_B);
		else if (std::string(leave) == "Escape")
			Tap(XK_Escape);
		else
		{
			Page()->Select(-1);
			Tap(XK_Return);
		}
		Settle();
		EXPECT_NE(dynamic_cast<NDefaultControlsTopMenu*>(Top()), nullptr) << "the page closed";
		EXPECT_EQ(Open(), "Pad One");
		EXPECT_TRUE(Handler().controllerMode);
		EXPECT_EQ(Controller(), "");
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
	ASSERT_NE(OpenJoysticks(), nullptr);
	press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
	press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
	press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
	ASSERT_EQ(Page()->selectedIndex, 3) << "None";
	EXPECT_EQ(Brightest(Page()), 3);
	press(SDL_CONTROLLER_BUTTON_A);
	Settle();
	EXPECT_NE(dynamic_cast<NDefaultControlsTopMenu*>(Top()), nullptr) << "the page closed";
	EXPECT_EQ(Open(), "");
	EXPECT_EQ(Handler().selectedJoystick, -1);
	EXPECT_EQ(NInputHandler::sGameController, nullptr);
	EXPECT_EQ(NInputHandler::sJoystick, nullptr);
	EXPECT_EQ(Controller(), "");
	EXPECT_FALSE(game->UsePreferredController);
}

// The choice reaches the preference file at shut-down, and the next start opens that device
// though another is listed first.
TEST_F(JoysticksMenuGL, TheChoiceIsSavedAndOpenedAgainAtTheNextStart)
{
	Plug(Pad, "Pad One");
	Plug(Stick, "Stick Two");
	Start();
	Choose(2);
	devices.clear();
	const std::string saved = SavedPreferences();
	EXPECT_NE(saved.find("\r\nController: Stick Two\r\n"), std::string::npos) << saved;
	EXPECT_NE(saved.find("\r\nUsePreferredController: true\r\n"), std::string::npos);

	Plug(Pad, "Pad One");
	Plug(Stick, "Stick Two");
	StartUp(new StartupGame());
	EXPECT_EQ(Open(), "Stick Two");
	EXPECT_FALSE(Handler().controllerMode);
}

// A device names itself: a name with a line break is shown and the device opened, but it is not
// written into the preference file, where it would make lines of its own.
TEST_F(JoysticksMenuGL, ANameWithALineBreakIsUsedButNeverStored)
{
	Plug(Stick, "Stick Two");
	Plug(Pad, "Pad\nDemoMode: true");
	Start("\r\n[Input]\r\nController: Stick Two\r\n");
	ASSERT_NE(OpenJoysticks(), nullptr);
	EXPECT_EQ(Rows()[2], "Pad\nDemoMode: true");
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	Choose(2);
	EXPECT_EQ(Open(), "Pad\nDemoMode: true") << "the device works";
	EXPECT_TRUE(Handler().controllerMode);
	EXPECT_EQ(Controller(), "Stick Two") << "the earlier choice stays";
	EXPECT_TRUE(LogHas("The chosen device's name holds a control character: it is used, but \"Controller\" "
	                   "keeps its earlier value"));
	devices.clear();
	const std::string saved = SavedPreferences();
	EXPECT_NE(saved.find("\r\nController: Stick Two\r\n"), std::string::npos) << saved;
	EXPECT_EQ(saved.find("DemoMode: true"), std::string::npos) << saved;
}
