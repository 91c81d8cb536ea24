#pragma once

#include <cstdint>

#include "EMoveDirection.h"
#include "MenuNavigation.h"
#include "MenuState.h"
#include "NColor8.h"
#include "NHashedString.h"
#include "NMenuInputHandler.h"
#include "NString.h"
#include "NUtilVector.h"
#include "NVec2.h"

class NConfigSlider;
class NMenuButton;
class NMenuLabel;
class NMenuUnderlay;
struct MenuMouseRecord;

// Base of every menu: a flat list of widgets and the panels behind them, in menu units (1024 x 768,
// y downwards). It keeps which widget is selected and which is edited, moves the selection with
// the navigation messages, turns mouse clicks into messages, starts and ends edits, closes the menu
// on cancel and draws the widgets each frame. A derived menu builds its widgets in its
// constructor, acts on accept in its own Handle and passes every message to this one first.
class NGameMenu : public NMenuInputHandler
{
public:
	NGameMenu() = default;
	// Deletes the widgets and the panels.
	~NGameMenu() override;

	void Handle(EMenuMessage const& message, void* payload) override;
	// Follows the selected widget's link for the direction, else goes to the nearest selectable
	// widget that way, else wraps to the farthest one the other way.
	virtual void MoveSelection(EMoveDirection direction);
	// Steps the selected draggable widget: up and left by -1, down and right by 1.
	virtual void StepDraggable(EMoveDirection direction);
	// Whether the demo's idle count goes on while this menu is on top.
	virtual bool AllowDemoReset() const;
	virtual bool IsTitleScreenMenu() const;
	// Whether the menu backdrop fades in and out with this menu.
	virtual bool CanFadeBackgroundIn() const;
	virtual bool CanFadeBackgroundOut() const;
	// True keeps the menu from sliding in that navigation and fade.
	virtual bool FilterScroll(MenuNavigation navigation, MenuState state) const;
	// The menu's say on the values the manager and the materials work out; the base leaves them.
	virtual void OverrideBackdropOpacity(float& opacity) const;
	virtual void OverrideXOffset(float& offset) const;
	virtual void OverrideYOffset(float& offset) const;
	virtual void OverrideTitleYOffset(float& offset) const;
	virtual void OverrideMenuOpacity(float& opacity) const;

	// The menu owns the widget from here on.
	void AddButton(NMenuButton* button);
	// Deletes every widget (the selected index stays) or every panel.
	void ClearButtons();
	void ClearUnderlays();
	void AddUnderlay(NMenuUnderlay* underlay);
	// A panel centred on the box of the widgets (or of all this menu's widgets), larger by the margin
	// on each side; added, and answered.
	NMenuUnderlay* AddEncompassingUnderlay(NUtilVector<NMenuButton*> const& enclosed, NVec2 margin);
	NMenuUnderlay* AddEncompassingUnderlay(NVec2 margin);
	// A slider on the preference (section, key) pinned middle left at (x, y), with its name label
	// right-aligned 16 units before it and its value label 16 units after its bar: three widgets
	// added in that order. Range, step, value and a notch at the default come from the
	// preference's slider data; the value is written back at once in the value format. The hint
	// label, if any, is the menu's and shows the hint while the slider is selected.
	NConfigSlider* AddSlider(float x, float y, float labelScale, float sliderScale, NHashedString section,
	                         NHashedString key, NString const& nameText, NString const& hintText,
	                         NMenuLabel* hintLabel, NString const& valueFormat);
	// Queues this menu's close with the manager, once: Back and the cancel input in one frame would
	// otherwise close the menu beneath too. False when the close was asked for already, or the
	// manager refused it.
	bool RequestClose(MenuNavigation navigation);
	// -1 selects nothing.
	void Select(int index);
	void Edit(int index);
	// The widget being edited, else the menu itself: whatever the manager sends goes there.
	NMenuInputHandler* GetCurrentInputHandler();
	// The widgets' highlight quads and, when the game wants them, the panels.
	void SetButtonBackgroundVisibility(bool visible);
	// The colour that tells the widget's state: static, unavailable, selectable or editable.
	NColor8 GetDrawColorForButton(const NMenuButton* button) const;
	// The widget at the index; null for -1 or an index past the list.
	NMenuButton* ButtonAt(int index) const;

	// Window pixels into menu units, with and without the menu area's offsets.
	static void TransformPoint(NVec2& point);
	static void TransformDirection(NVec2& direction);

	static constexpr NColor8 COLOR_Static{192, 192, 192, 255};
	static constexpr NColor8 COLOR_Unavailable{64, 64, 64, 255};
	static constexpr NColor8 COLOR_Selectable_Unselected{128, 128, 128, 255};
	static constexpr NColor8 COLOR_Selectable_Selected{255, 255, 255, 255};
	static constexpr NColor8 COLOR_Editable_Unselected_NotEditing{255, 255, 153, 255};
	static constexpr NColor8 COLOR_Editable_Selected_NotEditing{255, 255, 255, 255};
	static constexpr NColor8 COLOR_Editable_Unselected_Editing{255, 255, 255, 255};
	static constexpr NColor8 COLOR_Editable_Selected_Editing{255, 255, 255, 255};

	// Owned, in the order added: the index is a widget's identity for selection, edits and links.
	NUtilVector<NMenuButton*> buttons;
	NUtilVector<NMenuUnderlay*> underlays;
	int32_t selectedIndex = -1;
	int32_t editingIndex = -1;
	float fadeInTime = 0.25f;
	float fadeOutTime = 0.25f;
	// Set by menus that treat cancel themselves: the base then leaves the menu open.
	bool cancelHandled = false;
	// Set only by NMenuMgr::FakeContinuity on a menu queued to open.
	bool continuityBackground = false;
	bool continuityScroll = false;
	// While above 0 an accept takes one off instead of playing the menu sound.
	int32_t acceptSoundsToSkip = 0;
	// Set by the settings pages when something was changed that leaving should confirm.
	bool changesPending = false;
	// This menu has queued its close.
	bool closeRequested = false;

protected:
	// The manager's menu sound, once.
	static void PlayMenuSound();

private:
	void HandleNavigation(EMoveDirection direction, bool draggable);
	void HandleAccept();
	void HandleMouse(const MenuMouseRecord& mouse);
	void ClickButton(int index, NVec2 point);
	void DrawButtons();
	void EndEdit();
	// The nearest selectable widget along the direction, else the farthest one the other way; -1
	// for none.
	int FindMoveTarget(EMoveDirection direction) const;
	// The widget's position minus the selected one's along the direction, signed to point ahead.
	float DistanceAhead(EMoveDirection direction, int index) const;
};
