// libFuzzer target: any bytes loaded as a font's glyph mapping must be taken or refused without fault,
// and text measured with whatever was taken stays inside the text. The font keeps GL buffers, so this
// target needs a display.

#include "FuzzFiles.h"
#include "FuzzRenderer.h"
#include "NFont.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzRenderer::Start();
	FuzzFiles::Write("input.uv", data, size);
	NFont font;
	font.LoadMapping("input.uv");
	const char text[] = "Halcyra\nfuzz \x80\xff";
	float width = 0.0f;
	float height = 0.0f;
	font.MeasureText(text, sizeof(text) - 1, width, height, 1.0f, 1.0f, 64.0f, 64.0f);
	return 0;
}
