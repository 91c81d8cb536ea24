// libFuzzer target: any bytes read as a whole cooked definition file through NDefFile::LoadCooked,
// whose 8-byte header is skipped as any version, must load without fault; what loaded must save as
// a file and load back to the same tree.

#include <cstdint>
#include <cstdlib>

#include "FuzzDefinitions.h"
#include "FuzzFiles.h"
#include "NDefFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("Fuzz.ndd", data, size);
	NDefFile file;
	file.LoadCooked("Fuzz.ndd");
	if (!file.SaveCooked((FuzzFiles::Folder() + "Again.ndd").c_str()))
		abort();
	NDefFile again;
	again.LoadCooked("Again.ndd");
	if (FuzzDefinitions::Cooked(file.Root) != FuzzDefinitions::Cooked(again.Root))
		__builtin_trap();
	return 0;
}
