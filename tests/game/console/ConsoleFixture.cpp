#include "ConsoleFixture.h"

#include <X11/keysym.h>

#include <cstdio>
#include <cstring>

#include "NSubroutineMgr.h"

void ConsoleFixture::StartWithKeys()
{
	StartWindow(480, 360);
	// The intro splash blocks the pause key, which closes the console; it is not what these keys test.
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	// The game holds the pointer in its window; the keys' window needs it at its centre.
	game->UnlockCursor();
	ASSERT_TRUE(keys.Open());
	game->throttlingDone = true;
	game->fixedEngineDelta = 0.0625f;
	Frame();
}

void ConsoleFixture::Frame()
{
	game->isRunning();
	game->RunFrame();
}

void ConsoleFixture::Tap(KeySym key)
{
	keys.PressKey(key);
	Frame();
	keys.ReleaseKey(key);
	Frame();
}

void ConsoleFixture::ToggleWithKey()
{
	Tap(XK_grave);
}

void ConsoleFixture::TypeText(const std::string& text)
{
	TypeKeys(text);
	Frame();
	Frame();
}

void ConsoleFixture::TypeKeys(const std::string& text)
{
	for (char c : text)
	{
		// Latin-1 characters are their own key symbols.
		const bool shifted = (c >= 'A' && c <= 'Z') || std::strchr("~!@#$%^&*()_+{}|:\"<>?", c);
		if (shifted)
			keys.PressKey(XK_Shift_L);
		keys.Type((KeySym)(unsigned char)c);
		if (shifted)
			keys.ReleaseKey(XK_Shift_L);
	}
}

void ConsoleFixture::TypeCharacter(KeySym character)
{
	keys.Type(character);
	Frame();
	Frame();
}

void ConsoleFixture::SetHistory(const std::vector<std::string>& lines)
{
	for (int i = 0; i < NGameConsole::MEMORY_LINES; ++i)
	{
		const int from = i - (NGameConsole::MEMORY_LINES - (int)lines.size());
		snprintf(Console().memoryLines[i], NGameConsole::LINE_SIZE, "%s",
		         from >= 0 ? lines[(size_t)from].c_str() : "");
	}
}
