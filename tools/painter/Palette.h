#pragma once

#include <array>
#include <string>

#include "NColor8.h"

class NImage;

// The 256 colours of a palette file and of an 8-bit image.
class Palette
{
public:
	static constexpr int SIZE = 256;

	std::array<NColor8, SIZE> colours{};

	// The console's signal palette at these picture settings (see PaletteGen).
	static Palette Signal(float hue, float iScalar, float qScalar);
	// The signal palette at the default settings: the reference palette of every indexed image.
	static Palette Reference();

	// Into the palette of a 1-byte image that has 256 entries.
	void CopyInto(NImage& image) const;
	// A RIFF palette file, written by the engine.
	bool Save(const std::string& path) const;
};
