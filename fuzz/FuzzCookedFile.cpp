// libFuzzer target: any bytes read as a whole cooked definition file through NDefFile::LoadCooked,
// whose 8-byte header is skipped as any version, must load without fault; what loaded must save as
// a file and load back to the same tree.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzFiles.h"
#include "NDefFile.h"

namespace
{
bool Serialise(const NDefFileNode& node, char*& bytes, size_t& size)
{
	FILE* stream = open_memstream(&bytes, &size);
	if (!stream)
		return false;
	NDefFile::SaveCooked_Node(stream, node);
	fclose(stream);
	return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("Fuzz.ndd", data, size);
	NDefFile file;
	file.LoadCooked("Fuzz.ndd");
	if (!file.SaveCooked((FuzzFiles::Folder() + "Again.ndd").c_str()))
		abort();
	NDefFile again;
	again.LoadCooked("Again.ndd");
	char* first = nullptr;
	char* second = nullptr;
	size_t firstSize = 0;
	size_t secondSize = 0;
	if (Serialise(file.Root, first, firstSize) && Serialise(again.Root, second, secondSize) &&
	    (firstSize != secondSize || memcmp(first, second, firstSize) != 0))
		__builtin_trap();
	free(first);
	free(second);
	return 0;
}
