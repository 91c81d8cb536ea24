#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NBaseGame.h"
#include "TempFolder.h"

// The engine's application object with a content folder of the test's own after the
// engine's sources, counting the command-line passes it is given and noting the menus' texts. No title screen follows its
// intro splash: the tests of the menus open the engine's own.
class StartupGame : public NBaseGame
{
public:
	void addStreamSources() override;
	void runCommandLine(NUtilVector<char*>& tokens, bool secondPass) override;
	NGameMenu* GetTitleScreenMenu(bool) override { return nullptr; }
	// Notes the menu font's queue, which drawing the frame empties.
	void prerender() override;

	std::string contentFolder;
	// The texts queued in the menu font when the last frame was drawn, in order, each once.
	std::vector<std::string> menuTexts;
	int commandLinePasses = 0;
};

// Starts an application object the way the program does (the three phases, under the
// test command's X server, with the real renderer and SDL's dummy audio) and shuts the
// engine down after with the application's own shut-down. Files are put into the
// temporary per-user folder and the content folder before the start.
class StartupFixture : public testing::Test
{
protected:
	void TearDown() override;

	// Stores the game as the application object and runs preinit, init and postinit.
	void StartUp(NBaseGame* application);
	void StartUp() { StartUp(new StartupGame()); }
	// Stores the game as the application object and runs it as the program does: start-up,
	// the frame loop until the game quits, shut-down.
	void Run(NBaseGame* application);

	// The per-user folder of an application ("ZELM Base Game" for the engine's), with "/".
	static std::string UserFolder(const char* application = "ZELM Base Game");
	// Writes a file into a subfolder of the per-user folder, making the subfolder.
	static void WriteUserFile(const std::string& subfolder, const std::string& name, const std::string& text,
	                          const char* application = "ZELM Base Game");
	void WriteContentFile(const std::string& name, const std::string& text);
	// Lines of "Log.txt" without their time stamps.
	static std::vector<std::string> LogLines(const char* application = "ZELM Base Game");
	// One of those lines is the text.
	static bool LogHas(const std::string& line, const char* application = "ZELM Base Game");
	// Pumps SDL's events until the condition holds, for at most two seconds: the X server
	// answers window and pointer requests in its own time.
	static bool PumpUntil(const std::function<bool()>& condition);

	TempFolder content{"halcyra-content"};
	NBaseGame* game = nullptr;

private:
	void Adopt(NBaseGame* application);

	bool ran = false;
	// A connection to the X server held from the first start to the end of the test, as a desktop's
	// other clients hold theirs: Xvfb resets when its last client leaves, and a second application
	// connecting during that reset finds no X server, so SDL falls back to its offscreen driver and
	// its 1024 x 768 stand-in desktop.
	struct _XDisplay* display = nullptr;
};
