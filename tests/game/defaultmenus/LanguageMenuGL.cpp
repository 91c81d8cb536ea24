#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MenuWindowFixture.h"
#include "NConfigFile.h"
#include "NDefaultFont.h"
#include "NDefaultLanguageHelpMenu.h"
#include "NDefaultLanguageMenu.h"
#include "NDefaultMessageBoxMenu.h"
#include "NDefaultTitleScreenMenu.h"
#include "NFileHelpers.h"
#include "NLangSens.h"
#include "NLocMgr.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NRenderableInst.h"
#include "NStreamMgr.h"
#include "SelectedController.h"
#include "TestFiles.h"

// The engine's language page and its help as a player works them in the engine's application's
// window: test languages are folders of the temporary per-user "Localization/", each with a
// "Startup.txt" naming it and a "Menus.txt" of a few menu texts.

namespace
{
// The engine's own title screen, so that a language chosen over it brings a new one.
class LanguageGame : public StartupGame
{
public:
	NGameMenu* GetTitleScreenMenu(bool flag) override { return NBaseGame::GetTitleScreenMenu(flag); }
};

// Counts the language changes it is told of.
struct LanguageWatcher : NLangSens
{
	void OnLanguageChanged() override { ++changes; }
	int changes = 0;
};

const char* const PIRATE_STARTUP = "Autoglottonym=Piratish\nSplashText=Ahoy!\\nAll hands!\n";
const char* const PIRATE_MENUS = "[TitleMenu]\nNewGame=Set Sail\n"
                                 "[LanguageMenu]\nExported=Look in %s, aye, in %s\n";

class LanguageMenuGL : public MenuWindowFixture
{
protected:
	void SetUp() override
	{
		StartMenus(1024, 768, new LanguageGame(), true);
		Frame();
		ASSERT_NE(dynamic_cast<NDefaultTitleScreenMenu*>(menus->TopMenu()), nullptr);
		Settle();
	}

	static std::string LanguageFolder(const std::string& name) { return UserFolder() + "Localization/" + name + "/"; }

	static void AddLanguage(const std::string& name, const std::string& startup, const std::string& menus = "")
	{
		std::filesystem::create_directories(LanguageFolder(name));
		WriteBytes(LanguageFolder(name) + "Startup.txt", startup);
		if (!menus.empty())
			WriteBytes(LanguageFolder(name) + "Menus.txt", menus);
	}

	NDefaultLanguageMenu* OpenLanguages()
	{
		NDefaultLanguageMenu* page = static_cast<NDefaultLanguageMenu*>(game->GetLanguageMenu());
		Show(page);
		return page;
	}

	// The texts the top menu gives the menu font when it draws.
	std::vector<std::string> Queued() const
	{
		NFont* font = game->GetDefaultMenuFont();
		font->Tick_CommitUpdate(0.0f, 0);
		menus->MessageTopMenu(EMenuMessage{EMenuMessage::Draw}, nullptr);
		std::vector<std::string> texts;
		for (const NFont::QueuedString& queued : font->queuedStrings)
			texts.emplace_back(queued.text, queued.length);
		font->Tick_CommitUpdate(0.0f, 0);
		return texts;
	}

	bool WasQueued(const std::string& text) const
	{
		const std::vector<std::string> texts = Queued();
		return std::find(texts.begin(), texts.end(), text) != texts.end();
	}

	// Bright pixels inside the widget's box, as the last frame drew it.
	int LitIn(const NMenuButton& widget)
	{
		const Picture picture = Shown();
		const NVec2 from = WindowPixel(NVec2(widget.left, widget.top));
		const NVec2 to = WindowPixel(NVec2(widget.left + widget.width, widget.top + widget.height));
		int lit = 0;
		for (int y = std::max((int)from.y, 0); y < std::min((int)to.y, picture.height); ++y)
			for (int x = std::max((int)from.x, 0); x < std::min((int)to.x, picture.width); ++x)
			{
				const NColor8 c = picture.At(x, y);
				lit += c.r > 150 && c.g > 150 && c.b > 150;
			}
		return lit;
	}

	// Pressed for one frame, let go in the next.
	void Press(SelectedController& pad, int button)
	{
		pad.Press(button, true);
		Frame();
		pad.Press(button, false);
		Frame();
	}

	NDefaultTitleScreenMenu* Title() const { return dynamic_cast<NDefaultTitleScreenMenu*>(menus->TopMenu()); }

	std::string LanguageName() const { return game->Language.getString() ? game->Language.getString() : ""; }

	static std::string Text(const NMenuButton* widget) { return widget->text.GetText(); }

	// Compares each string file the localisation lists with its copy in the folder; answers how many.
	static int CompareCopies(const std::string& folder)
	{
		NUtilVector<NString> tables;
		NLocMgr::GetInstance()->GetTableOfContents(tables);
		int compared = 0;
		for (const NString& table : tables)
		{
			char* bytes = nullptr;
			int length = 0;
			if (!NStreamMgr::GetInstance()->ReadContentsAllocChar(table.GetText(), bytes, length,
			                                                      NStreamMgr::SOURCE_CONTENT, false))
				continue;
			EXPECT_EQ(ReadBytes(folder + table.GetText()), std::string(bytes, (size_t)length)) << table.GetText();
			delete[] bytes;
			++compared;
		}
		return compared;
	}

	static std::string PrefsLanguageLine()
	{
		char path[LOCAL_APP_DATA_PATH_SIZE];
		NBaseGame* game = NBaseGame::GetRunningInstance();
		EXPECT_TRUE(game->GetConfigFilePath(game->GetPreferencesFileName(), path));
		NBaseGame::PrefsFile.SaveConfigFile(path);
		const std::string saved = ReadBytes(path);
		const size_t at = saved.find("Language:");
		return at == std::string::npos ? "" : saved.substr(at, saved.find_first_of("\r\n", at) - at);
	}
};
} // namespace

// The rows are one running float sum from the middle, by the number of languages listed.
TEST_F(LanguageMenuGL, TheRowsStepFromTheMiddleByTheLanguagesFoundEachNamedInItsOwnWords)
{
	const struct
	{
		const char* added;
		std::vector<float> rows;
	} cases[] = {
	    {nullptr, {229.0f, 365.8f, 502.6f, 539.0f}},
	    {"Pirate", {210.8f, 247.2f, 384.0f, 520.8f, 557.2f}},
	    {"Robot", {192.6f, 229.0f, 265.4f, 402.2f, 539.0f, 575.4f}},
	};
	for (const auto& c : cases)
	{
		if (c.added)
			AddLanguage(c.added, std::string("Autoglottonym=") + c.added + "ish\n");
		NDefaultLanguageMenu* page = OpenLanguages();
		ASSERT_EQ(page->buttons.count, c.rows.size()) << c.added;
		for (unsigned int i = 0; i < page->buttons.count; ++i)
		{
			EXPECT_FLOAT_EQ(page->buttons[i]->x, 512.0f) << i;
			EXPECT_FLOAT_EQ(page->buttons[i]->y, c.rows[i]) << c.added << " row " << i;
		}
		EXPECT_EQ(Text(page->buttons[0]), "English");
		EXPECT_EQ(page->buttons[0]->name, NHashedString("LANG_English"));
		const unsigned int languages = page->buttons.count - 4;
		for (unsigned int i = 1; i <= languages; ++i)
		{
			const std::string name = page->buttons[i]->name.getString();
			ASSERT_EQ(name.rfind("LANG_", 0), 0u) << name;
			EXPECT_EQ(Text(page->buttons[i]), name.substr(5) + "ish") << "its own name for itself";
			EXPECT_TRUE(WasQueued(Text(page->buttons[i]))) << name;
		}
		EXPECT_EQ(page->SplashLabel, page->buttons[languages + 1]);
		EXPECT_EQ(Text(page->buttons[languages + 2]), "Help");
		EXPECT_EQ(Text(page->buttons[languages + 3]), "Back");
		EXPECT_EQ(page->selectedIndex, 0) << "English";
		ASSERT_EQ(page->underlays.count, 3u);
		EXPECT_FLOAT_EQ(page->SplashUnderlay->width, 960.0f);
		Tap(XK_Escape);
		Settle();
	}
}

TEST_F(LanguageMenuGL, ALanguagesButtonPreviewsItsSplashTextReadOnceEnglishHelpAndBackNone)
{
	AddLanguage("Pirate", PIRATE_STARTUP);
	NDefaultLanguageMenu* page = OpenLanguages();
	NMenuLabel& preview = *page->SplashLabel;
	EXPECT_EQ(Text(&preview), "");
	EXPECT_FALSE(page->SplashUnderlay->quad->visible);
	EXPECT_EQ(LitIn(preview), 0);

	Tap(XK_Down);
	EXPECT_EQ(page->selectedIndex, 1);
	EXPECT_EQ(Text(&preview), "Ahoy!\nAll hands!") << "backslash-n breaks the line";
	EXPECT_TRUE(page->SplashUnderlay->quad->visible);
	EXPECT_TRUE(WasQueued("Ahoy!\nAll hands!"));
	// The preview is set in the draw after the widgets are: the picture shows it a frame later.
	Frame();
	EXPECT_GT(LitIn(preview), 50) << "the preview is seen";

	// Staying on the button reads nothing again; moving back to it does.
	WriteBytes(LanguageFolder("Pirate") + "Startup.txt", "Autoglottonym=Piratish\nSplashText=Avast!\n");
	Frames(3);
	EXPECT_EQ(Text(&preview), "Ahoy!\nAll hands!");
	const struct
	{
		KeySym key;
		const char* shown;
	} moves[] = {{XK_Down, ""}, {XK_Up, "Avast!"}, {XK_Up, ""}, {XK_Up, ""}};
	const char* selected[] = {"Help", "LANG_Pirate", "LANG_English", "Back"};
	for (unsigned int i = 0; i < 4; ++i)
	{
		Tap(moves[i].key);
		ASSERT_EQ(page->ButtonAt(page->selectedIndex)->name, NHashedString(selected[i])) << i;
		EXPECT_EQ(Text(&preview), moves[i].shown) << selected[i];
		EXPECT_EQ(page->SplashUnderlay->quad->visible, *moves[i].shown != 0) << selected[i];
	}
	Frame();
	EXPECT_EQ(LitIn(preview), 0);
}

// Over the title: every text follows the language, and a new title comes in built in it without
// the backdrop's fade or a slide; the language is kept in the preferences.
TEST_F(LanguageMenuGL, ALanguageChosenOverTheTitleBringsANewTitleInItAndEnglishBringsTheDefaults)
{
	AddLanguage("Pirate", PIRATE_STARTUP, PIRATE_MENUS);
	LanguageWatcher watcher;
	OpenLanguages();
	Tap(XK_Down);
	Tap(XK_Return);
	Settle();
	ASSERT_NE(Title(), nullptr);
	EXPECT_EQ(menus->menuStack.count, 1u) << "every menu closed first";
	EXPECT_TRUE(Title()->continuityBackground);
	EXPECT_TRUE(Title()->continuityScroll);
	EXPECT_EQ(Text(Title()->buttons[0]), "Set Sail");
	EXPECT_TRUE(WasQueued("Set Sail"));
	EXPECT_EQ(LanguageName(), "Pirate");
	EXPECT_EQ(PrefsLanguageLine(), "Language: Pirate");
	EXPECT_EQ(watcher.changes, 1);

	// The current language again: read again, told again, all closed all the same.
	WriteBytes(LanguageFolder("Pirate") + "Menus.txt", "[TitleMenu]\nNewGame=Weigh Anchor\n");
	OpenLanguages();
	Tap(XK_Down);
	Tap(XK_Return);
	Settle();
	ASSERT_NE(Title(), nullptr);
	EXPECT_EQ(menus->menuStack.count, 1u);
	EXPECT_EQ(Text(Title()->buttons[0]), "Weigh Anchor");
	EXPECT_EQ(watcher.changes, 2);

	OpenLanguages();
	Tap(XK_Return);
	Settle();
	ASSERT_NE(Title(), nullptr);
	EXPECT_EQ(Text(Title()->buttons[0]), "New Game");
	EXPECT_TRUE(WasQueued("New Game"));
	EXPECT_EQ(LanguageName(), "");
	EXPECT_EQ(NLocMgr::GetInstance()->language, NString(""));
	EXPECT_EQ(PrefsLanguageLine().find("Pirate"), std::string::npos);
	EXPECT_EQ(watcher.changes, 3);
}

// From the pause menu, with a pad: the menus close and the game goes on. A name with a control
// byte is used but not kept, as the preferences file keeps whole lines; cancel changes nothing.
TEST_F(LanguageMenuGL, APadsChoiceOverThePauseResumesTheGameAndCancelChangesNothing)
{
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	AddLanguage("Pirate", PIRATE_STARTUP, PIRATE_MENUS);
	AddLanguage("Tab\tLand", "Autoglottonym=Tablish\n");
	SelectedController pad("Language Pad");
	const struct
	{
		const char* button;
		const char* used;
		const char* kept;
	} cases[] = {{"LANG_Pirate", "Pirate", "Pirate"}, {"LANG_Tab\tLand", "Tab\tLand", "Pirate"}};
	for (const auto& c : cases)
	{
		Show(game->GetPauseMenu());
		ASSERT_EQ(game->pauseCount, 1) << c.used;
		NDefaultLanguageMenu* page = OpenLanguages();
		while (page->ButtonAt(page->selectedIndex)->name != NHashedString(c.button) && page->selectedIndex < 5)
			Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
		Press(pad, SDL_CONTROLLER_BUTTON_A);
		Settle();
		EXPECT_TRUE(menus->Empty()) << c.used;
		EXPECT_EQ(game->pauseCount, 0) << c.used << ": the game resumes";
		EXPECT_EQ(NLocMgr::GetInstance()->language, NString(c.used));
		EXPECT_EQ(LanguageName(), c.kept);
	}
	EXPECT_EQ(PrefsLanguageLine(), "Language: Pirate");

	Show(game->GetPauseMenu());
	NGameMenu* pause = menus->TopMenu();
	NDefaultLanguageMenu* page = OpenLanguages();
	Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
	EXPECT_EQ(page->selectedIndex, 1);
	Press(pad, SDL_CONTROLLER_BUTTON_B);
	Settle();
	EXPECT_EQ(menus->TopMenu(), pause) << "the cancel input closes the page";
	EXPECT_EQ(NLocMgr::GetInstance()->language, NString("Tab\tLand"));
	EXPECT_EQ(LanguageName(), "Pirate");
}

// Help, clicked: the help text, Export by pad; the box names the folder the copies went to, or
// says they failed; dismissing it goes back to the language page, English selected.
TEST_F(LanguageMenuGL, ExportCopiesEveryStringFileAndItsBoxNamesTheFolderOrTheFailure)
{
	AddLanguage("Pirate", PIRATE_STARTUP, PIRATE_MENUS);
	NLocMgr::GetInstance()->SetLocalizedPath("Pirate", false);
	NDefaultLanguageMenu* page = OpenLanguages();
	const std::string folder = LanguageFolder("English");
	SelectedController pad("Export Pad");
	const struct
	{
		bool fails;
		KeySym dismiss;
		std::string shown;
	} cases[] = {
	    {false, XK_Return, "Look in " + folder + ", aye, in " + folder},
	    {true, XK_Escape, "Some text files could not be copied to " + folder + "\n\nThe log names each one."},
	};
	for (const auto& c : cases)
	{
		if (c.fails)
		{
			// A file where the folder should be: nothing can be written into it.
			std::filesystem::remove_all(folder.substr(0, folder.size() - 1));
			WriteBytes(folder.substr(0, folder.size() - 1), "not a folder");
		}
		const NMenuButton* help = page->buttons[page->buttons.count - 2];
		ASSERT_EQ(help->name, NHashedString("Help"));
		Click(NVec2(help->x, help->y));
		Settle();
		NDefaultLanguageHelpMenu* helpPage = dynamic_cast<NDefaultLanguageHelpMenu*>(menus->TopMenu());
		ASSERT_NE(helpPage, nullptr) << c.fails;
		const std::string helpText = helpPage->HelpText.GetText();
		EXPECT_NE(helpText.find("\n\n"), std::string::npos) << "backslash-n breaks the line";
		bool drawn = false;
		NFont* font = game->GetDefaultMenuFont();
		font->Tick_CommitUpdate(0.0f, 0);
		menus->MessageTopMenu(EMenuMessage{EMenuMessage::Draw}, nullptr);
		for (const NFont::QueuedString& queued : font->queuedStrings)
			if (std::string(queued.text, queued.length) == helpText && queued.x == 64.0f && queued.y == 64.0f)
			{
				drawn = true;
				EXPECT_FLOAT_EQ(queued.scaleX, 28.0f / (float)font->lineHeight);
				EXPECT_EQ(queued.maxWidth, 896.0f);
				EXPECT_EQ(queued.maxHeight, 2000.0f);
			}
		font->Tick_CommitUpdate(0.0f, 0);
		EXPECT_TRUE(drawn) << "the help text at (64, 64), half a menu text's size";
		while (helpPage->ButtonAt(helpPage->selectedIndex)->name != NHashedString("Export") &&
		       helpPage->selectedIndex < 2)
			Press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
		Press(pad, SDL_CONTROLLER_BUTTON_A);
		Settle();
		NDefaultMessageBoxMenu* box = dynamic_cast<NDefaultMessageBoxMenu*>(menus->TopMenu());
		ASSERT_NE(box, nullptr) << c.fails;
		EXPECT_EQ(Text(box->PromptLabel), c.shown);
		EXPECT_TRUE(WasQueued(c.shown));
		Tap(c.dismiss);
		Settle();
		EXPECT_EQ(menus->TopMenu(), page) << "box and help closed";
		if (!c.fails)
		{
			EXPECT_GT(CompareCopies(folder), 2) << "copied byte for byte";
		}
		EXPECT_EQ(page->selectedIndex, 0) << "English";
	}

	// What the export answers, there and not.
	std::filesystem::remove(folder.substr(0, folder.size() - 1));
	StringTableDump dump = game->DumpStringTable();
	EXPECT_FALSE(dump.anyFailed);
	EXPECT_EQ(dump.filesWritten, CompareCopies(folder));
	std::filesystem::remove_all(folder.substr(0, folder.size() - 1));
	WriteBytes(folder.substr(0, folder.size() - 1), "not a folder");
	dump = game->DumpStringTable();
	EXPECT_EQ(dump.filesWritten, 0);
	EXPECT_TRUE(dump.anyFailed);
}
