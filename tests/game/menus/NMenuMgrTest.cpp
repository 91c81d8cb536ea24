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

TEST(NMenuMgrTest, EveryOpenAndCloseAllRequestIsKeptWithItsMenuClassAndNavigation)
{
	class OtherMenu : public NGameMenu
	{
	};
	NMenuMgr* menus = NMenuMgr::GetInstance();
	int deletions = 0;
	menus->CloseAll(MenuNavigation_Back);
	menus->OpenMenu(new CountedMenu(&deletions), MenuNavigation_Forward);
	menus->OpenMenu(nullptr, MenuNavigation_Back);
	menus->OpenMenu(new OtherMenu(), MenuNavigation_Back);
	menus->CloseAll(MenuNavigation_Forward);
	const struct
	{
		const std::type_info* menuClass;
		MenuNavigation navigation;
	} expected[] = {
	    {nullptr, MenuNavigation_Back},
	    {&typeid(CountedMenu), MenuNavigation_Forward},
	    {&typeid(OtherMenu), MenuNavigation_Back},
	    {nullptr, MenuNavigation_Forward},
	};
	ASSERT_EQ(menus->requests.count, 4u) << "a null menu is no request";
	for (unsigned int i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(i);
		const NMenuMgr::Request& request = menus->requests[i];
		if (expected[i].menuClass)
		{
			ASSERT_NE(request.menuClass, nullptr);
			EXPECT_TRUE(*request.menuClass == *expected[i].menuClass);
		}
		else
		{
			EXPECT_EQ(request.menuClass, nullptr);
		}
		EXPECT_EQ(request.navigation, expected[i].navigation);
	}
	EXPECT_EQ(deletions, 1) << "the opened menus are still deleted";
	EXPECT_TRUE(menus->Empty());
	delete menus;
}
