/*
 * Lists the entries of the options root and opens the pages the base class does not. The listing
 * and the opening are linked by name alone: an accepted entry's name goes to the base class first,
 * and is looked up in the table of pages if that declines it.
 */
#include "HalcyraOptionsMenu.h"

#include <array>

#include "AnaglyphMenu.h"
#include "CreditsMenu.h"
#include "HalcyraCRTMenu.h"
#include "NMenuMgr.h"

namespace
{
struct Entry
{
	const char* name;
	const char* file;
};
// The order here is the order in which the entries are handed over.
const Entry ENTRIES[] = {{"Game", "Menus"},     {"CRT", "HalcyraMenus"},    {"Anaglyph", "HalcyraMenus"},
                         {"Video", "Menus"},    {"Audio", "Menus"},         {"Controls", "Menus"},
                         {"Language", "Menus"}, {"Credits", "HalcyraMenus"}};

// The game's own pages, each made anew for every accept.
struct Page
{
	const char* name;
	NGameMenu* (*make)();
};
// The names must equal those in ENTRIES, or the entry would be listed without a page to open.
const Page PAGES[] = {
    {"CRT", []() -> NGameMenu* { return new HalcyraCRTMenu(); }},
    {"Anaglyph", []() -> NGameMenu* { return new AnaglyphMenu(); }},
    {"Credits", []() -> NGameMenu* { return new CreditsMenu(); }},
};
constexpr size_t PAGE_COUNT = sizeof(PAGES) / sizeof(PAGES[0]);
} // namespace

void HalcyraOptionsMenu::AssembleSubMenuData(NUtilVector<NSubMenuDatum>& data)
{
	static const NHashedString section("OptionsMenu");
	for (const Entry& entry : ENTRIES)
	{
		const NHashedString name(entry.name);
		// The name serves twice, as the entry's identity and as its text key.
		data.push(NSubMenuDatum{name, NHashedString(entry.file), section, name});
	}
}

bool HalcyraOptionsMenu::HandleSubMenu(NHashedString name)
{
	if (NDefaultOptionsMenu::HandleSubMenu(name))
		return true;
	static const std::array<NHashedString, PAGE_COUNT> names = []
	{
		std::array<NHashedString, PAGE_COUNT> interned;
		for (size_t i = 0; i < PAGE_COUNT; ++i)
			interned[i] = NHashedString(PAGES[i].name);
		return interned;
	}();
	for (size_t i = 0; i < PAGE_COUNT; ++i)
	{
		if (name != names[i])
			continue;
		NMenuMgr::GetInstance()->OpenMenu(PAGES[i].make(), MenuNavigation_Forward);
		return true;
	}
	// Reports a name that neither the base class nor the table knows as unhandled.
	return false;
}
