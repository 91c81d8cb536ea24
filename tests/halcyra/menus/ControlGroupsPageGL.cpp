#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HalcyraGameFixture.h"
#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NDefaultControlGroupsMenu.h"
#include "NMenuButton.h"

// The engine's control groups page in the game, on the string tables its packs ship: every group
// it lists, the game's two among them, names itself and each input of its controls.

namespace
{
using ControlGroupsPageGL = HalcyraGameFixture;

std::vector<std::string> Texts(const NGameMenu& page)
{
	std::vector<std::string> texts;
	for (const NMenuButton* widget : page.buttons)
		texts.push_back(widget->text.GetText());
	return texts;
}
} // namespace

TEST_F(ControlGroupsPageGL, EveryListedGroupAndInputIsNamed)
{
	EnterPlay();
	NDefaultControlGroupsMenu page;
	NControlConfig& registry = *NControlConfig::GetInstance();
	std::vector<std::string> groups;
	for (int index = 0; index < registry.GetNumGroups(); ++index)
	{
		if (registry.groups[(unsigned)index]->hidden)
			continue;
		page.CurrentGroup = index;
		page.SetUpButtons(true);
		for (const std::string& text : Texts(page))
			EXPECT_EQ(text.find(" not found]"), std::string::npos) << text;
		groups.push_back(page.buttons[NDefaultControlGroupsMenu::HEADER]->text.GetText());
	}
	EXPECT_EQ(groups, (std::vector<std::string>{"Gameplay Controls", "Overworld Controls", "General Controls",
	                                            "Utility Controls", "Menus Controls"}));
	page.CurrentGroup = registry.FindGroupIndex(NHashedString("Gameplay"));
	page.SetUpButtons(true);
	const std::vector<std::string> texts = Texts(page);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Move left: Left, Keypad 4, A"), texts.end());
}
