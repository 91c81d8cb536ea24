// libFuzzer target: any bytes read as a PNG file through the stream manager must load or be
// refused without fault.

#include "FuzzFiles.h"
#include "NImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.png", data, size);
	NImage image;
	image.loadPNG("input.png");
	return 0;
}
