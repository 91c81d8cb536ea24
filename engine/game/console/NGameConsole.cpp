/*
 * Keeps the console's open state, its scrolling output and the text typed into its input line.
 * Opening joins the game's text-input stack, through which typed text reaches the input line and
 * marks it as changed for ReadInput to pick up. Logged text is split into lines that push the
 * oldest one out at index 0. Without a running game the console still opens, closes and logs, but
 * has no banner, pause or place on that stack.
 */
#include "NGameConsole.h"

#include <SDL_events.h>

#include <cstdio>
#include <cstring>

#include "NBaseGame.h"
#include "NCodePoint.h"
#include "NConsoleBackdrop.h"
#include "NString.h"
#include "NTimer.h"

NGameConsole::NGameConsole() = default;

void NGameConsole::Init()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
	{
		return;
	}
	const int banner = OUTPUT_LINES - 4;
	snprintf(outputLines[banner], OUTPUT_LINE_SIZE, "%s %s", game->GetProjectName(),
	         game->GetProjectVersion());
	snprintf(outputLines[banner + 1], OUTPUT_LINE_SIZE, "%s %s", game->GetEngineName(),
	         game->GetEngineVersion());
	snprintf(outputLines[banner + 2], OUTPUT_LINE_SIZE, "%s %s", game->GetCopyright(), game->GetAuthorName());
	// A blank rather than an empty text, because Draw skips empty lines and would lose the row.
	snprintf(outputLines[banner + 3], OUTPUT_LINE_SIZE, " ");
}

void NGameConsole::ClearMemory()
{
	std::memset(outputLines, 0, sizeof(outputLines));
	Init();
}

void NGameConsole::Toggle()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	// Read before Open or Close, which both change isOpen.
	const bool opening = !isOpen;
	if (opening)
	{
		Open();
	}
	else
	{
		Close();
	}
	if (backdrop)
	{
		backdrop->visible = opening;
	}
	if (game)
	{
		game->PauseGame(opening);
	}
}

void NGameConsole::Open()
{
	// Text left from the last opening keeps its place in the history; an empty input line starts
	// browsing afresh.
	if (inputLength == 0)
	{
		memoryIndex = -1;
	}
	lastEditTime = gTimer->getAbsoluteTime();
	skipNextText = true;
	isOpen = true;
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
	{
		game->AddQELTTextInterface(this);
	}
}

void NGameConsole::Close()
{
	isOpen = false;
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
	{
		game->RemoveQELTTextInterface(this);
	}
}

void NGameConsole::EditText(const SDL_TextEditingEvent&) {}

void NGameConsole::InputText(const SDL_TextInputEvent& event)
{
	if (skipNextText)
	{
		skipNextText = false;
		return;
	}
	// SDL terminates its texts; a copy that surely ends keeps a careless sender's event safe.
	char text[sizeof(event.text) + 1] = {};
	std::memcpy(text, event.text, sizeof(event.text));
	if (Insert(text))
	{
		lastEditTime = gTimer->getAbsoluteTime();
		changed = true;
	}
}

bool NGameConsole::Insert(const char* text)
{
	return NUTF8Helper::InsertWhole(inputLine, inputLength, cursor, text, INPUT_LIMIT);
}

void NGameConsole::SetInput(const char* text)
{
	// Insert works from the current length and caret, so both are cleared first; the text must not
	// point into inputLine.
	inputLine[0] = 0;
	cursor = inputLength = 0;
	Insert(text);
}

void NGameConsole::ConsoleLog(const char* text)
{
	if (!text)
	{
		return;
	}
	// "a\n\nb" adds three lines and "a\n" adds two, the last one empty.
	for (const char* part = text;;)
	{
		const char* end = std::strchr(part, '\n');
		const int length = end ? (int)(end - part) : (int)std::strlen(part);
		AppendLine(part, length);
		if (!end)
		{
			return;
		}
		part = end + 1;
	}
}

void NGameConsole::AppendLine(const char* text, int length)
{
	// Source and target overlap, which memmove allows; the 23 newer lines each move down one
	// index, freeing the last.
	std::memmove(outputLines[0], outputLines[1], sizeof(outputLines[0]) * (OUTPUT_LINES - 1));
	char* line = outputLines[OUTPUT_LINES - 1];
	// A line feed never lies inside a character, so the cut ends where the part does at most.
	const int kept =
	    NUTF8Helper::FitLength(text, length < OUTPUT_LINE_SIZE - 1 ? length : OUTPUT_LINE_SIZE - 1);
	std::memcpy(line, text, (size_t)kept);
	line[kept] = 0;
}

void NGameConsole::CopyConsoleOutputToClipboard()
{
	NString copy;
	for (const char* line : outputLines)
	{
		if (line[0])
		{
			copy += NString(line).Trimmed() + "\r\n";
		}
	}
}

void NGameConsole::PasteConsoleInputFromClipboard()
{
	lastEditTime = gTimer->getAbsoluteTime();
}
