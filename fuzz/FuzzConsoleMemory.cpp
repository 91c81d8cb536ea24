// libFuzzer target: any file read as the console's history leaves whole UTF-8 characters of at
// most 64 bytes in each line, and the history written back reads back the same.

#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzFiles.h"
#include "NCodePoint.h"
#include "NGameConsole.h"

namespace
{
bool WholeCharacters(const char* line)
{
	int at = 0;
	while (line[at])
	{
		const int bytes = NUTF8Helper::CharacterLength(line + at);
		if (bytes == 0)
			return false;
		at += bytes;
	}
	return at <= NGameConsole::INPUT_LIMIT;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string path = FuzzFiles::Write("ConsoleMemory.txt", data, size);
	NGameConsole console;
	console.LoadMemory(path.c_str());
	for (const char* line : console.memoryLines)
		if (!WholeCharacters(line))
			__builtin_trap();
	if (!console.SaveMemory(path.c_str()))
		__builtin_trap();
	NGameConsole reloaded;
	reloaded.LoadMemory(path.c_str());
	// Saving closes the gaps between lines, oldest first.
	int next = 0;
	for (const char* line : console.memoryLines)
		if (line[0] && strcmp(line, reloaded.memoryLines[next++]) != 0)
			__builtin_trap();
	return 0;
}
