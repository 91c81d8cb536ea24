#pragma once

#include <string>

#include "NColor8.h"

// A shot as playtest writes it: a 24-bit BMP, bottom row first. A picture it cannot read is
// 0 x 0, and a pixel outside it is transparent black.
class Shot24
{
public:
	explicit Shot24(const std::string& bytes);

	NColor8 getPixel(int x, int y) const;

	int width = 0;
	int height = 0;

private:
	int Int(size_t at) const;

	std::string bytes;
};
