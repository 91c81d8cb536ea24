#pragma once

#include <cstdint>

#include "NGameMenu.h"
#include "NUtilMap.h"

class NControlGroup;

// The control registry as the player sees it: a column of the visible groups and, beside it, a row
// per visible control of the chosen group naming its inputs. A group row shows that group; a
// control row opens the binding page for it. Reset and Clear act on the whole registry after a
// Yes/No question. A group that cannot be cleared is listed read-only under "CannotBind" unless
// "DevMode" is on. Every change of group and every return to the menu builds every widget anew.
class NDefaultControlGroupsMenu : public NGameMenu
{
public:
	NDefaultControlGroupsMenu();
	~NDefaultControlGroupsMenu() override;

	void Handle(EMenuMessage const& message, void* payload) override;
	// Deletes and builds every widget from the registry as it is; the selected index stays. While
	// the menu is not on top (hidden), the highlights stay hidden for the opening to show.
	void SetUpButtons(bool hidden);

	// The question's Yes: the registry changed, and the menu given built again.
	static void OnConfirmedResetControls(NGameMenu* menu);
	static void OnConfirmedClearControls(NGameMenu* menu);

	// The registry index of the listed group, hidden groups counted.
	int32_t CurrentGroup = 0;
	// Rows to the registry index of their group, and to the index of their control within it
	// (hidden ones counted). The widget list owns the rows.
	NUtilMap<int, NMenuButton*> GroupButtons;
	NUtilMap<int, NMenuButton*> ControlButtons;

	static constexpr int GROUPS_LABEL = 0;
	static constexpr int HEADER = 1;
	static constexpr int BACK = 2;
	static constexpr int RESET = 3;
	static constexpr int CLEAR = 4;
	static constexpr int FIRST_GROUP = 5;

private:
	void AddFixedWidgets(const NControlGroup* group, int groupCount);
	void AddGroupRows(int groupCount, bool bindable);
	// Rows from widget index first on.
	void AddControlRows(const NControlGroup& group, bool bindable, int first);
	void Accept();
	void Ask(const char* key, void (*confirmed)(NGameMenu*));
};
