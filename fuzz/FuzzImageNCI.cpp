// libFuzzer target: any bytes read as a NCI file through the stream manager must load or be
// refused without fault.

#include "FuzzFiles.h"
#include "NImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.nci", data, size);
	NImage image;
	image.loadNCI("input.nci");
	return 0;
}
