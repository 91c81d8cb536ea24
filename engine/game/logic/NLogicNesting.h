#pragma once

#include "NString.h"
#include "NUtilVector.h"

// One level of nested logic lines, for as long as it lives. An action callback may run further
// lines, so each level gets a token list of its own: a nested line never overwrites the tokens
// of the callback that ran it, and the lists keep their storage from line to line. Beyond
// MaxDepth a line is refused with a log line, which stops a script that runs itself before it
// exhausts the stack.
class NLogicNesting
{
public:
	// kind names the line in the log ("action", "query").
	NLogicNesting(const char* kind, const NString& line);
	~NLogicNesting();
	NLogicNesting(const NLogicNesting&) = delete;
	NLogicNesting& operator=(const NLogicNesting&) = delete;

	bool IsRefused() const { return tokens == nullptr; }

	// This level's token list, emptied; only while not refused.
	NUtilVector<NString>& Tokens() { return *tokens; }

	static constexpr int MaxDepth = 64;

private:
	NUtilVector<NString>* tokens;

	static int Depth;
	static NUtilVector<NString> TokenLists[MaxDepth];
};
