// libFuzzer target: any bytes read as a raw 8-bit image must load or be refused without fault. The
// first two bytes pick the size the caller asks for (0 to 63 each).

#include "FuzzFiles.h"
#include "NImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 2)
		return 0;
	FuzzFiles::Write("input.raw", data + 2, size - 2);
	NImage image;
	image.loadRAW("input.raw", data[0] % 64, data[1] % 64);
	return 0;
}
