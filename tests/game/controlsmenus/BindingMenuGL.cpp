#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsGroupsGame.h"
#include "ControlsMenuFixture.h"
#include "NControlConfig.h"
#include "NDefaultBindingMenu.h"
#include "NDefaultControlGroupsMenu.h"
#include "NInputControl.h"
#include "NLocMgr.h"
#include "NMenuLabel.h"

// The binding page opened from the control groups page as a player opens it, on a group of the
// test's own: keys, the pointer, mouse buttons and a virtual controller give the new input; the
// registry is compared after each, and the groups page's row read from the font's queue.

// One physical input, whenever it last changed.
static bool operator==(const NDefinedInput& a, const NDefinedInput& b)
{
	return a.IsSameInput(b);
}

namespace
{
using Inputs = std::vector<NDefinedInput>;
using Menu = NDefaultControlGroupsMenu;

constexpr int FIRST_CONTROL = Menu::FIRST_GROUP + 4;
// Shown, Fire and Jump are the rows after it.
constexpr int SHOWN = FIRST_CONTROL;
constexpr int FIRE = FIRST_CONTROL + 1;
constexpr int JUMP = FIRST_CONTROL + 2;

const NDefinedInput F = NDefinedInput::Key(SDL_SCANCODE_F);
const NDefinedInput G = NDefinedInput::Key(SDL_SCANCODE_G);
const NDefinedInput J = NDefinedInput::Key(SDL_SCANCODE_J);
const NDefinedInput PAD_A = NDefinedInput::Pad(0);
const NDefinedInput JOY_0 = NDefinedInput::Joy(0);

class BindingMenuGL : public ControlsMenuFixture
{
protected:
	void Start()
	{
		WriteContentFile("Controls.txt", ControlsGroupsGame::STRINGS);
		ControlsMenuFixture::Start(application);
	}
	// The groups page on the test's group, by keys.
	Menu* Groups()
	{
		if (!dynamic_cast<Menu*>(Top()))
			Show(game->GetControlGroupsMenu());
		Menu* page = dynamic_cast<Menu*>(Top());
		page->Select(Menu::BACK);
		Tap(XK_Up);
		Tap(XK_Return);
		Settle();
		return page;
	}
	// The binding page of the row, opened by Enter.
	NDefaultBindingMenu* Bind(int row)
	{
		Groups()->Select(row);
		Tap(XK_Return);
		Settle();
		return dynamic_cast<NDefaultBindingMenu*>(Top());
	}
	static Inputs Of(const char* control)
	{
		const NInputControl* inputs =
		    NControlConfig::GetInstance()->GetControl(NHashedString("Extra"), NHashedString(control));
		return Inputs(inputs->begin(), inputs->end());
	}
	// The groups page's row as the font queued it.
	std::string Row(int row)
	{
		EXPECT_NE(dynamic_cast<Menu*>(Top()), nullptr) << "the groups page is back";
		return QueuedText(Top()->buttons[(unsigned)row]->text);
	}

	ControlsGroupsGame* application = new ControlsGroupsGame();
};
} // namespace

// Escape leaves the control as it was (Escape is also Cancel), Backspace empties it, and another
// key joins its inputs; each ends the page, and the groups page shows the control at once.
TEST_F(BindingMenuGL, EscapeLeavesBackspaceClearsAndAKeyJoins)
{
	Start();
	const struct
	{
		KeySym key;
		Inputs fire;
		const char* row;
	} cases[] = {
	    {XK_Escape, {F, PAD_A, JOY_0}, "Fire: F"},
	    {XK_g, {F, PAD_A, JOY_0, G}, "Fire: F, G"},
	    {XK_BackSpace, {}, "Fire: "},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.row);
		ASSERT_NE(Bind(FIRE), nullptr);
		Tap(c.key);
		Settle();
		EXPECT_EQ(Of("Fire"), c.fire);
		EXPECT_EQ(Row(FIRE), c.row);
	}
}

// A key another control of the group holds moves over, unless a rule lets the two share it.
TEST_F(BindingMenuGL, AKeyOfAnotherControlMovesUnlessARuleLetsThemShare)
{
	Start();
	ASSERT_NE(Bind(FIRE), nullptr);
	Tap(XK_j);
	Settle();
	EXPECT_EQ(Of("Fire"), (Inputs{F, PAD_A, JOY_0, J}));
	EXPECT_EQ(Of("Jump"), Inputs{}) << "moved";
	ASSERT_NE(Bind(JUMP), nullptr);
	Tap(XK_j);
	Settle();
	ASSERT_NE(Bind(SHOWN), nullptr);
	Tap(XK_j);
	Settle();
	EXPECT_EQ(Of("Shown"), Inputs{J});
	EXPECT_EQ(Of("Jump"), Inputs{J}) << "shared";
	EXPECT_EQ(Of("Fire"), (Inputs{F, PAD_A, JOY_0})) << "moved away again";
}

// The pointer moved sideways by more than 10 units within a frame binds the mouse's x axis that
// way; a mouse button binds itself.
TEST_F(BindingMenuGL, ThePointerAndMouseButtonsBind)
{
	Start();
	const struct
	{
		const char* what;
		int dx;
		unsigned int button;
		NDefinedInput bound;
	} cases[] = {
	    {"left", -40, 0, NDefinedInput::Minus(NDefinedInput::Axis_MouseX)},
	    {"right", 40, 0, NDefinedInput::Plus(NDefinedInput::Axis_MouseX)},
	    {"the right button", 0, 3, NDefinedInput::Mouse(3)},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Where no widget lies, so that the moves select nothing on the groups page.
		PointAt(NVec2(512.0f, 500.0f));
		ASSERT_NE(Bind(SHOWN), nullptr);
		if (c.button)
		{
			input.PressButton(c.button);
			Frame();
			input.ReleaseButton(c.button);
		}
		else
			input.MoveBy(c.dx, 0);
		Frame();
		Settle();
		ASSERT_FALSE(Of("Shown").empty());
		EXPECT_TRUE(Of("Shown").back() == c.bound);
		NControlConfig::GetInstance()->RemoveAllInputsFromControlInGroup(NHashedString("Extra"), NHashedString("Shown"));
	}
}

// The open controller's buttons and sticks bind, and the row names them as glyphs.
TEST_F(BindingMenuGL, AControllersButtonAndStickBind)
{
	VirtualJoystick& pad = Plug(Pad, "Pad One");
	Start();
	ASSERT_NE(Bind(SHOWN), nullptr);
	pad.SetButton(SDL_CONTROLLER_BUTTON_Y, true);
	Frame();
	pad.SetButton(SDL_CONTROLLER_BUTTON_Y, false);
	Settle();
	ASSERT_NE(Bind(SHOWN), nullptr);
	pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
	Frame();
	pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
	Settle();
	EXPECT_EQ(Of("Shown"), (Inputs{NDefinedInput::Pad(SDL_CONTROLLER_BUTTON_Y), NDefinedInput::Plus(NDefinedInput::Axis_XboxLSX)}));
	EXPECT_EQ(Row(SHOWN), "Shown: " + Bytes(NString::ResolveMarkup("<img>xbox:y<img>, <img>xbox:lsx+<img>")));
}

// While the prompt shows, the console key is bound instead of opening the console; once the page is
// gone it opens the console again. A page deleted without being shown leaves the key working.
TEST_F(BindingMenuGL, TheConsoleKeyIsBoundWhileThePromptShows)
{
	Start();
	ASSERT_NE(Bind(FIRE), nullptr);
	Tap(XK_grave);
	Settle();
	EXPECT_FALSE(game->console.isOpen);
	EXPECT_EQ(Of("Fire").back().code, SDL_SCANCODE_GRAVE);
	EXPECT_FALSE(game->consoleHotkeyBlocked);
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	delete game->GetControlBindingsMenu(NHashedString("Extra"), NHashedString("Fire"));
	EXPECT_FALSE(game->consoleHotkeyBlocked) << "never shown";
	Tap(XK_grave);
	EXPECT_TRUE(game->console.isOpen);
}

// The prompt puts the control's name for the first "%s" of "HowTo" as text, whatever else the
// template holds: a translation cannot make it a format. A group the registry does not know reads
// its name from "Controls", and nothing it is given changes the registry.
TEST_F(BindingMenuGL, ThePromptIsNeverAFormatAndAnUnknownGroupChangesNothing)
{
	Start();
	NLocMgr& strings = *NLocMgr::GetInstance();
	const NHashedString menusFile("Menus"), section("BindingsMenu"), key("HowTo");
	const NString shipped = strings.GetString(menusFile, section, key);
	ASSERT_TRUE(strings.AlterString(menusFile, section, key, shipped, "%s%n%s\\n%d"));
	NDefaultBindingMenu* page = Bind(FIRE);
	ASSERT_NE(page, nullptr);
	EXPECT_EQ(std::string(page->buttons[0]->text.GetText()), "Fire%n%s\n%d");
	EXPECT_TRUE(Queued("Fire%n%s\n%d"));
	Tap(XK_Escape);
	Settle();
	strings.ClearAlterations();

	std::vector<Inputs> before;
	for (const char* control : {"Shown", "Fire", "Jump"})
		before.push_back(Of(control));
	for (KeySym key : {XK_g, XK_BackSpace})
	{
		Show(game->GetControlBindingsMenu(NHashedString("Nowhere"), NHashedString("Fire")));
		EXPECT_EQ(dynamic_cast<NDefaultBindingMenu*>(Top())->buttons[0]->text.Find(NString("Controls.Nowhere.Fire"), 0) >= 0, true);
		Tap(key);
		Settle();
	}
	std::vector<Inputs> after;
	for (const char* control : {"Shown", "Fire", "Jump"})
		after.push_back(Of(control));
	EXPECT_EQ(after, before);
}

// The bindings file written at shut-down holds the new input, and the next start reads it back.
TEST_F(BindingMenuGL, ANewBindingIsSavedAndReadAtTheNextStart)
{
	Start();
	ASSERT_NE(Bind(FIRE), nullptr);
	Tap(XK_g);
	Settle();
	SavedAtShutDown("Config.ini");
	StartUp(new ControlsGroupsGame());
	EXPECT_EQ(Of("Fire"), (Inputs{F, PAD_A, JOY_0, G}));
}
