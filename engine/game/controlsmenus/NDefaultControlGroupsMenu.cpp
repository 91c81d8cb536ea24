/*
 * Builds the bindings page from the control registry and acts on the selected widget. SetUpButtons
 * clears everything, then adds widgets in a fixed order, because the index constants and the links
 * between widgets are positions in that order. Two maps lead from a row's widget back to its
 * registry index, which differs from the row number once a hidden entry is skipped. Accept tries
 * those maps first and the fixed indexes after them. A group row rebuilds the page at once;
 * control rows and questions open another menu, and the page is rebuilt on return.
 */
#include "NDefaultControlGroupsMenu.h"

#include "ControlsMenuSupport.h"
#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NDefaultConfirmationMenu.h"
#include "NInputHandler.h"
#include "NLocMgr.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NNamedControl.h"

namespace
{
const char* const SECTION = "ControlGroupsMenu";
constexpr float FIRST_ROW_Y = 144.0f;
constexpr float ROW_SPACING = 28.0f * 1.2f;
constexpr float ROW_SCALE = 0.5f;
constexpr float GROUP_X = 64.0f;
constexpr float CONTROL_X = 272.0f;
// A read-only group's controls start below its "CannotBind" label.
constexpr int READ_ONLY_FIRST_ROW = 2;

float RowY(int row)
{
	// Row 0 lies at 144 and row 2, the first control row of a read-only group, at 144 + 33.6 * 2 =
	// 211.2.
	return FIRST_ROW_Y + ROW_SPACING * (float)row;
}

void Link(NMenuButton& widget, int up, int down, int sideways)
{
	widget.links[MoveDirection_Up] = up;
	widget.links[MoveDirection_Down] = down;
	widget.links[MoveDirection_Left] = sideways;
	widget.links[MoveDirection_Right] = sideways;
}

// Up from the first of a column and down from its last lead to Back.
void LinkInColumn(NMenuButton& widget, int first, int count, int row, int sideways)
{
	const int back = NDefaultControlGroupsMenu::BACK;
	// With first 8 and count 3, row 0 (widget 8) goes up to Back and down to 9, and row 2 (widget
	// 10) goes up to 9 and down to Back.
	Link(widget, row == 0 ? back : first + row - 1, row == count - 1 ? back : first + row + 1, sideways);
}

// Joystick inputs only while a plain joystick is open, controller inputs only while a controller
// is; keyboard, mouse and anything else always.
bool Shown(const NDefinedInput& input, const NInputHandler& handler)
{
	switch (input.GetHighLevelDevice())
	{
	// A negative selectedJoystick means that no device is open, so joystick inputs are left out
	// then too.
	case HLD_Joystick: return !handler.controllerMode && handler.selectedJoystick >= 0;
	case HLD_GameController: return handler.controllerMode;
	default: return true;
	}
}

// The name, ": ", the shown inputs joined by ", ". The strings are joined as text; image markup
// is resolved only where a shown input is a device glyph.
NString ControlRowText(const NControlGroup& group, const NNamedControl& control)
{
	static const NHashedString inputFile("Input");
	const NInputHandler& handler = *NInputHandler::GetInstance();
	NLocMgr& strings = *NLocMgr::GetInstance();
	NString text = ControlDisplayName(&group, group.name, control.name) + ": ";
	bool glyph = false;
	bool first = true;
	for (const NDefinedInput& input : control.input)
	{
		if (!Shown(input, handler))
			continue;
		NHashedString section;
		NHashedString key;
		input.GetDisplayString(section, key, glyph);
		if (!first)
			text += ", ";
		text += strings.GetString(inputFile, section, key);
		first = false;
	}
	return glyph ? NString::ResolveMarkup(text) : text;
}

// "%1" and "%2" replaced as text, never read as a format.
NString HeaderText(const NControlGroup& group)
{
	return MenuString(SECTION, "ControlsHeader")
	    .Replace("%1", MenuString(SECTION, "Controls"))
	    .Replace("%2", GroupDisplayName(group));
}

bool Bindable(const NControlGroup& group)
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	// Development mode opens every group to binding; without a running game only the group's own
	// flag counts.
	return group.clearable || (game && game->DevMode);
}

NDefaultControlGroupsMenu& Self(NGameMenu* menu)
{
	// The cast is unchecked, so the menu passed must be an NDefaultControlGroupsMenu.
	return *static_cast<NDefaultControlGroupsMenu*>(menu);
}
} // namespace

NDefaultControlGroupsMenu::NDefaultControlGroupsMenu()
{
	ReinitialiseInput();
	CurrentGroup = 0;
	SetUpButtons(true);
}

NDefaultControlGroupsMenu::~NDefaultControlGroupsMenu()
{
	GroupButtons.clear();
	ControlButtons.clear();
}

void NDefaultControlGroupsMenu::SetUpButtons(bool hidden)
{
	// The widgets are deleted here, so both maps hold dangling pointers until they are cleared
	// below; nothing may look up a row in between.
	ClearButtons();
	ClearUnderlays();
	GroupButtons.clear();
	ControlButtons.clear();
	NControlConfig& registry = *NControlConfig::GetInstance();
	// With no group at the index (an empty registry) no group record is read.
	const NHashedString groupName = registry.GetGroupName(CurrentGroup);
	const NControlGroup* group = groupName.id ? registry.GetGroup(groupName) : nullptr;
	const int groupCount = registry.GetNumVisibleGroups();
	const bool bindable = group && Bindable(*group);
	AddFixedWidgets(group, groupCount);
	AddGroupRows(groupCount, bindable);
	if (group)
	{
		// With 3 visible groups their rows take widgets 5 to 7 and the controls start at 8, or at
		// 9 when the "CannotBind" label takes 8.
		int first = FIRST_GROUP + groupCount;
		if (!bindable)
		{
			AddWidget(*this, new NMenuLabel(), MenuString(SECTION, "CannotBind"), Pin_TopLeft, CONTROL_X,
			          FIRST_ROW_Y, ROW_SCALE);
			++first;
		}
		AddControlRows(*group, bindable, first);
	}
	// Added after the last row, since the panel has to enclose all the widgets.
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
	if (!hidden)
		SetButtonBackgroundVisibility(true);
}

void NDefaultControlGroupsMenu::AddFixedWidgets(const NControlGroup* group, int groupCount)
{
	const int lastGroup = FIRST_GROUP + groupCount - 1;
	// These five widgets land on the indexes GROUPS_LABEL to CLEAR, so their order and those
	// constants must change together. They also have to come before any group row, which starts at
	// FIRST_GROUP.
	AddWidget(*this, new NMenuLabel(), MenuString(SECTION, "Groups"), Pin_TopLeft, 48.0f, 48.0f);
	AddWidget(*this, new NMenuLabel(), group ? HeaderText(*group) : NString(), Pin_TopLeft, 256.0f, 48.0f);
	NMenuButton* back = AddWidget(*this, new NMenuButton(), MenuString(SECTION, "Back"), Pin_BottomLeft, 48.0f,
	                              720.0f);
	NMenuButton* reset = AddWidget(*this, new NMenuButton(), MenuString(SECTION, "Reset"), Pin_BottomLeft,
	                               256.0f, 720.0f);
	NMenuButton* clear = AddWidget(*this, new NMenuButton(), MenuString(SECTION, "Clear"), Pin_BottomLeft,
	                               256.0f, 656.0f);
	Link(*back, lastGroup, FIRST_GROUP, RESET);
	Link(*reset, CLEAR, FIRST_GROUP, BACK);
	Link(*clear, lastGroup, RESET, BACK);
}

void NDefaultControlGroupsMenu::AddGroupRows(int groupCount, bool bindable)
{
	NControlConfig& registry = *NControlConfig::GetInstance();
	// The controls of a read-only group are labels, so group rows get -1 instead of a sideways
	// link to one.
	const int firstControl = bindable ? FIRST_GROUP + groupCount : -1;
	NControlGroup* group = nullptr;
	int row = 0;
	for (int index = 0; registry.GetNextGroup(group, index); ++index)
	{
		if (group->hidden)
			continue;
		NMenuButton* button = AddWidget(*this, new NMenuButton(), GroupDisplayName(*group), Pin_TopLeft, GROUP_X,
		                                RowY(row), ROW_SCALE);
		LinkInColumn(*button, FIRST_GROUP, groupCount, row, firstControl);
		// The index counts hidden groups and the row does not: if group 0 is hidden, the first row
		// is stored with index 1, which is what CurrentGroup needs.
		GroupButtons.insert(index, button);
		++row;
	}
}

void NDefaultControlGroupsMenu::AddControlRows(const NControlGroup& group, bool bindable, int first)
{
	NControlConfig& registry = *NControlConfig::GetInstance();
	// Must equal the number of rows the loop adds: the links use it to tell the last row, whose
	// way down is Back.
	const int count = registry.GetNumVisibleControls(group.name);
	const int firstRow = bindable ? 0 : READ_ONLY_FIRST_ROW;
	NNamedControl* control = nullptr;
	int row = 0;
	for (int index = 0; registry.GetNextControl(group.name, control, index); ++index)
	{
		if (control->hidden)
			continue;
		NMenuButton* widget = bindable ? new NMenuButton() : new NMenuLabel();
		AddWidget(*this, widget, ControlRowText(group, *control), Pin_TopLeft, CONTROL_X, RowY(firstRow + row),
		          ROW_SCALE);
		if (bindable)
			LinkInColumn(*widget, first, count, row, FIRST_GROUP);
		ControlButtons.insert(index, widget);
		++row;
	}
}

void NDefaultControlGroupsMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	switch (message.kind)
	{
	case EMenuMessage::Opened: Select(BACK); break;
	// Back from the binding page or a question: what changed shows at once.
	case EMenuMessage::TopAgain: SetUpButtons(false); break;
	case EMenuMessage::Accept: Accept(); break;
	default: break;
	}
}

void NDefaultControlGroupsMenu::Accept()
{
	NMenuButton* selected = ButtonAt(selectedIndex);
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!selected || !game)
		return;
	NControlConfig& registry = *NControlConfig::GetInstance();
	if (auto* row = GroupButtons.find(selected))
	{
		// The index is copied out before the rebuild, which clears the map that row points into
		// and deletes the selected button.
		CurrentGroup = row->entry.value;
		SetUpButtons(false);
		return;
	}
	if (auto* row = ControlButtons.find(selected))
	{
		// The binding page is given names, found again from the registry indexes, so it does not
		// depend on this page's widgets or record pointers.
		const NHashedString groupName = registry.GetGroupName(CurrentGroup);
		const NHashedString controlName = registry.GetControlName(groupName, row->entry.value);
		NMenuMgr::GetInstance()->OpenMenu(game->GetControlBindingsMenu(groupName, controlName),
		                                  MenuNavigation_Forward);
		return;
	}
	switch (selectedIndex)
	{
	case BACK: NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back); break;
	case RESET: Ask("ConfirmResetControls", OnConfirmedResetControls); break;
	case CLEAR: Ask("ConfirmClearControls", OnConfirmedClearControls); break;
	default: break;
	}
}

void NDefaultControlGroupsMenu::Ask(const char* key, void (*confirmed)(NGameMenu*))
{
	// Accept has already returned if no game is running, so the instance is used without a test.
	NDefaultConfirmationMenu* question = NBaseGame::GetRunningInstance()->GetConfirmationMenu(false);
	question->SetConfirmationText(MenuString(SECTION, key));
	question->OnConfirmed = confirmed;
	// The handlers are static and have no object of their own; this is the menu they rebuild.
	question->CallbackMenu = this;
	NMenuMgr::GetInstance()->OpenMenu(question, MenuNavigation_Forward);
}

void NDefaultControlGroupsMenu::OnConfirmedResetControls(NGameMenu* menu)
{
	// The registry has to change before the rebuild, which reads the row texts from it. The
	// rebuild is a hidden one because this menu is not yet back on top.
	NControlConfig::GetInstance()->ResetToDefaults();
	Self(menu).SetUpButtons(true);
}

void NDefaultControlGroupsMenu::OnConfirmedClearControls(NGameMenu* menu)
{
	// Groups not marked clearable keep their inputs, so their rows read the same after the
	// rebuild.
	NControlConfig::GetInstance()->ClearAll();
	Self(menu).SetUpButtons(true);
}
