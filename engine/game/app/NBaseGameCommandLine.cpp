#include "NBaseGame.h"

#include <strings.h>

#include <cstring>

#include "NCodePoint.h"
#include "NLocMgr.h"
#include "NLogger.h"
#include "NStringMgr.h"

namespace
{
bool IsSeparator(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// At most 64 bytes of the text, never cutting a UTF-8 character in two.
void CopyCommand(const char* text, NBaseGame::CommandText& buffer)
{
	std::memset(buffer, 0, sizeof(buffer));
	if (text)
	{
		std::memcpy(buffer, text, (size_t)NUTF8Helper::FitLength(text, (int)sizeof(buffer) - 1));
	}
}
} // namespace

bool NBaseGame::parseCommand(const char* text, NUtilVector<char*>& tokens, CommandText& buffer)
{
	CopyCommand(text, buffer);
	tokens.clear();
	bool closed = false;
	char* cursor = buffer;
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
	// Cut short, a room or tile word would name another room.
	if (std::strlen(text) >= sizeof(CommandText))
	{
		NLogger::Log(Text("The command line is longer than %d bytes; it is not run", (int)sizeof(CommandText) - 1));
		return;
	}
	CommandText words;
	NUtilVector<char*> tokens;
	parseCommand(text, tokens, words);
	runCommandLine(tokens, secondPass);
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
