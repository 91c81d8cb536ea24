// libFuzzer target: any bytes loaded as a DDS texture must become a texture or be refused without
// fault. The texture is a real GL object, so this target needs a display.

#include "FuzzFiles.h"
#include "FuzzRenderer.h"
#include "NTexture.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzRenderer::Start();
	FuzzFiles::Write("input.dds", data, size);
	NTexture texture("input.dds", NHashedString(), nullptr);
	return 0;
}
