#pragma once

#include <algorithm>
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

// The history file's lines, sorted: the INI writer orders keys by their interned ids.
inline std::vector<std::string> SortedLines(const std::string& bytes)
{
	std::vector<std::string> lines;
	for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
		lines.push_back(bytes.substr(start, end - start));
	std::sort(lines.begin(), lines.end());
	return lines;
}
