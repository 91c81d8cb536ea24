/*
 * Hands each nested line the token list of its depth and gives the level back on destruction, last
 * in first out.
 */
#include "NLogicNesting.h"

#include <cstdio>

#include "NLogger.h"

int NLogicNesting::Depth = 0;
NUtilVector<NString> NLogicNesting::TokenLists[MaxDepth];

NLogicNesting::NLogicNesting(const char* kind, const NString& line) : tokens(nullptr)
{
	if (Depth >= MaxDepth)
	{
		char text[512];
		snprintf(text, sizeof(text), "NLogicCore: %s refused, lines nested deeper than %d: %s", kind,
		         MaxDepth, line.GetText());
		NLogger::Log(text);
		return;
	}
	tokens = &TokenLists[Depth++];
	tokens->noShrink = true;
	tokens->count = 0;
}

NLogicNesting::~NLogicNesting()
{
	// A refused level raised no depth, so it lowers none.
	if (tokens != nullptr)
	{
		--Depth;
	}
}
