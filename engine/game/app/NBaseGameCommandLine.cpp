#include "NBaseGame.h"

#include <strings.h>

#include <cstring>

#include "NLocMgr.h"

namespace
{
// Tokens point into this buffer until the next call; it holds 64 bytes of text.
char CommandCopyBuffer[65];

bool IsSeparator(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Copies at most 64 bytes of the text, never cutting a UTF-8 character in two.
void CopyCommand(const char* text)
{
	std::memset(CommandCopyBuffer, 0, sizeof(CommandCopyBuffer));
	if (!text)
	{
		return;
	}
	size_t length = strnlen(text, sizeof(CommandCopyBuffer) - 1);
	while (length > 0 && text[length] != 0 && (text[length] & 0xC0) == 0x80)
	{
		--length;
	}
	std::memcpy(CommandCopyBuffer, text, length);
}
} // namespace

bool NBaseGame::parseCommand(const char* text, NUtilVector<char*>& tokens)
{
	CopyCommand(text);
	tokens.clear();
	bool closed = false;
	char* cursor = CommandCopyBuffer;
	for (;;)
	{
		while (IsSeparator(*cursor))
		{
			*cursor++ = 0;
		}
		if (!*cursor)
		{
			return closed;
		}
		if (*cursor == '"' || *cursor == '\'')
		{
			const char quote = *cursor;
			*cursor++ = ' ';
			tokens.push(cursor);
			closed = true;
			char* end = std::strchr(cursor, quote);
			if (!end)
			{
				return closed;
			}
			*end = 0;
			cursor = end + 1;
			continue;
		}
		tokens.push(cursor);
		while (*cursor && !IsSeparator(*cursor))
		{
			++cursor;
		}
		if (!*cursor)
		{
			return closed;
		}
		*cursor++ = 0;
		closed = true;
	}
}

void NBaseGame::commandLine(const char* text, bool secondPass)
{
	if (!text || !text[0])
	{
		return;
	}
	NUtilVector<char*> tokens;
	parseCommand(text, tokens);
	runCommandLine(tokens, secondPass);
	parseCommand("", tokens);
}

// The engine acts in the first pass only: "TestLoc" masks every localised text.
void NBaseGame::runCommandLine(NUtilVector<char*>& tokens, bool secondPass)
{
	if (secondPass)
	{
		return;
	}
	for (char* token : tokens)
	{
		if (strcasecmp(token, "TestLoc") == 0)
		{
			NLocMgr::GetInstance()->XOutTest = true;
		}
	}
}

// The engine's console commands come with the console.
void NBaseGame::RegisterConsoleCommands() {}

void NBaseGame::runConsoleCommand(NUtilVector<char*>&) {}
