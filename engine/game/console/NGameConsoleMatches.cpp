#include "NGameConsole.h"

#include <strings.h>

#include <cstring>

#include "NBaseGame.h"
#include "QuickSort.h"

namespace
{
// The name after its first skipped bytes, or nothing when the name is no longer.
void CopyRest(char (&out)[NGameConsole::LINE_SIZE], NHashedString name, int skipped)
{
	const char* text = name.getString();
	const size_t length = std::strlen(text);
	out[0] = 0;
	if (skipped >= 0 && (size_t)skipped < length)
	{
		snprintf(out, sizeof(out), "%s", text + skipped);
	}
}
} // namespace

// Each Tab starts again from the text typed before the first one.
void NGameConsole::Complete()
{
	if (completionBase[0])
	{
		SetInput(completionBase);
	}
	else
	{
		std::memcpy(completionBase, inputLine, (size_t)inputLength + 1);
	}
	Insert(completionInsert);
}

// The next match's rest follows the typed word, not the whole line, so a line with blanks before
// its word or words after it completes the word.
void NGameConsole::PrepareNextCompletion()
{
	completionHint[0] = 0;
	completionInsert[0] = 0;
	if (matches.count == 0)
	{
		return;
	}
	matchIndex = (matchIndex + 1) % (int)matches.count;
	CopyRest(completionInsert, matches[(unsigned int)matchIndex].name, matchWordLength);
}

void NGameConsole::RebuildMatches()
{
	completionBase[0] = 0;
	matchIndex = 0;
	NBaseGame* game = NBaseGame::GetRunningInstance();
	matchWordLength = game ? game->GetAutocompleteMatches(inputLine, matches) : 0;
	completionHint[0] = 0;
	completionInsert[0] = 0;
	ReadMemoryFirstWords();
	if (matches.count == 0)
	{
		return;
	}
	QuickSort(matches.begin(), matches.count, SortPotentialMatches, this);
	CopyRest(completionHint, matches[0].name, matchWordLength);
	CopyRest(completionInsert, matches[0].name, matchWordLength);
}

void NGameConsole::ReadMemoryFirstWords()
{
	NBaseGame::CommandText words;
	NUtilVector<char*> tokens;
	for (int i = 0; i < MEMORY_LINES; ++i)
	{
		NBaseGame::parseCommand(memoryLines[i], tokens, words);
		snprintf(memoryFirstWords[i], LINE_SIZE, "%s", tokens.count > 0 ? tokens[0] : "");
	}
}

int NGameConsole::SortPotentialMatches(const ConsoleCommandMatch* a, const ConsoleCommandMatch* b,
                                       void* context)
{
	const NGameConsole& console = *static_cast<const NGameConsole*>(context);
	const char* nameA = a->name.getString();
	const char* nameB = b->name.getString();
	int slotA = -1;
	int slotB = -1;
	for (int i = MEMORY_LINES - 1; i >= 0 && (slotA < 0 || slotB < 0); --i)
	{
		const char* word = console.memoryFirstWords[i];
		if (strcasecmp(word, nameA) == 0)
		{
			slotA = i;
		}
		if (slotB < 0 && strcasecmp(word, nameB) == 0)
		{
			slotB = i;
		}
	}
	if (slotA >= 0 && slotB >= 0)
	{
		return slotB - slotA;
	}
	if (slotA >= 0 || slotB >= 0)
	{
		return slotA >= 0 ? -1 : 1;
	}
	return (int)std::strlen(nameA) - (int)std::strlen(nameB);
}
