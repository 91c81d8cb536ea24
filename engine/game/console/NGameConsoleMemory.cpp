#include "NGameConsole.h"

#include <cstdio>

#include "NCodePoint.h"
#include "NINIFile.h"
#include "NLogger.h"
#include "NStringMgr.h"

namespace
{
NHashedString MemoryKey(int number)
{
	char key[24];
	snprintf(key, sizeof(key), "MemoryLine%02d", number);
	return NHashedString(key);
}
} // namespace

// A value's bytes that start no character are dropped, as typed ones are, and the line is trimmed
// as the file's reader trims it.
void NGameConsole::LoadMemory(const char* path)
{
	NINIFile file;
	file.LoadINIFile(path, true, false, false);
	for (int i = 0; i < MEMORY_LINES; ++i)
	{
		char* line = memoryLines[i];
		line[0] = 0;
		NString value;
		if (!file.GetEntry(NHashedString(), MemoryKey(i), value))
		{
			continue;
		}
		char whole[LINE_SIZE] = {};
		int length = 0;
		int position = 0;
		NUTF8Helper::InsertWhole(whole, length, position, value.GetText(), INPUT_LIMIT);
		// What dropping and cutting left at either end would not come back from the file.
		snprintf(line, LINE_SIZE, "%s", NString(whole).Trimmed().GetText());
	}
	memoryLoaded = true;
}

// Numbered from the oldest line on, so the gaps of empty lines close.
bool NGameConsole::SaveMemory(const char* path)
{
	NINIFile file;
	int number = 0;
	for (const char* line : memoryLines)
	{
		if (line[0])
		{
			file.CreateEntry(NHashedString(), MemoryKey(number++), NString(line));
		}
	}
	if (file.SaveINIFile(path))
	{
		return true;
	}
	NLogger::Log(Text("The console history could not be written to \"%s\"", path ? path : ""));
	return false;
}
