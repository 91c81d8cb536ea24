#pragma once

#include <string>
#include <vector>

#include "NGameConsole.h"

// The console's non-empty output lines, oldest first.
inline std::vector<std::string> OutputLines(const NGameConsole& console)
{
	std::vector<std::string> lines;
	for (const char* line : console.outputLines)
		if (line[0])
			lines.push_back(line);
	return lines;
}

// The console's history, one entry per slot, oldest slot first.
inline std::vector<std::string> MemoryLines(const NGameConsole& console)
{
	return std::vector<std::string>(std::begin(console.memoryLines), std::end(console.memoryLines));
}

// The non-empty history lines, oldest first.
inline std::vector<std::string> Remembered(const NGameConsole& console)
{
	std::vector<std::string> lines;
	for (const char* line : console.memoryLines)
		if (line[0])
			lines.push_back(line);
	return lines;
}

// The names of the console's current matches, in their order.
inline std::vector<std::string> MatchNames(const NGameConsole& console)
{
	std::vector<std::string> names;
	for (const ConsoleCommandMatch& match : console.matches)
		names.push_back(match.name.getString());
	return names;
}
