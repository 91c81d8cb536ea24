// libFuzzer target: any bytes read as a BMP file through the stream manager must load or be
// refused without fault.

#include "FuzzFiles.h"
#include "NImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.bmp", data, size);
	NImage image;
	image.loadBMP("input.bmp");
	return 0;
}
