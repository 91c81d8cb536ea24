#include <gtest/gtest.h>

#include <SDL_clipboard.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuWindowFixture.h"
#include "NConfigFile.h"
#include "NConfigSlider.h"
#include "NDefaultFont.h"
#include "NDefaultTextEntryMenu.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuTextEntry.h"
#include "NTimer.h"
#include "TestFiles.h"

// The widget test page as the console's "uitest" opens it in a shown window: its text field is
// edited with real typed text and keys, and judged by its texts, what it queues to draw and the
// picture read back.

namespace
{
const KeySym EURO = 0x10020AC;
// U+1F600, four bytes in UTF-8.
const KeySym FACE = 0x101F600;

class TextEntryMenuGL : public MenuWindowFixture
{
protected:
	void SetUp() override
	{
		StartMenus(1024, 768);
		// The command is a developer's.
		game->DevMode = true;
	}

	// Typed into the console, as a developer opens it.
	NDefaultTextEntryMenu* OpenWithCommand()
	{
		Tap(XK_grave);
		for (char c : std::string("uitest"))
			input.Type((KeySym)c);
		Frame();
		Tap(XK_Return);
		Tap(XK_grave);
		Settle();
		NDefaultTextEntryMenu* page = dynamic_cast<NDefaultTextEntryMenu*>(menus->TopMenu());
		EXPECT_TRUE(page);
		return page;
	}
	NDefaultTextEntryMenu* Open(bool withCancel)
	{
		NDefaultTextEntryMenu* page = static_cast<NDefaultTextEntryMenu*>(game->GetTextEntryMenu(withCancel));
		Show(page);
		return page;
	}
	// Up and down from where the selection is, as a player finds the widget.
	void SelectWithArrows(NGameMenu* page, const NMenuButton* widget, KeySym key)
	{
		for (int i = 0; i < 6 && page->ButtonAt(page->selectedIndex) != widget; ++i)
			Tap(key);
		ASSERT_EQ(page->ButtonAt(page->selectedIndex), widget);
	}
	// The field selected with Down from Accept and its edit begun with Enter.
	void StartEditing(NDefaultTextEntryMenu* page)
	{
		SelectWithArrows(page, page->TextEntry, XK_Down);
		Tap(XK_Return);
		ASSERT_TRUE(page->TextEntry->editing);
	}
	void Type(std::initializer_list<KeySym> characters)
	{
		for (KeySym character : characters)
			input.Type(character);
		// Typed text reaches the field after the frame is drawn, and shows in the next.
		Frames(2);
	}
	// The texts the field queues to draw in one pass of the menus, at their x in menu units from
	// the field's left.
	std::vector<std::pair<std::string, float>> Queued(const NMenuTextEntry* field)
	{
		NFont* font = game->GetDefaultMenuFont();
		font->queuedStrings.clear();
		menus->DrawMenu();
		std::vector<std::pair<std::string, float>> texts;
		for (const NFont::QueuedString& queued : font->queuedStrings)
		{
			// Not the shadows, two units lower.
			if (queued.y == field->top)
				texts.emplace_back(std::string(queued.text, queued.length), queued.x - field->left);
		}
		font->queuedStrings.clear();
		return texts;
	}
	static std::vector<std::string> TextsOf(const std::vector<std::pair<std::string, float>>& queued)
	{
		std::vector<std::string> texts;
		for (const auto& entry : queued)
			texts.push_back(entry.first);
		return texts;
	}
	float WidthOfOpening(const NMenuTextEntry* field)
	{
		float width = 0.0f;
		float height = 0.0f;
		game->GetDefaultMenuFont()->MeasureText("[ ", 2, width, height, field->scale, field->scale, 0.0f,
		                                        0.0f);
		return width;
	}
	// Pixels of the field's lower half that differ between two pictures.
	int Differing(const Picture& a, const Picture& b, const NMenuTextEntry* field) const
	{
		const NVec2 from = WindowPixel(NVec2(field->left, field->top + field->height * 0.5f));
		const NVec2 to = WindowPixel(NVec2(field->left + field->width, field->top + field->height));
		int count = 0;
		for (int y = (int)from.y; y < (int)to.y; ++y)
		{
			for (int x = (int)from.x; x < (int)to.x; ++x)
			{
				const NColor8 p = a.At(x, y);
				const NColor8 q = b.At(x, y);
				count += p.r != q.r || p.g != q.g || p.b != q.b;
			}
		}
		return count;
	}
	// The next frame's picture with the cursor's blink clock this long after the last change.
	// The blink follows the real clock, which the next frame reads a little after now: the times
	// asked for lie well inside their phases, so that little shows nothing.
	Picture ShownAfterChange(NMenuTextEntry* field, float seconds)
	{
		field->backend.lastChange = gTimer->getAbsoluteTime() - seconds;
		Frame();
		return Shown();
	}
};
} // namespace

// The header the command sets, the scene behind not darkened, and how the page closes: without
// Cancel only Accept does.
TEST_F(TextEntryMenuGL, TheCommandOpensThePageWithItsHeaderOverAnUndarkenedScene)
{
	Frame();
	const Picture before = Shown();
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_TRUE(page);
	EXPECT_EQ(page->HeaderLabel->text, NString("Test Menu"));
	EXPECT_FALSE(page->HasCancel);
	EXPECT_EQ(page->TextEntry->text, NString("Text Entry"));
	Frame();
	const Picture after = Shown();
	for (const NVec2 corner : {NVec2(4, 4), NVec2(1019, 4), NVec2(4, 763), NVec2(1019, 763)})
	{
		const NVec2 pixel = WindowPixel(corner);
		const NColor8 was = before.At((int)pixel.x, (int)pixel.y);
		const NColor8 is = after.At((int)pixel.x, (int)pixel.y);
		EXPECT_EQ((int)is.r, (int)was.r) << "no backdrop dims the scene at " << corner.x << ", " << corner.y;
		EXPECT_EQ((int)is.g, (int)was.g);
	}
	Tap(XK_Escape);
	Settle();
	EXPECT_EQ(menus->TopMenu(), page) << "the cancel input leaves the page open";
	page->Select(1);
	Tap(XK_Return);
	Settle();
	EXPECT_EQ(menus->TopMenu(), page) << "accept on the header closes nothing";
	page->Select(0);
	Tap(XK_Return);
	Settle();
	EXPECT_TRUE(menus->Empty());
}

// With Cancel, Accept, the Cancel button and the cancel input all close the page.
TEST_F(TextEntryMenuGL, WithCancelEveryWayOutClosesThePageAlike)
{
	const struct
	{
		const char* what;
		int selected;
		KeySym key;
	} cases[] = {
	    {"Accept", 0, XK_Return},
	    {"the Cancel button", 1, XK_Return},
	    {"the cancel input", 0, XK_Escape},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		NDefaultTextEntryMenu* page = Open(true);
		EXPECT_EQ(page->ButtonAt(1)->text, NString("Cancel"));
		SelectWithArrows(page, page->ButtonAt(c.selected), XK_Right);
		Tap(c.key);
		Settle();
		EXPECT_TRUE(menus->Empty());
	}
}

// The slider's hint replaces the header and stays; the engine's "FOV" has no slider data, so the
// slider neither moves nor writes it. The slider bound to nothing moves and writes nothing.
TEST_F(TextEntryMenuGL, SelectingTheSliderShowsItsHintInTheHeaderAndLeavesTheFovAsItIs)
{
	const float fov = game->FOV;
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_TRUE(page);
	SelectWithArrows(page, page->TestSlider, XK_Down);
	EXPECT_EQ(page->HeaderLabel->text, NString("How loud the game's sounds play"));
	EXPECT_EQ(page->TestSlider->nameLabel->text, NString("Sound Volume"));
	Tap(XK_Right);
	EXPECT_EQ(game->FOV, fov);
	SelectWithArrows(page, page->ButtonAt(0), XK_Up);
	EXPECT_EQ(page->HeaderLabel->text, NString("How loud the game's sounds play")) << "not restored";
	const std::string saved = SavedPreferences();
	NMenuSlider* unbound = static_cast<NMenuSlider*>(page->ButtonAt((int)page->buttons.count - 1));
	SelectWithArrows(page, unbound, XK_Down);
	Tap(XK_Right);
	Tap(XK_Right);
	EXPECT_GT(unbound->GetNormalizedSliderPosition(), 0.1f) << "the unbound slider moves";
	EXPECT_EQ(SavedPreferences(), saved) << "and writes nothing";
}

// Typed text of one to four bytes a character lands at the cursor; Escape goes back to the text of
// the edit's start and Enter keeps what was typed.
TEST_F(TextEntryMenuGL, TypingInsertsAtTheCursorAndCancelRestoresWhileAcceptKeeps)
{
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_TRUE(page);
	NMenuTextEntry* field = page->TextEntry;
	StartEditing(page);
	Type({' ', 'a', XK_eacute, EURO});
	EXPECT_EQ(field->text, NString("Text Entry a\xC3\xA9\xE2\x82\xAC"));
	EXPECT_EQ(page->HeaderLabel->text, NString("Test Menu")) << "typing moved no selection";
	Tap(XK_Escape);
	EXPECT_FALSE(field->editing);
	EXPECT_EQ(field->text, NString("Text Entry"));
	EXPECT_EQ(menus->TopMenu(), page);
	Tap(XK_Return);
	Tap(XK_Home);
	Type({'-'});
	Tap(XK_End);
	Type({'='});
	Tap(XK_Left);
	Tap(XK_BackSpace);
	Tap(XK_Home);
	Tap(XK_Right);
	Tap(XK_Delete);
	EXPECT_EQ(field->text, NString("-ext Entr="));
	Tap(XK_Return);
	EXPECT_FALSE(field->editing);
	EXPECT_EQ(field->committed, NString("-ext Entr="));
	EXPECT_EQ(menus->TopMenu(), page) << "ending the edit closes nothing";
}

// 24 bytes at most, of whole characters: a four-byte character that would cut off is dropped and a
// shorter one after it still fits; the keys then remove and pass whole characters.
TEST_F(TextEntryMenuGL, TheFieldTakesWholeCharactersUpToItsLimitAndTheKeysActOnThem)
{
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_TRUE(page);
	NMenuTextEntry* field = page->TextEntry;
	StartEditing(page);
	Type({FACE, FACE, FACE, FACE, XK_eacute, 'z'});
	const std::string face = "\xF0\x9F\x98\x80";
	EXPECT_EQ(std::string(field->text.GetText()), "Text Entry" + face + face + face + "\xC3\xA9");
	EXPECT_EQ(field->backend.length, 24);
	Tap(XK_Left);
	Tap(XK_Left);
	EXPECT_EQ(field->backend.cursor, 18) << "over the e acute and a face";
	Tap(XK_Delete);
	Tap(XK_BackSpace);
	EXPECT_EQ(std::string(field->text.GetText()), "Text Entry" + face + "\xC3\xA9");
	field->SetText(NString(("Entry " + face + face + face + face + face).c_str()));
	EXPECT_EQ(std::string(field->text.GetText()), "Entry " + face + face + face + face)
	    << "cut at a whole character";
}

// Backspace held acts at once, again after a quarter second, then every twentieth: with frames of a
// sixteenth of a second, on the first frame, the fifth and every frame after.
TEST_F(TextEntryMenuGL, HeldBackspaceRepeatsAfterADelay)
{
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_TRUE(page);
	NMenuTextEntry* field = page->TextEntry;
	StartEditing(page);
	std::vector<int> lengths;
	input.PressKey(XK_BackSpace);
	for (int frame = 0; frame < 7; ++frame)
	{
		Frame();
		lengths.push_back(field->text.byteLength);
	}
	input.ReleaseKey(XK_BackSpace);
	Frame();
	EXPECT_EQ(lengths, (std::vector<int>{9, 9, 9, 9, 8, 7, 6}));
	EXPECT_EQ(field->text, NString("Text E"));
}

// The first line of the clipboard that is not blank, trimmed; an empty clipboard adds nothing.
TEST_F(TextEntryMenuGL, CtrlVPastesTheClipboardsFirstLine)
{
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_TRUE(page);
	NMenuTextEntry* field = page->TextEntry;
	StartEditing(page);
	const struct
	{
		const char* clipboard;
		const char* text;
	} cases[] = {
	    {"", "Text Entry"},
	    {"  abc\ndef", "Text Entryabc"},
	    {"\n  \n x \n", "Text Entryabcx"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.clipboard);
		ASSERT_EQ(SDL_SetClipboardText(c.clipboard), 0);
		field->backend.lastChange = -8.0f;
		Chord({XK_Control_L, XK_v});
		EXPECT_EQ(field->text, NString(c.text));
		EXPECT_GT(field->backend.lastChange, 0.0f) << "the cursor's blink starts again all the same";
	}
	EXPECT_FALSE(field->backend.TickInput()) << "nothing pending";
}

// With the console open the field reads no editing keys.
TEST_F(TextEntryMenuGL, TheConsoleKeepsTheEditingKeys)
{
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_TRUE(page);
	NMenuTextEntry* field = page->TextEntry;
	StartEditing(page);
	Tap(XK_grave);
	ASSERT_TRUE(game->console.isOpen);
	for (KeySym key : {XK_BackSpace, XK_Home, XK_Delete, XK_Left})
		Tap(key);
	Tap(XK_grave);
	EXPECT_EQ(field->text, NString("Text Entry"));
	EXPECT_EQ(field->backend.cursor, 10);
	Tap(XK_BackSpace);
	EXPECT_EQ(field->text, NString("Text Entr"));
}

// Empty and not edited, the hint shows between the brackets; edited, only the cursor, which blinks
// from the last change: shown at first, hidden a quarter second on, shown again after 0.6 s.
TEST_F(TextEntryMenuGL, AnEmptyFieldShowsItsHintUntilEditedAndThenTheBlinkingCursor)
{
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_TRUE(page);
	NMenuTextEntry* field = page->TextEntry;
	field->SetHintText(NString("Seed"));
	field->SetText(NString());
	EXPECT_EQ(TextsOf(Queued(field)), (std::vector<std::string>{"[ ", "Seed", " ]"}));
	StartEditing(page);
	field->backend.ResetCursorBlinkOffset();
	const auto queued = Queued(field);
	EXPECT_EQ(TextsOf(queued), (std::vector<std::string>{"[ ", "_", " ]"})) << "no hint, an empty text";
	ASSERT_EQ(queued.size(), 3u);
	EXPECT_NEAR(queued[1].second, WidthOfOpening(field), 0.01f) << "the cursor at the start";
	const Picture shown = ShownAfterChange(field, 0.0f);
	const Picture hidden = ShownAfterChange(field, 0.375f);
	const Picture again = ShownAfterChange(field, 0.75f);
	EXPECT_GT(Differing(shown, hidden, field), 20) << "the cursor drawn, then not";
	EXPECT_EQ(Differing(shown, again, field), 0);
	field->backend.lastChange = gTimer->getAbsoluteTime() - 0.3125f;
	EXPECT_EQ(TextsOf(Queued(field)), (std::vector<std::string>{"[ ", " ", " ]"}));
}

// A text wider than the field may be shrinks its scale, and the field keeps the smaller scale
// when the text gets short again.
TEST_F(TextEntryMenuGL, ALongTextShrinksTheFieldWhichDoesNotGrowBack)
{
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_TRUE(page);
	NMenuTextEntry* field = page->TextEntry;
	const float scale = field->scale;
	field->SetText(NString("WWWWWWWWWWWWWWWWWWWWWWWW"));
	EXPECT_LT(field->scale, scale);
	EXPECT_LE(field->width, 1024.0f + 0.01f);
	StartEditing(page);
	EXPECT_LE(field->width, 1024.0f + 0.01f) << "with the cursor too";
	const float shrunk = field->scale;
	input.PressKey(XK_BackSpace);
	Frames(30);
	input.ReleaseKey(XK_BackSpace);
	Frame();
	EXPECT_EQ(field->text, NString());
	EXPECT_EQ(field->scale, shrunk);
}

// A close of every menu while the field is edited takes its input off the application's stack:
// text typed after it reaches no freed field.
TEST_F(TextEntryMenuGL, ClosingAllMenusWhileEditingLeavesNoFieldTakingText)
{
	const unsigned int inputs = game->textInputs.count;
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_TRUE(page);
	StartEditing(page);
	EXPECT_EQ(game->textInputs.count, inputs + 1);
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	ASSERT_TRUE(menus->Empty());
	EXPECT_EQ(game->textInputs.count, inputs);
	Type({'q'});
}
