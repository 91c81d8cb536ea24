// libFuzzer target: any bytes given to the cooked node reader must read without fault,
// and whatever was read must write and read back to the same bytes.

#include "FuzzDefinitions.h"
#include "NDefFile.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
NDefFileNode Read(const void* bytes, size_t size)
{
	NDefFileNode node;
	FILE* input = size ? fmemopen(const_cast<void*>(bytes), size, "rb") : nullptr;
	if (input)
	{
		NDefFile::LoadCooked_Node(input, node);
		fclose(input);
	}
	return node;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size == 0)
		return 0;
	const std::string first = FuzzDefinitions::Cooked(Read(data, size));
	const std::string second = FuzzDefinitions::Cooked(Read(first.data(), first.size()));
	if (first != second)
		__builtin_trap();
	return 0;
}
