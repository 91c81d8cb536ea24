#include "NGameConsole.h"

#include <strings.h>

#include <cstring>

#include "NBaseGame.h"
#include "NCodePoint.h"
#include "NInputHandler.h"
#include "NTimer.h"

// Keys in a fixed order; an edit sets the caret's blink going again and, unless Tab did it,
// finds the matches of the changed line.
void NGameConsole::ReadInput()
{
	NInputHandler& input = *NInputHandler::GetInstance();
	const float now = gTimer->getAbsoluteTime();
	bool edited = changed;
	changed = false;
	auto edit = [&]()
	{
		lastEditTime = now;
		edited = true;
	};
	if (input.KeyActs(SDL_SCANCODE_BACKSPACE, true) && cursor > 0)
	{
		Backspace();
		edit();
	}
	if (input.KeyActs(SDL_SCANCODE_DELETE, true) && cursor < inputLength)
	{
		Delete();
		edit();
	}
	const bool enter =
	    input.KeyActs(SDL_SCANCODE_RETURN, false) || input.KeyActs(SDL_SCANCODE_KP_ENTER, false);
	if (enter && inputLength > 0)
	{
		Enter();
		edit();
	}
	if (input.KeyActs(SDL_SCANCODE_UP, true) && Browse(-1))
	{
		edit();
	}
	if (input.KeyActs(SDL_SCANCODE_DOWN, true) && Browse(1))
	{
		edit();
	}
	if (input.KeyActs(SDL_SCANCODE_LEFT, true))
	{
		cursor = cursor > 0 ? NUTF8Helper::PreviousCharacterStart(inputLine, cursor) : 0;
		lastEditTime = now;
	}
	if (input.KeyActs(SDL_SCANCODE_RIGHT, true))
	{
		cursor = cursor < inputLength ? NUTF8Helper::NextCharacterEnd(inputLine, cursor) : inputLength;
		lastEditTime = now;
	}
	if (input.KeyActs(SDL_SCANCODE_HOME, false))
	{
		cursor = 0;
		lastEditTime = now;
	}
	if (input.KeyActs(SDL_SCANCODE_END, false))
	{
		cursor = inputLength;
		lastEditTime = now;
	}
	const bool ctrl = input.IsCtrlDown();
	if (ctrl && input.KeyActs(SDL_SCANCODE_C, false))
	{
		CopyConsoleOutputToClipboard();
	}
	if (ctrl && input.KeyActs(SDL_SCANCODE_V, true))
	{
		PasteConsoleInputFromClipboard();
		edited = true;
	}
	const bool tab = input.KeyActs(SDL_SCANCODE_TAB, false);
	if (tab)
	{
		// Text that came in since the last frame has no matches yet; completing from those of the
		// line before it would append the rest of some other name.
		if (edited)
		{
			RebuildMatches();
		}
		Complete();
		edit();
	}
	if (!edited)
	{
		return;
	}
	if (tab)
	{
		PrepareNextCompletion();
	}
	else
	{
		RebuildMatches();
	}
}

void NGameConsole::Backspace()
{
	NUTF8Helper::EraseBefore(inputLine, inputLength, cursor);
}

void NGameConsole::Delete()
{
	NUTF8Helper::EraseAt(inputLine, inputLength, cursor);
}

// The line is kept before its command runs: a command that quits still leaves it in the history.
void NGameConsole::Enter()
{
	Remember(inputLine);
	memoryIndex = MEMORY_LINES - 1;
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
	{
		game->consoleCommand(inputLine);
	}
	inputLine[0] = 0;
	cursor = inputLength = 0;
	memoryIndex = -1;
}

// The line becomes the newest; an earlier copy of it (ignoring case) goes, else the oldest empty
// slot, else the oldest line.
void NGameConsole::Remember(const char* line)
{
	int equal = -1;
	int empty = -1;
	for (int i = 0; i < MEMORY_LINES; ++i)
	{
		if (empty < 0 && !memoryLines[i][0])
		{
			empty = i;
		}
		if (equal < 0 && strcasecmp(memoryLines[i], line) == 0)
		{
			equal = i;
		}
	}
	const int removed = equal >= 0 ? equal : (empty >= 0 ? empty : 0);
	std::memmove(memoryLines[removed], memoryLines[removed + 1],
	             sizeof(memoryLines[0]) * (MEMORY_LINES - 1 - removed));
	char* newest = memoryLines[MEMORY_LINES - 1];
	const int length = NUTF8Helper::FitLength(line, LINE_SIZE - 1);
	std::memcpy(newest, line, (size_t)length);
	newest[length] = 0;
}

// Up starts from the newest line, Down from the oldest; both wrap. An empty history leaves the
// line being typed as it is.
bool NGameConsole::Browse(int step)
{
	const int start = memoryIndex >= 0 ? memoryIndex : (step < 0 ? 0 : MEMORY_LINES - 1);
	int index = start;
	do
	{
		index = (index + step + MEMORY_LINES) % MEMORY_LINES;
	} while (!memoryLines[index][0] && index != start);
	if (!memoryLines[index][0])
	{
		return false;
	}
	memoryIndex = index;
	SetInput(memoryLines[index]);
	return true;
}
