#include "NDefaultJoysticksMenu.h"

#include "ControlsMenuSupport.h"
#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NInputHandler.h"
#include "NLogger.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NWindowSub.h"

namespace
{
const char* const SECTION = "JoysticksMenu";
constexpr float MARGIN_X = 48.0f;
constexpr float FIRST_ROW_Y = 144.0f;
constexpr float ROW_SPACING = 28.0f;
constexpr float ROW_SCALE = 0.5f;

// A row's text, marked when it names what is open.
NString RowText(const NString& name, bool selected)
{
	return selected ? name + " " + MenuString(SECTION, "Selected") : name;
}

// A device names itself: a control byte in its name would break the line of the preference file
// it is written to, and the lines after it would be read as preferences of their own.
bool StorableName(const char* name)
{
	for (const unsigned char* at = (const unsigned char*)name; *at; ++at)
	{
		if (*at < 0x20)
			return false;
	}
	return true;
}

// The open device, or none, as the preferences' choice.
void RememberChoice(NBaseGame& game, const NInputHandler& input)
{
	const NHashedString name = input.GetSelectedJoystickName();
	if (StorableName(name.getString()))
		game.Controller = name;
	else
		NLogger::Log(
		    "The chosen device's name holds a control character: it is used, but \"Controller\" keeps "
		    "its earlier value");
	if (input.selectedJoystick < 0)
		game.UsePreferredController = false;
}
} // namespace

NDefaultJoysticksMenu::NDefaultJoysticksMenu()
{
	ReinitialiseInput();
	const NInputHandler* input = NInputHandler::GetInstance();
	const JoystickEnumResult devices = input->availableJoysticks;
	const int selected = input->selectedJoystick;
	const int count = (int)devices.count;
	AddButton(new NMenuButton());
	SetUpWidget(*buttons[BACK], MenuString(SECTION, "Back"), Pin_BottomLeft, MARGIN_X, 720.0f, 1.0f);
	for (int i = 0; i <= count; ++i)
	{
		NMenuButton* row = new NMenuButton();
		AddButton(row);
		const NString name = i < count ? NString(devices[(unsigned int)i].name) : MenuString(SECTION, "None");
		const bool open = i < count ? i == selected : selected < 0;
		SetUpWidget(*row, RowText(name, open), Pin_TopLeft, MARGIN_X, FIRST_ROW_Y + ROW_SPACING * (float)i,
		            ROW_SCALE);
	}
	NMenuLabel* caption = new NMenuLabel();
	AddButton(caption);
	SetUpWidget(*caption, MenuString(SECTION, "Devices"), Pin_TopLeft, MARGIN_X, 48.0f, 1.0f);
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultJoysticksMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind != EMenuMessage::Accept)
		return;
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (selectedIndex >= FIRST_DEVICE && game)
	{
		NInputHandler* input = NInputHandler::GetInstance();
		// None's row is one past the last device: no device, so whatever is open closes.
		input->CreateAvailableEnumedJoystick(game->window ? game->window->window : nullptr,
		                                     selectedIndex - FIRST_DEVICE);
		RememberChoice(*game, *input);
	}
	NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
}
