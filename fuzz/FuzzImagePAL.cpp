// libFuzzer target: any bytes read as a palette file into a paletted image must load or be refused
// without fault. The first byte picks the image's bits per pixel (1 to 8).

#include "FuzzFiles.h"
#include "NImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 1)
		return 0;
	FuzzFiles::Write("input.pal", data + 1, size - 1);
	NImage image;
	image.init(2, 2, 1, 1 + data[0] % 8);
	image.loadPAL("input.pal");
	return 0;
}
