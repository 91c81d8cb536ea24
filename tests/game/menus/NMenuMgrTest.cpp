#include <gtest/gtest.h>

#include "NGameMenu.h"
#include "NMenuMgr.h"

namespace
{
class CountedMenu : public NGameMenu
{
public:
	explicit CountedMenu(int* deletions) : deleted(deletions) {}
	~CountedMenu() override { ++*deleted; }

	int* deleted;
};
} // namespace

TEST(NMenuMgrTest, TheManagerOwnsWhatItIsHandedAndShowsNoMenuYet)
{
	NMenuMgr* menus = NMenuMgr::GetInstance();
	int deletions = 0;
	menus->OpenMenu(new CountedMenu(&deletions), MenuNavigation_Forward);
	menus->OpenMenu(nullptr, MenuNavigation_Forward);
	EXPECT_EQ(deletions, 1);
	EXPECT_TRUE(menus->Empty()) << "the game is never paused by a menu";
	delete menus;
	EXPECT_EQ(NMenuMgr::Instance, nullptr);
}
