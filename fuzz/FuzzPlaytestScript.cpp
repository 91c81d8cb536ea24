// libFuzzer target: any text as a playtest script is read into events whose frames never go back, or
// refused with an error that starts with the script's path; never a fault or a hang.

#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "PlaytestScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string path = FuzzFiles::Write("script.txt", data, size);
	PlaytestScript script;
	if (!script.Read(path) && script.Error().rfind(path + ":", 0) != 0)
		__builtin_trap();
	const auto& events = script.Events();
	for (size_t i = 1; i < events.size(); ++i)
		if (events[i].frame < events[i - 1].frame)
			__builtin_trap();
	return 0;
}
