#pragma once

#include <cstdint>
#include <string>

#include "NColor8.h"

// A shot as playtest writes it: a 24-bit BMP, bottom row first. Outside the picture, or in a file
// that is no such BMP, every pixel reads as transparent black.
class ShotPicture
{
public:
	explicit ShotPicture(const std::string& bytes) : bytes(bytes)
	{
		if (bytes.size() >= 54 && bytes.compare(0, 2, "BM") == 0 && Int(28) == 24)
		{
			width = Int(18);
			height = Int(22);
		}
	}

	NColor8 getPixel(int x, int y) const
	{
		const size_t stride = ((size_t)width * 3 + 3) / 4 * 4;
		const size_t at = (size_t)Int(10) + (size_t)(height - 1 - y) * stride + (size_t)x * 3;
		if (x < 0 || y < 0 || x >= width || y >= height || at + 3 > bytes.size())
			return NColor8(0, 0, 0, 0);
		return NColor8((uint8_t)bytes[at + 2], (uint8_t)bytes[at + 1], (uint8_t)bytes[at], 255);
	}

	// The pixel as 0xRRGGBB.
	int Rgb(int x, int y) const
	{
		const NColor8 c = getPixel(x, y);
		return c.r << 16 | c.g << 8 | c.b;
	}

	int width = 0;
	int height = 0;

private:
	int Int(size_t at) const
	{
		uint32_t value = 0;
		for (int i = 3; i >= 0; --i)
			value = value << 8 | (uint8_t)bytes[at + (size_t)i];
		return (int32_t)value;
	}

	std::string bytes;
};
