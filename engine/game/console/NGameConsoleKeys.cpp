#include "NGameConsole.h"

#include <strings.h>

#include <cstring>

#include "NBaseGame.h"
#include "NCodePoint.h"
#include "NInputHandler.h"
#include "NTimer.h"

namespace
{
// A held repeating key acts again this long after its press, then at the shorter interval.
const float FirstRepeatDelay = 0.25f;
const float RepeatInterval = 0.05f;

bool IsContinuationByte(char c)
{
	return (c & 0xC0) == 0x80;
}

// Where the character before the position starts; the line holds whole characters only.
int PreviousCharacter(const char* line, int position)
{
	int start = position - 1;
	while (start > 0 && IsContinuationByte(line[start]))
	{
		--start;
	}
	return start;
}

int NextCharacter(const char* line, int position)
{
	const int length = NUTF8Helper::CharacterLength(line + position);
	return position + (length > 0 ? length : 1);
}
} // namespace

bool NGameConsole::KeyActs(NInputHandler& input, SDL_Scancode key, bool repeating)
{
	CompleteInputState& now = input.current;
	if (input.IsKeyDownEdge(key))
	{
		if (repeating)
		{
			now.repeatKey = (unsigned char)key;
			now.repeatDelay = FirstRepeatDelay;
		}
		return true;
	}
	if (repeating && input.IsKeyDown(key) && now.repeatKey == key && now.repeatDelay <= 0.0f)
	{
		now.repeatDelay = RepeatInterval;
		return true;
	}
	return false;
}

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
	if (KeyActs(input, SDL_SCANCODE_BACKSPACE, true) && cursor > 0)
	{
		Backspace();
		edit();
	}
	if (KeyActs(input, SDL_SCANCODE_DELETE, true) && cursor < inputLength)
	{
		Delete();
		edit();
	}
	const bool enter =
	    KeyActs(input, SDL_SCANCODE_RETURN, false) || KeyActs(input, SDL_SCANCODE_KP_ENTER, false);
	if (enter && inputLength > 0)
	{
		Enter();
		edit();
	}
	if (KeyActs(input, SDL_SCANCODE_UP, true) && Browse(-1))
	{
		edit();
	}
	if (KeyActs(input, SDL_SCANCODE_DOWN, true) && Browse(1))
	{
		edit();
	}
	if (KeyActs(input, SDL_SCANCODE_LEFT, true))
	{
		cursor = cursor > 0 ? PreviousCharacter(inputLine, cursor) : 0;
		lastEditTime = now;
	}
	if (KeyActs(input, SDL_SCANCODE_RIGHT, true))
	{
		cursor = cursor < inputLength ? NextCharacter(inputLine, cursor) : inputLength;
		lastEditTime = now;
	}
	if (KeyActs(input, SDL_SCANCODE_HOME, false))
	{
		cursor = 0;
		lastEditTime = now;
	}
	if (KeyActs(input, SDL_SCANCODE_END, false))
	{
		cursor = inputLength;
		lastEditTime = now;
	}
	const bool ctrl = input.IsCtrlDown();
	if (ctrl && KeyActs(input, SDL_SCANCODE_C, false))
	{
		CopyConsoleOutputToClipboard();
	}
	if (ctrl && KeyActs(input, SDL_SCANCODE_V, true))
	{
		PasteConsoleInputFromClipboard();
		edited = true;
	}
	const bool tab = KeyActs(input, SDL_SCANCODE_TAB, false);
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
	const int start = PreviousCharacter(inputLine, cursor);
	std::memmove(inputLine + start, inputLine + cursor, (size_t)(inputLength - cursor + 1));
	inputLength -= cursor - start;
	cursor = start;
}

void NGameConsole::Delete()
{
	const int end = NextCharacter(inputLine, cursor);
	std::memmove(inputLine + cursor, inputLine + end, (size_t)(inputLength - end + 1));
	inputLength -= end - cursor;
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
