#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameMenuWindowFixture.h"
#include "NFont.h"
#include "NMenuMgr.h"
#include "NMenuTextEntry.h"
#include "RandomizerMenu.h"

// The new game's choice page in the game's window, worked with keys and clicks: what it hands its
// opener's callback, and its seed field.

namespace
{
struct Call
{
	NGameMenu* menu;
	bool random;
	std::string seed;
};
std::vector<Call> calls;

void Record(NGameMenu* menu, bool random, const NString& seed)
{
	calls.push_back({menu, random, seed.GetText()});
}

class RandomizerMenuGL : public GameMenuWindowFixture
{
protected:
	void SetUp() override
	{
		GameMenuWindowFixture::SetUp();
		calls.clear();
	}
	RandomizerMenu* Open()
	{
		RandomizerMenu* page = new RandomizerMenu();
		page->SettingsCallback = Record;
		page->CallbackMenu = &opener;
		menus->OpenMenu(page, MenuNavigation_Forward);
		Settle();
		EXPECT_EQ(menus->TopMenu(), page);
		return page;
	}
	void Click(const NMenuButton* button)
	{
		PointAt(NVec2(button->x, button->y));
		input.PressButton(1);
		Frame();
		input.ReleaseButton(1);
		Frame();
	}
	// The field beside Seed selected with the arrows and its edit begun with Enter.
	void EditSeed(RandomizerMenu* page)
	{
		Tap(XK_Down);
		Tap(XK_Down);
		Tap(XK_Right);
		ASSERT_EQ(page->selectedIndex, 3);
		Tap(XK_Return);
		ASSERT_TRUE(page->SeedEntry->editing);
	}
	static bool IsSeed(const std::string& seed)
	{
		if (seed.size() != 9 || seed[4] != ' ')
			return false;
		for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
		{
			if (std::string("BCDFGHJKLMNPQRSTVWXYZ").find(seed[(size_t)i]) == std::string::npos)
				return false;
		}
		return true;
	}

	NGameMenu opener;
};
} // namespace

// Opened on Original; the seed is four consonants, a blank and four more, from rand(), which the page
// never seeds: a second page takes the next eight values.
TEST_F(RandomizerMenuGL, ThePageOpensOnOriginalWithASeedDrawnFromRand)
{
	srand(124);
	std::unique_ptr<RandomizerMenu> first(new RandomizerMenu());
	std::unique_ptr<RandomizerMenu> second(new RandomizerMenu());
	srand(124);
	EXPECT_EQ(first->SeedEntry->text, RandomizerMenu::MakeRandomSeed());
	EXPECT_EQ(second->SeedEntry->text, RandomizerMenu::MakeRandomSeed());
	for (int i = 0; i < 64; ++i)
	{
		const std::string seed = RandomizerMenu::MakeRandomSeed().GetText();
		EXPECT_TRUE(IsSeed(seed)) << seed;
	}
	RandomizerMenu* page = Open();
	page->Select(2);
	Tap(XK_Up);
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	page = Open();
	EXPECT_EQ(page->selectedIndex, 0);
	EXPECT_EQ(page->ButtonAt(0)->text, NString("Original Items"));
	float width = 0.0f;
	float height = 0.0f;
	const NString& label = page->ButtonAt(2)->text;
	halcyra->GetDefaultMenuFont()->MeasureText(label.GetText(), label.byteLength, width, height, 0.75f, 0.75f,
	                                           0.0f, 0.0f);
	EXPECT_NEAR(page->SeedEntry->left, 256.0f + width + 32.0f, 1.0f) << "32 units right of the Seed text, on a whole unit";
}

// Each choice closes the page and hands the opener the flag and the seed shown, by key or click.
TEST_F(RandomizerMenuGL, AChoiceClosesThePageAndHandsOverTheFlagAndTheSeed)
{
	const struct
	{
		const char* what;
		int downs;
		bool click;
		bool random;
	} cases[] = {
	    {"Original by Enter", 0, false, false},
	    {"Random by Enter", 1, false, true},
	    {"Random by a click", 0, true, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		calls.clear();
		RandomizerMenu* page = Open();
		const std::string seed = page->SeedEntry->text.GetText();
		for (int i = 0; i < c.downs; ++i)
			Tap(XK_Down);
		if (c.click)
			Click(page->ButtonAt(1));
		else
			Tap(XK_Return);
		Settle();
		EXPECT_TRUE(menus->Empty());
		ASSERT_EQ(calls.size(), 1u);
		EXPECT_EQ(calls[0].menu, &opener);
		EXPECT_EQ(calls[0].random, c.random);
		EXPECT_EQ(calls[0].seed, seed);
	}
}

// Cancel while editing restores the seed of the edit's start and leaves the page open; a second
// cancel closes it with no callback.
TEST_F(RandomizerMenuGL, CancelWhileEditingRestoresTheSeedAndASecondCancelClosesThePage)
{
	RandomizerMenu* page = Open();
	const std::string seed = page->SeedEntry->text.GetText();
	EditSeed(page);
	for (KeySym key : {XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_BackSpace})
		Tap(key);
	Type(" x y");
	EXPECT_EQ(std::string(page->SeedEntry->text.GetText()), seed.substr(0, 5) + " x y");
	Tap(XK_Escape);
	EXPECT_EQ(std::string(page->SeedEntry->text.GetText()), seed);
	EXPECT_EQ(menus->TopMenu(), page);
	Tap(XK_Escape);
	Settle();
	EXPECT_TRUE(menus->Empty());
	EXPECT_TRUE(calls.empty()) << "cancel calls nothing back";
}

// Seed draws anew over typed text; typed text, blanks and lower case, reaches the callback as shown
// with either choice.
TEST_F(RandomizerMenuGL, SeedDrawsAnewAndTypedTextReachesTheCallbackAsShown)
{
	RandomizerMenu* page = Open();
	const std::string seed = page->SeedEntry->text.GetText();
	EditSeed(page);
	Type("ab");
	Tap(XK_Return);
	EXPECT_EQ(std::string(page->SeedEntry->text.GetText()), seed + "ab");
	Click(page->ButtonAt(2));
	const std::string drawn = page->SeedEntry->text.GetText();
	EXPECT_TRUE(IsSeed(drawn)) << "a fresh seed over the typed text: " << drawn;
	Click(page->SeedEntry);
	ASSERT_TRUE(page->SeedEntry->editing) << "a click edits the field";
	Type(" q r");
	Tap(XK_Return);
	Click(page->ButtonAt(0));
	Settle();
	EXPECT_TRUE(menus->Empty());
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_FALSE(calls[0].random) << "Original";
	EXPECT_EQ(calls[0].seed, drawn + " q r");
}
