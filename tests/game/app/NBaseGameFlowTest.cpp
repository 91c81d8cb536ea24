/*
 * Checks how the game object changes state when its methods are called directly, with no window
 * and no main loop. A subclass of the game logs each pause report, and text receivers log what
 * they are handed, so a test can compare the whole history and not just the final state. The
 * fixture publishes its own game through NCore::Instance and afterwards removes the process-wide
 * state a test may leave. The last test differs: it starts a full application and looks at the
 * folder that a content dump writes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include <string>
#include <vector>

#include "NBaseGame.h"
#include "NMenuMgr.h"
#include "NSubroutine.h"
#include "NSubroutineMgr.h"
#include "NTickableManager.h"
#include "QELTTextInput.h"
#include "StartupFixture.h"
#include "TestEntities.h"
#include "TestFiles.h"

namespace
{
// Notes its pause changes instead of changing the mouse mode.
class PausingGame : public NBaseGame
{
public:
	// The base class is not called, so a test can pause without touching a real pointer.
	void OnPauseGame(bool paused) override { pauses.push_back(paused); }
	bool AllowEditMode() override { return editAllowed; }

	std::vector<bool> pauses;
	bool editAllowed = true;
};

// Keeps what it is handed, tagged with its own name.
class TextReceiver : public QELTTextInput
{
public:
	explicit TextReceiver(const char* receiverName) : name(receiverName) {}
	void EditText(const SDL_TextEditingEvent& event) override { received.push_back(name + " edit " + event.text); }
	void InputText(const SDL_TextInputEvent& event) override { received.push_back(name + " " + event.text); }

	std::string name;
	std::vector<std::string> received;
};

class GameFlow : public testing::Test
{
protected:
	void SetUp() override { NCore::Instance = &game; }
	// The entities are cleared while NCore::Instance still points at the game. WantsToQuit and the
	// managers are static and outlive the fixture, so a test that quits would otherwise hand its
	// state to the next one.
	void TearDown() override
	{
		game.ClearDynamicEntities(false);
		NCore::Instance = nullptr;
		NCore::WantsToQuit = false;
		delete NMenuMgr::Instance;
		delete NTickableManager::Instance;
		delete NSubroutineMgr::Instance;
	}

	static SDL_TextInputEvent Typed(const char* text)
	{
		SDL_TextInputEvent event = {};
		event.type = SDL_TEXTINPUT;
		// snprintf cuts the text to the event's fixed array and always ends it with a zero.
		snprintf(event.text, sizeof(event.text), "%s", text);
		return event;
	}

	PausingGame game;
};
} // namespace

TEST_F(GameFlow, PausesAreCountedAndOnlyTheFirstAndLastAreReported)
{
	// The count runs 0, 1, 2, 1, 0, 0 through the six calls. Reports come at 0 to 1 and at 1 to 0,
	// so the inner pair and both unmatched calls leave no entry in the list.
	game.PauseGame(false);
	EXPECT_EQ(game.pauseCount, 0) << "an unmatched unpause is ignored";
	game.PauseGame(true);
	game.PauseGame(true);
	game.PauseGame(false);
	EXPECT_EQ(game.pauses, std::vector<bool>{true}) << "the game is still paused once";
	EXPECT_FALSE(game.GamePaused()) << "the count alone does not stop game time";
	game.PauseGame(false);
	game.PauseGame(false);
	EXPECT_EQ(game.pauses, (std::vector<bool>{true, false}));
	EXPECT_EQ(game.pauseCount, 0);
}

TEST_F(GameFlow, EditModePausesTheGameWhenTheGameAllowsIt)
{
	// The refused toggle comes first, so an empty list shows that it neither switched the mode nor
	// paused.
	game.editAllowed = false;
	game.ToggleEditMode();
	EXPECT_FALSE(game.editMode);
	EXPECT_TRUE(game.pauses.empty());

	game.editAllowed = true;
	game.ToggleEditMode();
	EXPECT_TRUE(game.editMode);
	EXPECT_TRUE(game.GamePaused());
	EXPECT_TRUE(game.GameWantsVisibleMouse());
	game.ToggleEditMode();
	EXPECT_FALSE(game.GamePaused());
	EXPECT_EQ(game.pauses, (std::vector<bool>{true, false}));
}

TEST_F(GameFlow, QuittingInEditModeLeavesItAndEndsTheGame)
{
	std::vector<std::string> ended;
	game.dynamicEntities.push(new Crate("crate", &ended));
	// No window is made here, so the flag is raised by hand to give QuitGame something to lower.
	game.windowShown = true;
	game.ToggleEditMode();
	game.QuitGame();
	EXPECT_TRUE(NCore::WantsToQuit);
	EXPECT_FALSE(game.editMode) << "edit mode is left before QuitGame returns";
	EXPECT_EQ(game.pauseCount, 0);
	EXPECT_EQ(game.pauses, (std::vector<bool>{true, false}));
	EXPECT_FALSE(game.windowShown);
	EXPECT_EQ(ended, std::vector<std::string>{"crate"});
	EXPECT_EQ(game.dynamicEntities.count, 0u);
}

TEST_F(GameFlow, QuittingAndTheTitleScreenEndEverySubroutine)
{
	const struct
	{
		const char* what;
		void (*act)(NBaseGame&);
	} cases[] = {
	    {"the title screen", [](NBaseGame& g) { g.OnTitleScreenOpened(nullptr); }},
	    {"quitting", [](NBaseGame& g) { g.QuitGame(); }},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Two subroutines run in each round, so ending just one of them would leave a record
		// behind.
		NSubroutineMgr* manager = NSubroutineMgr::GetInstance();
		for (const char* name : {"Door", "Cutscene"})
			manager->RunSubroutine(new NSubroutine(), NHashedString(name), 0);
		c.act(game);
		EXPECT_EQ(manager->records.count, 0u);
	}
}

TEST_F(GameFlow, TextGoesToTheReceiverOnTopOfTheStack)
{
	TextReceiver console("console");
	TextReceiver entry("entry");
	// Nobody is listening yet. Neither this text nor the last one may turn up in the two logs
	// compared at the end.
	game.InputTextInterface(Typed("lost"));
	EXPECT_EQ(game.AddQELTTextInterface(&console), 1);
	EXPECT_EQ(game.AddQELTTextInterface(&entry), 2);
	// Adding a receiver again does not lift it to the top either: the "a" typed next still goes to
	// entry.
	EXPECT_EQ(game.AddQELTTextInterface(&console), 0) << "a receiver already there answers its index";
	EXPECT_EQ(game.textInputs.count, 2u);
	game.InputTextInterface(Typed("a"));
	SDL_TextEditingEvent editing = {};
	snprintf(editing.text, sizeof(editing.text), "%s", "k");
	game.EditTextInterface(editing);

	// Taking out the lower receiver leaves entry on top, now as the sole one, so "b" reaches it as
	// before.
	game.RemoveQELTTextInterface(&console);
	game.RemoveQELTTextInterface(&console);
	EXPECT_EQ(game.textInputs.count, 1u) << "removing an absent receiver changes nothing";
	game.InputTextInterface(Typed("b"));
	game.RemoveQELTTextInterface(&entry);
	game.InputTextInterface(Typed("lost"));
	EXPECT_TRUE(console.received.empty());
	EXPECT_EQ(entry.received, (std::vector<std::string>{"entry a", "entry edit k", "entry b"}));
}

using ContentDumpGL = StartupFixture;

TEST_F(ContentDumpGL, EveryPackEntryIsCopiedIntoThePerUserDumpFolder)
{
	// This file lies in a plain content folder, as the counterpart to the font file that comes out
	// of a pack.
	WriteContentFile("loose.txt", "not in a pack");
	StartUp();
	game->DumpAllContent();
	const std::vector<std::string> dumped = FolderNames(UserFolder() + "Content Dump/");
	EXPECT_NE(std::find(dumped.begin(), dumped.end(), "Font_Tahoma_8_256.uv"), dumped.end());
	EXPECT_EQ(std::find(dumped.begin(), dumped.end(), "loose.txt"), dumped.end()) << "folders are not packs";
}
