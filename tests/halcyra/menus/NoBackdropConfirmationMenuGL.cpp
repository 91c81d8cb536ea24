#include <gtest/gtest.h>


#include "GameMenuWindowFixture.h"
#include "NDefaultConfirmationMenu.h"
#include "NMenuMgr.h"
#include "NoBackdropConfirmationMenu.h"

// The question that leaves the picture behind it in view, against the engine's own, over a page of
// the game in play.

namespace
{
class NoBackdropConfirmationMenuGL : public GameMenuWindowFixture
{
protected:
	// A white strip down the window's left edge drawn with the game's HUD, beside the panels; its
	// brightness halfway down.
	int Strip()
	{
		if (!strip)
			strip = AddQuad(halcyra->GetHUDGroupName(), -1.0f, 1.0f, -0.8f, -1.0f, NColor8(255, 255, 255, 255));
		const Picture picture = DrawFrame();
		return picture.At(picture.width / 20, picture.height / 2).r;
	}

	NMesh* strip = nullptr;
};
} // namespace

TEST_F(NoBackdropConfirmationMenuGL, WithItOnTopTheBackdropOpacityIsZeroAndThePictureStaysBright)
{
	const int playing = Strip();
	ASSERT_GT(playing, 200);
	menus->OpenMenu(new NGameMenu(), MenuNavigation_Forward);
	Settle();
	const int underPage = Strip();
	const struct
	{
		const char* what;
		bool withoutBackdrop;
	} cases[] = {{"the engine's question", false}, {"the question without the backdrop", true}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		NDefaultConfirmationMenu* question =
		    c.withoutBackdrop ? new NoBackdropConfirmationMenu(true) : new NDefaultConfirmationMenu(true);
		menus->OpenMenu(question, MenuNavigation_Forward);
		Settle();
		ASSERT_EQ(menus->TopMenu(), question);
		EXPECT_EQ(menus->GetOpacityForBackdrop(), c.withoutBackdrop ? 0.0f : 1.0f);
		if (c.withoutBackdrop)
		{
			EXPECT_GT(Strip(), underPage + 40) << "the picture as in play, " << playing;
		}
		else
		{
			EXPECT_EQ(Strip(), underPage);
		}
		menus->CloseMenu(MenuNavigation_Back);
		Settle();
	}
}
