/*
 * Makes the signal palette through PaletteGen and hands colours to the engine's images and palette
 * writer.
 */
#include "Palette.h"

#include "NImage.h"
#include "PaletteGen.h"

Palette Palette::Signal(float hue, float iScalar, float qScalar)
{
	Palette palette;
	PaletteGen::MakePalette(palette.colours.data(), hue, iScalar, qScalar);
	return palette;
}

Palette Palette::Reference()
{
	return Signal(PaletteGen::DEFAULT_TINT, PaletteGen::DEFAULT_I_SCALAR, PaletteGen::DEFAULT_Q_SCALAR);
}

void Palette::CopyInto(NImage& image) const
{
	for (int i = 0; i < SIZE; ++i)
	{
		uint8_t* entry = image.palette + 4 * i;
		// Entries are four bytes, blue first: colour 2 fills bytes 8 to 11.
		entry[0] = colours[i].b;
		entry[1] = colours[i].g;
		entry[2] = colours[i].r;
		entry[3] = 0;
	}
}

bool Palette::Save(const std::string& path) const
{
	// A one-pixel image carries the colours to the engine's writer.
	NImage holder;
	holder.init(1, 1, 1, -1);
	CopyInto(holder);
	return holder.savePAL(path.c_str());
}
