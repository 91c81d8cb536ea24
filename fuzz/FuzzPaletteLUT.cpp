// libFuzzer target: any bytes read as the reference palette of the NTSC look-up must make the
// look-up image without fault, every pixel one of the palette's entries.

#include "FuzzFiles.h"
#include "NImage.h"
#include "PaletteGen.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write(PaletteGen::REFERENCE_FILE, data, size);
	// Every entry its own colour, so that a pixel shows which entry it took.
	NColor8 palette[PaletteGen::PALETTE_SIZE];
	for (int i = 0; i < PaletteGen::PALETTE_SIZE; ++i)
		palette[i] = NColor8((uint8_t)i, 0, 0, 255);
	NImage image;
	PaletteGen::MakePaletteLUT(image, palette);
	if (image.width != PaletteGen::LUT_WIDTH || image.height != PaletteGen::LUT_HEIGHT)
		abort();
	for (int y = 0; y < image.height; ++y)
	{
		for (int x = 0; x < image.width; ++x)
		{
			const uint8_t index = image.getPixel(x, y).r;
			if (index >= 0x40 || (index & 0x0F) > 0x0D)
				abort();
		}
	}
	return 0;
}
