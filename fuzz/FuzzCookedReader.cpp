// libFuzzer target: any bytes given to the cooked node reader must read without fault,
// and whatever was read must write and read back to the same bytes.

#include "NDefFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static bool Serialise(const NDefFileNode& node, char*& bytes, size_t& size)
{
	FILE* stream = open_memstream(&bytes, &size);
	if (!stream)
	{
		return false;
	}
	NDefFile::SaveCooked_Node(stream, node);
	fclose(stream);
	return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FILE* input = size ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : nullptr;
	if (!input)
	{
		return 0;
	}
	NDefFileNode node;
	NDefFile::LoadCooked_Node(input, node);
	fclose(input);

	char* first = nullptr;
	size_t firstSize = 0;
	if (!Serialise(node, first, firstSize))
	{
		return 0;
	}
	FILE* again = firstSize ? fmemopen(first, firstSize, "rb") : nullptr;
	NDefFileNode reread;
	if (again)
	{
		NDefFile::LoadCooked_Node(again, reread);
		fclose(again);
	}
	char* second = nullptr;
	size_t secondSize = 0;
	if (Serialise(reread, second, secondSize) &&
	    (secondSize != firstSize || memcmp(first, second, firstSize) != 0))
	{
		__builtin_trap();
	}
	free(first);
	free(second);
	return 0;
}
