/*
 * Routes menu messages to selection, edits, closing and drawing, and owns the widgets and panels
 * these act on. The selected and the edited widget are kept as indices and looked up through
 * ButtonAt at each use, so no pointer outlives a rebuilt list. Accept on an editable widget starts
 * an edit, and from then on GetCurrentInputHandler answers that widget instead of the menu, until
 * EditEnd comes back here.
 */
#include "NGameMenu.h"

#include "MenuMouseRecord.h"
#include "NAudioMgr.h"
#include "NBaseGame.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"

namespace
{
template <typename T> void DeleteAll(NUtilVector<T*>& entries)
{
	for (T* entry : entries)
		delete entry;
	// Without this the list would go on holding pointers to deleted entries.
	entries.clear();
}

// Full white on full white gives 254: the channels are divided by 256.
NColor8 Modulated(NColor8 color, NColor8 by)
{
	return NColor8((uint8_t)(color.r * by.r / 256), (uint8_t)(color.g * by.g / 256), (uint8_t)(color.b * by.b / 256),
	               (uint8_t)(color.a * by.a / 256));
}
} // namespace

NGameMenu::~NGameMenu()
{
	ClearButtons();
	ClearUnderlays();
}

void NGameMenu::Handle(EMenuMessage const& message, void* payload)
{
	switch (message.kind)
	{
	case EMenuMessage::NavUp: HandleNavigation(MoveDirection_Up, false); break;
	case EMenuMessage::NavDown: HandleNavigation(MoveDirection_Down, false); break;
	case EMenuMessage::NavLeft: HandleNavigation(MoveDirection_Left, true); break;
	case EMenuMessage::NavRight: HandleNavigation(MoveDirection_Right, true); break;
	case EMenuMessage::Next: MoveSelection(MoveDirection_Next); break;
	case EMenuMessage::Accept: HandleAccept(); break;
	case EMenuMessage::Cancel:
		if (!cancelHandled)
			RequestClose(MenuNavigation_Back);
		break;
	case EMenuMessage::Mouse:
		if (payload)
			HandleMouse(*static_cast<const MenuMouseRecord*>(payload));
		break;
	case EMenuMessage::Opened:
		// A selection made before the menu opened is kept; only -1 falls back to the first widget.
		if (selectedIndex == -1)
			Select(0);
		SetButtonBackgroundVisibility(true);
		break;
	case EMenuMessage::TopAgain: SetButtonBackgroundVisibility(true); break;
	case EMenuMessage::Closing:
	case EMenuMessage::Covered: SetButtonBackgroundVisibility(false); break;
	case EMenuMessage::Draw: DrawButtons(); break;
	case EMenuMessage::EditEnd: EndEdit(); break;
	default: break;
	}
}

// Up and down step a vertically draggable widget, left and right a horizontally draggable one.
void NGameMenu::HandleNavigation(EMoveDirection direction, bool horizontal)
{
	const NMenuButton* selected = ButtonAt(selectedIndex);
	// Only the widget's own axis steps it: up and down on a horizontal slider still move the
	// selection.
	if (selected && (horizontal ? selected->DraggableX() : selected->DraggableY()))
		StepDraggable(direction);
	else
		MoveSelection(direction);
}

void NGameMenu::HandleAccept()
{
	// A skip is spent by any accept, even one with nothing selected.
	if (acceptSoundsToSkip > 0)
		--acceptSoundsToSkip;
	else
		PlayMenuSound();
	NMenuButton* selected = ButtonAt(selectedIndex);
	if (!selected || !selected->Editable())
		return;
	// The index is set before EditStart goes out, so GetCurrentInputHandler already answers the
	// widget by then.
	editingIndex = selectedIndex;
	selected->SetEditing(true);
	NMenuMgr::GetInstance()->MessageInputHandler(EMenuMessage{EMenuMessage::EditStart}, nullptr);
}

void NGameMenu::EndEdit()
{
	// An EditEnd with no edit running stays silent.
	if (editingIndex == -1)
		return;
	PlayMenuSound();
	if (NMenuButton* edited = ButtonAt(editingIndex))
		edited->SetEditing(false);
	editingIndex = -1;
}

void NGameMenu::DrawButtons()
{
	// The manager's colour scales every widget alike: a channel of 128 under a manager channel of
	// 128 draws as 64.
	const NColor8 manager = NMenuMgr::GetInstance()->color;
	for (NMenuButton* button : buttons)
	{
		if (button)
			button->Draw(Modulated(GetDrawColorForButton(button), manager), NColor8(255, 255, 255, 255), false);
	}
}

// Nothing plays without an audio manager, and none is made for it.
void NGameMenu::PlayMenuSound()
{
	if (NAudioMgr::Instance)
		NAudioMgr::Instance->PlaySound(NMenuMgr::GetInstance()->menuSound, false);
}

bool NGameMenu::AllowDemoReset() const
{
	return false;
}

bool NGameMenu::IsTitleScreenMenu() const
{
	return false;
}

bool NGameMenu::CanFadeBackgroundIn() const
{
	return false;
}

bool NGameMenu::CanFadeBackgroundOut() const
{
	return false;
}

bool NGameMenu::FilterScroll(MenuNavigation, MenuState) const
{
	return false;
}

void NGameMenu::OverrideBackdropOpacity(float&) const {}

void NGameMenu::OverrideXOffset(float&) const {}

void NGameMenu::OverrideYOffset(float&) const {}

void NGameMenu::OverrideTitleYOffset(float&) const {}

void NGameMenu::OverrideMenuOpacity(float&) const {}

void NGameMenu::AddButton(NMenuButton* button)
{
	// The widget must not be null here, although the loops over the list skip null entries.
	button->owner = this;
	buttons.push(button);
}

void NGameMenu::ClearButtons()
{
	// Both indices keep their values; ButtonAt answers null for them until the list is filled that
	// far again.
	DeleteAll(buttons);
}

void NGameMenu::ClearUnderlays()
{
	DeleteAll(underlays);
}

void NGameMenu::AddUnderlay(NMenuUnderlay* underlay)
{
	underlays.push(underlay);
}

// A box no widget widened (none given, or none measured) is a point at the centre of the menu
// area rather than an inside-out panel.
NMenuUnderlay* NGameMenu::AddEncompassingUnderlay(NUtilVector<NMenuButton*> const& enclosed, NVec2 margin)
{
	// The box starts inside out, so the first measured widget can set both corners.
	NVec2 minimum(10000.0f, 10000.0f);
	NVec2 maximum(-10000.0f, -10000.0f);
	for (const NMenuButton* button : enclosed)
	{
		if (button)
			button->AdjustBounds(minimum, maximum);
	}
	// Written as a negated test so that a NaN bound also falls back to the centre.
	if (!(minimum.x <= maximum.x && minimum.y <= maximum.y))
		minimum = maximum = NVec2(512.0f, 384.0f);
	NMenuUnderlay* underlay = new NMenuUnderlay();
	// With widgets from x 100 to 300 and a margin of 16, the panel is 232 wide and centred at x
	// 200.
	underlay->SetDimensions(maximum.x - minimum.x + 2.0f * margin.x, maximum.y - minimum.y + 2.0f * margin.y);
	underlay->SetLocation(Pin_Center, (minimum.x + maximum.x) * 0.5f, (minimum.y + maximum.y) * 0.5f);
	AddUnderlay(underlay);
	return underlay;
}

NMenuUnderlay* NGameMenu::AddEncompassingUnderlay(NVec2 margin)
{
	return AddEncompassingUnderlay(buttons, margin);
}

bool NGameMenu::RequestClose(MenuNavigation navigation)
{
	if (closeRequested)
		return false;
	// A refusal leaves the flag false, so a later request can try again.
	closeRequested = NMenuMgr::GetInstance()->CloseMenu(navigation);
	return closeRequested;
}

void NGameMenu::Select(int index)
{
	// The index is stored unchecked, and OnSelected runs even if it did not change: hovering
	// selects the same widget again with each mouse message.
	selectedIndex = index;
	if (NMenuButton* selected = ButtonAt(index))
		selected->OnSelected();
}

void NGameMenu::Edit(int index)
{
	// Sets the index alone; the widget's editing flag and the EditStart message are left to
	// HandleAccept.
	editingIndex = index;
}

NMenuInputHandler* NGameMenu::GetCurrentInputHandler()
{
	NMenuButton* edited = ButtonAt(editingIndex);
	// A widget that stopped being editable no longer takes the input, even while editingIndex
	// points at it.
	if (edited && edited->Editable())
		return edited;
	return this;
}

void NGameMenu::SetButtonBackgroundVisibility(bool visible)
{
	for (NMenuButton* button : buttons)
	{
		if (button)
			button->SetBackgroundVisible(visible);
	}
	NBaseGame* game = NBaseGame::GetRunningInstance();
	// The highlights have changed by now; only the panels depend on the running game.
	if (!game || !game->GameWantsMenuUnderlays())
		return;
	for (NMenuUnderlay* underlay : underlays)
	{
		if (underlay)
			underlay->SetVisible(visible);
	}
}

NColor8 NGameMenu::GetDrawColorForButton(const NMenuButton* button) const
{
	const bool selected = button == ButtonAt(selectedIndex);
	const NMenuButton* edited = ButtonAt(editingIndex);
	const bool beingEdited = edited && button == edited;
	const bool another = edited && button != edited;
	const bool editable = button->Editable();
	// The order of the tests decides: while one widget is edited, a static label keeps its 192
	// grey, but every other widget turns 64 grey, the selected one included.
	if (!editable && !button->Selectable())
		return COLOR_Static;
	if (another)
		return COLOR_Unavailable;
	if (editable)
	{
		if (beingEdited)
			return selected ? COLOR_Editable_Selected_Editing : COLOR_Editable_Unselected_Editing;
		return selected ? COLOR_Editable_Selected_NotEditing : COLOR_Editable_Unselected_NotEditing;
	}
	return selected ? COLOR_Selectable_Selected : COLOR_Selectable_Unselected;
}

NMenuButton* NGameMenu::ButtonAt(int index) const
{
	// Callers rely on the null as their sign that nothing is selected or edited.
	return index >= 0 && (unsigned int)index < buttons.count ? buttons[(unsigned int)index] : nullptr;
}
