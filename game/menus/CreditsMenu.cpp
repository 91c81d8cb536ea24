/*
 * Lays out the credits once, on construction, from a table of string keys. A single y runs down
 * the page: AddLine places a label at it and moves it on, and AdvanceLine alone leaves a gap.
 */
#include "CreditsMenu.h"

#include "DefaultMenuWidgets.h"
#include "HalcyraMenuText.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "OptionPages.h"

namespace
{
const char* const SECTION = "CreditsMenu";
constexpr float LEFT = 256.0f;
constexpr float INDENT = 32.0f;

// Each group's heading, then its indented lines.
const char* const GROUPS[][4] = {
    {"Line1A", "Line1B"},
    {"Line2A", "Line2B"},
    {"Line3A", "Line3B", "Line3C"},
    {"Line4A", "Line4B", "Line4C", "Line4D"},
};
constexpr int GROUP_COUNT = (int)(sizeof(GROUPS) / sizeof(GROUPS[0]));
} // namespace

CreditsMenu::CreditsMenu()
{
	AddWidget(*this, new NMenuButton(), HalcyraMenuText(SECTION, "Back"), Pin_MiddleLeft, LEFT, 672.0f, 0.8f);
	float y = 96.0f;
	for (int group = 0; group < GROUP_COUNT; ++group)
	{
		// Shorter groups are filled up with null pointers, so the first null ends the group.
		for (int line = 0; line < 4 && GROUPS[group][line]; ++line)
			AddLine(HalcyraMenuText(SECTION, GROUPS[group][line]), line == 0 ? 0.0f : INDENT, y);
		// A gap follows each group but the last. The first heading is at 96, its line at 126.24,
		// and after the gap at 156.48 the second heading is at 186.72.
		if (group + 1 < GROUP_COUNT)
			AdvanceLine(y);
	}
	AddPanelsBesideBack(*this, NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void CreditsMenu::AddLine(const NString& text, float indent, float& y)
{
	AddWidget(*this, new NMenuLabel(), text, Pin_MiddleLeft, LEFT + indent, y, 0.6f);
	AdvanceLine(y);
}

void CreditsMenu::AdvanceLine(float& y)
{
	y += LINE_HEIGHT;
}

void CreditsMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::Accept)
		RequestClose(MenuNavigation_Back);
}
