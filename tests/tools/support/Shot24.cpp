/*
 * Reads a 24-bit BMP held in memory, finding each pixel from the offsets in its header.
 */
#include "Shot24.h"

#include <cstdint>

Shot24::Shot24(const std::string& given) : bytes(given)
{
	// 54 bytes hold both BMP headers, so the fields read here exist.
	if (bytes.size() >= 54 && bytes.compare(0, 2, "BM") == 0 && Int(28) == 24)
	{
		width = Int(18);
		height = Int(22);
	}
}

NColor8 Shot24::getPixel(int x, int y) const
{
	// Rows are padded to 4 bytes: width 5 takes 16, not 15.
	const size_t stride = ((size_t)width * 3 + 3) / 4 * 4;
	const size_t at = (size_t)Int(10) + (size_t)(height - 1 - y) * stride + (size_t)x * 3;
	if (x < 0 || y < 0 || x >= width || y >= height || at + 3 > bytes.size())
		return NColor8(0, 0, 0, 0);
	return NColor8((uint8_t)bytes[at + 2], (uint8_t)bytes[at + 1], (uint8_t)bytes[at], 255);
}

int Shot24::Int(size_t at) const
{
	uint32_t value = 0;
	for (int i = 3; i >= 0; --i)
		value = value << 8 | (uint8_t)bytes[at + (size_t)i];
	return (int32_t)value;
}
