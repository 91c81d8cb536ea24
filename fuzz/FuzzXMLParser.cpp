// libFuzzer target: any text given to the XML parser and the definition builder must
// parse without fault and never be read past its length.

#include "FuzzDefinitions.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzDefinitions::Parse(reinterpret_cast<const char*>(data), size);
	return 0;
}
