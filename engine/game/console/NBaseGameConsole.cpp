/*
 * Stores console commands by name, runs typed lines and finds completions. consoleCommand echoes a
 * line, splits it with parseCommand and passes the words to runConsoleCommand, which calls the
 * handler filed under the first. GetAutocompleteMatches splits text the same way but only compares
 * names.
 */
#include "NBaseGame.h"

#include <strings.h>

#include <cstring>

#include "NStringMgr.h"
#include "NUtilMapIter.h"

// The console command table and the running of console lines.

void NBaseGame::RegisterConsoleCommand(NHashedString name, ConsoleCommandHandler handler, const NString& help,
                                       bool devOnly)
{
	ConsoleCommandData& entry = consoleCommands[name];
	entry.handler = handler;
	entry.help = NHashedString(help.GetText());
	entry.devOnly = devOnly;
}

void NBaseGame::runConsoleCommand(NUtilVector<char*>& tokens)
{
	if (tokens.count == 0)
	{
		return;
	}
	const NHashedString name(tokens[0]);
	if (const auto* entry = consoleCommands.find(name))
	{
		// An entry without a handler is skipped silently; the "unrecognized" line is for names not
		// in the table.
		if (ConsoleCommandHandler handler = entry->entry.value.handler)
		{
			handler(tokens, nullptr);
		}
		return;
	}
	console.ConsoleLog(Text("command \"%s\" unrecognized", name.getString()));
}

void NBaseGame::consoleCommand(const char* text)
{
	console.ConsoleLog(Text("> %s", text ? text : ""));
	CommandText words;
	NUtilVector<char*> tokens;
	parseCommand(text, tokens, words);
	runConsoleCommand(tokens);
}

int NBaseGame::GetAutocompleteMatches(const char* text, NUtilVector<ConsoleCommandMatch>& matches)
{
	matches.clear();
	CommandText words;
	NUtilVector<char*> tokens;
	const bool wordFinished = parseCommand(text, tokens, words);
	if (tokens.count == 0)
	{
		return 0;
	}
	const char* word = tokens[0];
	const size_t length = std::strlen(word);
	for (NUtilMapIter<ConsoleCommandData, NHashedString> command(consoleCommands); command.isValid();
	     command.next())
	{
		const char* name = command.key().getString();
		// While the word is unfinished, "cl" matches "close", "clear", "cls" and "clipboard"; once
		// finished, the whole name must match.
		const bool named = wordFinished ? strcasecmp(name, word) == 0 : strncasecmp(name, word, length) == 0;
		const ConsoleCommandData& data = command.value();
		if (named && (!data.devOnly || DevMode))
		{
			matches.push(ConsoleCommandMatch{command.key(), data.help});
		}
	}
	// The length of the typed word, whether or not anything matched: 2 for "cl".
	return (int)length;
}
