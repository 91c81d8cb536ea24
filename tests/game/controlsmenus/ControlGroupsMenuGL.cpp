#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsGroupsGame.h"
#include "ControlsMenuFixture.h"
#include "NControlConfig.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultControlGroupsMenu.h"
#include "NDefaultControlsTopMenu.h"
#include "NInputControl.h"

// The engine's control groups page as a player works it, with a group of the test's own beside the
// engine's: keys and clicks pick a group and walk its rows, virtual devices decide which inputs a
// row names, and Reset and Clear go through their question. Rows are read from the texts the menu
// font queued, highlights and glyphs from the picture.

namespace
{
using Texts = std::vector<std::string>;
using Menu = NDefaultControlGroupsMenu;

class ControlGroupsMenuGL : public ControlsMenuFixture
{
protected:
	void Start(const std::string& preferences = "")
	{
		WriteContentFile("Controls.txt", ControlsGroupsGame::STRINGS);
		ControlsMenuFixture::Start(application, preferences);
	}
	// By keys from the controls menu.
	Menu* Open()
	{
		Show(game->GetTopLevelControlsMenu());
		Top()->Select(NDefaultControlsTopMenu::BINDINGS);
		Tap(XK_Return);
		Settle();
		return Page();
	}
	Menu* Page() const { return dynamic_cast<Menu*>(Top()); }
	// Up from Back walks the group column from its last row.
	Menu* OpenExtra()
	{
		Open();
		Tap(XK_Up);
		Tap(XK_Return);
		Settle();
		EXPECT_EQ(Page()->CurrentGroup, ControlsGroupsGame::EXTRA_INDEX);
		return Page();
	}
	// The rows after the five fixed widgets and the four group rows.
	Texts ControlRows() const
	{
		const Texts all = ControlsMenuFixture::Rows();
		return Texts(all.begin() + FIRST_CONTROL, all.end());
	}
	NInputControl& Inputs(const char* group, const char* control)
	{
		return *NControlConfig::GetInstance()->GetControl(NHashedString(group), NHashedString(control));
	}

	static constexpr int FIRST_CONTROL = Menu::FIRST_GROUP + 4;
	ControlsGroupsGame* application = new ControlsGroupsGame();
};

const Texts FIXED = {"Groups", "General Controls", "Back", "Reset", "Clear", "General", "Utility", "Menus", "Extra"};
} // namespace

// "General" cannot be cleared: its control is a label under "CannotBind", two rows down, unless
// "DevMode" is on, when it is a button on the first row. Back is selected on opening.
TEST_F(ControlGroupsMenuGL, TheFirstGroupIsReadOnlyUnlessDevModeIsOn)
{
	const struct
	{
		bool devMode;
		Texts rows;
		float top;
	} cases[] = {
	    {false, {"These controls cannot be changed.", "Pause: Escape"}, 144.0f + 2 * 28.0f * 1.2f},
	    {true, {"Pause: Escape"}, 144.0f},
	};
	Start();
	for (const auto& c : cases)
	{
		SCOPED_TRACE((c.devMode ? "DevMode" : "plain"));
		game->DevMode = c.devMode;
		ASSERT_NE(Open(), nullptr);
		Texts expected = FIXED;
		expected.insert(expected.end(), c.rows.begin(), c.rows.end());
		EXPECT_EQ(Rows(), expected);
		const NMenuButton* pause = Page()->buttons[Page()->buttons.count - 1];
		EXPECT_EQ(pause->y, c.top);
		EXPECT_EQ(pause->Selectable(), c.rows.size() == 1);
		EXPECT_EQ(Page()->selectedIndex, Menu::BACK);
		EXPECT_EQ(Brightest(Page()), Menu::BACK);
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

// A click on a group row builds every widget anew inside the mouse handling. Hidden groups and
// controls are not listed, but the maps keep registry indices that count them; a control without
// an input reads its name and ": " alone.
TEST_F(ControlGroupsMenuGL, HiddenGroupsAndControlsAreLeftOutYetCounted)
{
	Start();
	ASSERT_NE(Open(), nullptr);
	const NMenuButton* extra = Page()->buttons[Menu::FIRST_GROUP + 3];
	Click(NVec2(extra->x, extra->y));
	Settle();
	EXPECT_EQ(Page()->CurrentGroup, ControlsGroupsGame::EXTRA_INDEX);
	EXPECT_EQ(Rows()[Menu::HEADER], "Extra Controls");
	EXPECT_EQ(ControlRows(), (Texts{"Shown: ", "Fire: F", "Jump: J"}));
	Menu& page = *Page();
	const int groups[] = {0, 1, 2, ControlsGroupsGame::EXTRA_INDEX};
	for (int row = 0; row < 4; ++row)
		EXPECT_EQ(page.GroupButtons.find(page.buttons[(unsigned)(Menu::FIRST_GROUP + row)])->entry.value, groups[row]);
	for (int row = 0; row < 3; ++row)
		EXPECT_EQ(page.ControlButtons.find(page.buttons[(unsigned)(FIRST_CONTROL + row)])->entry.value, row + 1)
		    << "the hidden control is index 0";
	EXPECT_EQ(page.buttons[(unsigned)FIRST_CONTROL]->y, 144.0f) << "a group that can be cleared has no notice";
}

// The open device decides: a controller shows its inputs as glyphs painted where the row's text
// puts them, a plain joystick its button names, none neither. Each device is plugged in before the
// page opens, which opens the first device found.
TEST_F(ControlGroupsMenuGL, TheOpenDeviceDecidesWhichInputsARowNames)
{
	const struct
	{
		const char* what;
		VirtualJoystick* (*plug)(const char*);
		std::string fire;
		bool glyph;
	} cases[] = {
	    {"no device", nullptr, "Fire: F", false},
	    {"a controller", Pad, "Fire: F, " + Bytes(NString::ResolveMarkup("<img>xbox:a<img>")), true},
	    {"a joystick", Stick, "Fire: F, Button 0", false},
	};
	Start();
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		devices.clear();
		if (c.plug)
			Plug(c.plug, c.what);
		ASSERT_NE(OpenExtra(), nullptr);
		ASSERT_EQ(Handler().GetSelectedJoystickName().getString(), std::string(c.plug ? c.what : ""));
		EXPECT_EQ(ControlRows()[1], c.fire);
		// The A cell is green, and nothing else on the page is.
		const NMenuButton* fire = Page()->buttons[FIRST_CONTROL + 1];
		const Picture picture = Shown();
		int green = 0;
		for (float x = fire->left; x < fire->left + fire->width; x += 1.0f)
		{
			for (float y = fire->top; y < fire->top + fire->height; y += 1.0f)
			{
				const NVec2 at = WindowPixel(NVec2(x, y));
				const NColor8 seen = picture.At((int)at.x, (int)at.y);
				green += seen.g > seen.r + 40 && seen.g > seen.b + 40;
			}
		}
		EXPECT_EQ(green > 0, c.glyph) << green;
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

// Up from the first row of either column and down from its last lead to Back; the sides lead from
// a group to the first control and back.
TEST_F(ControlGroupsMenuGL, TheColumnsEndAtBack)
{
	Start();
	ASSERT_NE(OpenExtra(), nullptr);
	const int lastGroup = Menu::FIRST_GROUP + 3;
	const int lastControl = FIRST_CONTROL + 2;
	const struct
	{
		int from;
		KeySym key;
		int to;
	} moves[] = {
	    {Menu::BACK, XK_Up, lastGroup},        {Menu::BACK, XK_Down, Menu::FIRST_GROUP},
	    {Menu::FIRST_GROUP, XK_Up, Menu::BACK}, {lastGroup, XK_Down, Menu::BACK},
	    {lastGroup, XK_Right, FIRST_CONTROL},   {FIRST_CONTROL, XK_Up, Menu::BACK},
	    {lastControl, XK_Down, Menu::BACK},     {lastControl, XK_Left, Menu::FIRST_GROUP},
	    {Menu::RESET, XK_Up, Menu::CLEAR},      {Menu::CLEAR, XK_Down, Menu::RESET},
	};
	for (const auto& move : moves)
	{
		SCOPED_TRACE(move.from);
		Page()->Select(move.from);
		Tap(move.key);
		EXPECT_EQ(Page()->selectedIndex, move.to);
	}
}

// Reset and Clear ask first. No and the cancel input change nothing; Yes shows the new bindings
// once the question has closed. Clear empties only the groups that can be cleared.
TEST_F(ControlGroupsMenuGL, ResetAndClearActOnlyAfterYes)
{
	Start();
	ASSERT_NE(OpenExtra(), nullptr);
	NControlConfig::GetInstance()->RemoveAllInputsFromControlInGroup(NHashedString("Extra"), NHashedString("Fire"));
	const struct
	{
		const char* what;
		int button;
		std::vector<KeySym> answer;
		const char* fire;
	} cases[] = {
	    {"Reset, No", Menu::RESET, {XK_Return}, "Fire: "},
	    {"Reset, cancel", Menu::RESET, {XK_Escape}, "Fire: "},
	    {"Reset, Yes", Menu::RESET, {XK_Left, XK_Return}, "Fire: F"},
	    {"Clear, No", Menu::CLEAR, {XK_Return}, "Fire: F"},
	    {"Clear, Yes", Menu::CLEAR, {XK_Left, XK_Return}, "Fire: "},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		Page()->Select(c.button);
		Tap(XK_Return);
		Settle();
		ASSERT_NE(dynamic_cast<NDefaultConfirmationMenu*>(Top()), nullptr);
		for (KeySym key : c.answer)
			Tap(key);
		Settle();
		ASSERT_NE(Page(), nullptr);
		EXPECT_EQ(ControlRows()[1], c.fire);
	}
	EXPECT_EQ(Inputs("Utility", "OpenConsole").count, 0u) << "cleared";
	EXPECT_EQ(Inputs("General", "Pause").count, 3u) << "cannot be cleared";
}

// A registry without groups: the fixed widgets alone, an empty header, no group record read.
TEST_F(ControlGroupsMenuGL, AnEmptyRegistryListsNothing)
{
	Start();
	NControlConfig& registry = *NControlConfig::GetInstance();
	NUtilVector<NControlGroup*> kept = registry.groups;
	registry.groups.clear();
	Show(game->GetControlGroupsMenu());
	Texts texts;
	for (const NMenuButton* widget : Top()->buttons)
		texts.push_back(widget->text.GetText());
	EXPECT_EQ(texts, (Texts{"Groups", "", "Back", "Reset", "Clear"}));
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	registry.groups = kept;
}
