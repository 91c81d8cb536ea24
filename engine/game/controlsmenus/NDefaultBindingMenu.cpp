#include "NDefaultBindingMenu.h"

#include <SDL_scancode.h>

#include "ControlsMenuSupport.h"
#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NDefinedInput.h"
#include "NInputHandler.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"

namespace
{
void BlockConsoleHotkey(bool blocked)
{
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
		game->consoleHotkeyBlocked = blocked;
}

// "HowTo" may come from a user's language folder: the name takes the place of its first "%s" as
// text, and any other "%" stays as it is, so the template is never read as a format.
NString PromptText(NHashedString group, NHashedString control)
{
	const NControlGroup* record = NControlConfig::GetInstance()->GetGroup(group);
	const NString name = ControlDisplayName(record, group, control);
	const NString howTo = MenuString("BindingsMenu", "HowTo");
	const int at = howTo.Find(NString("%s"), 0);
	const NString prompt = at < 0 ? howTo : howTo.Left(at) + name + howTo.Right(howTo.byteLength - at - 2);
	return NString::ResolveEscapeChars(prompt);
}
} // namespace

NDefaultBindingMenu::NDefaultBindingMenu(NHashedString group, NHashedString control)
{
	BlockConsoleHotkey(true);
	ReinitialiseInput();
	// Escape is watched here, so a key bound to Cancel can be bound.
	cancelHandled = true;
	GroupName = group;
	ControlName = control;
	AddWidget(*this, new NMenuLabel(), PromptText(group, control), Pin_TopCenter, 512.0f, 128.0f);
	Done = false;
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

NDefaultBindingMenu::~NDefaultBindingMenu()
{
	BlockConsoleHotkey(false);
}

void NDefaultBindingMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::Opened)
		Select(0);
	else if (message.kind == EMenuMessage::Draw && !Done)
		Watch();
}

void NDefaultBindingMenu::Watch()
{
	NInputHandler& input = *NInputHandler::GetInstance();
	NControlConfig& registry = *NControlConfig::GetInstance();
	if (input.IsKeyDownEdge(SDL_SCANCODE_ESCAPE))
	{
		Finish();
		return;
	}
	if (input.IsKeyDownEdge(SDL_SCANCODE_BACKSPACE))
	{
		registry.RemoveAllInputsFromControlInGroup(GroupName, ControlName);
		Finish();
		return;
	}
	NDefinedInput began = NDefinedInput();
	if (input.GetAnyChangedInput(began))
	{
		registry.AddInputForControl(GroupName, ControlName, began);
		Finish();
	}
}

void NDefaultBindingMenu::Finish()
{
	Done = true;
	NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
}
