/*
 * Takes an application object through its life inside a test and reads back the log and files it
 * left. Adopt makes the object the engine's instance and the fixture its owner. StartUp leaves
 * shut-down to TearDown, while Run includes it, and the ran flag tells TearDown which of the two
 * happened.
 */
#include "StartupFixture.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <sys/stat.h>

#include <algorithm>

#include "NDefaultFont.h"
#include "NStreamMgr.h"
#include "TestFiles.h"

void StartupGame::addStreamSources()
{
	NBaseGame::addStreamSources();
	NStreamMgr::GetInstance()->AddSourceFolder(contentFolder.c_str());
}

void StartupGame::runCommandLine(NUtilVector<char*>& tokens, bool secondPass)
{
	++commandLinePasses;
	NBaseGame::runCommandLine(tokens, secondPass);
}

void StartupGame::prerender()
{
	NBaseGame::prerender();
	// Cleared before the font is looked up, so a frame without a menu font leaves no texts from an
	// earlier one.
	menuTexts.clear();
	const NFont* font = GetDefaultMenuFont();
	if (!font)
		return;
	for (const NFont::QueuedString& queued : font->queuedStrings)
	{
		const std::string text(queued.text, queued.length);
		if (std::find(menuTexts.begin(), menuTexts.end(), text) == menuTexts.end())
			menuTexts.push_back(text);
	}
}

void StartupFixture::Adopt(NBaseGame* application)
{
	if (!display)
		display = XOpenDisplay(nullptr);
	game = application;
	// The folder has to be set before start-up, because addStreamSources reads it then. Other
	// application types run without the content folder.
	if (StartupGame* startup = dynamic_cast<StartupGame*>(game))
		startup->contentFolder = content.Path();
	NCore::Instance = game;
}

void StartupFixture::StartUp(NBaseGame* application)
{
	Adopt(application);
	// A start after a run: this application is shut down when the test ends.
	ran = false;
	game->preinit();
	game->init();
	game->postinit();
}

void StartupFixture::Run(NBaseGame* application)
{
	Adopt(application);
	char empty[] = "";
	game->run(nullptr, nullptr, empty, 1);
	ran = true;
}

void StartupFixture::TearDown()
{
	// Run has already shut the engine down, so deinit is called only after StartUp.
	if (game && !ran)
		game->deinit();
	delete game;
	NCore::Instance = nullptr;
	if (display)
		XCloseDisplay(display);
}

std::string StartupFixture::UserFolder(const char* application)
{
	// SDL creates this folder if needed and returns it with a closing separator, in memory the
	// caller must free.
	char* path = SDL_GetPrefPath("Brightcairn", application);
	std::string folder = path ? path : "";
	SDL_free(path);
	return folder;
}

void StartupFixture::WriteUserFile(const std::string& subfolder, const std::string& name, const std::string& text,
                                   const char* application)
{
	const std::string folder = UserFolder(application) + subfolder;
	// Makes one level only, and an existing folder is no obstacle. The file name is appended
	// directly, so a subfolder has to end with "/".
	mkdir(folder.c_str(), 0777);
	WriteBytes(folder + name, text);
}

void StartupFixture::WriteContentFile(const std::string& name, const std::string& text)
{
	WriteBytes(content.File(name), text);
}

std::vector<std::string> StartupFixture::LogLines(const char* application)
{
	const std::string log = ReadBytes(UserFolder(application) + "Logs/Log.txt");
	std::vector<std::string> lines;
	size_t start = 0;
	// Only text closed by "\r\n" counts as a line; an unfinished tail is left out.
	for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
	{
		// Each line starts with the stamp "%010.4f: ".
		lines.push_back(log.substr(start + 12, end - start - 12));
	}
	return lines;
}

bool StartupFixture::LogHas(const std::string& line, const char* application)
{
	const std::vector<std::string> lines = LogLines(application);
	return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool StartupFixture::PumpUntil(const std::function<bool()>& condition)
{
	// Up to 400 rounds of 5 ms each; the time spent in the condition itself is not counted.
	for (int waited = 0; waited < 2000; waited += 5)
	{
		SDL_PumpEvents();
		if (condition())
			return true;
		SDL_Delay(5);
	}
	return false;
}
