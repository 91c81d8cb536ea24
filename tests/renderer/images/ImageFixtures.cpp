/*
 * Builds image files in memory, byte by byte, for tests of image loading. Each append returns the
 * object itself, so the calls chain in the order of the file's fields. Numbers are written low
 * byte first, except by U32BigEndian, which the PNG and zlib helpers need.
 */
#include "ImageFixtures.h"

#include <algorithm>
#include <cstring>

FixtureBytes& FixtureBytes::U8(unsigned v)
{
	bytes.push_back((uint8_t)v);
	return *this;
}

FixtureBytes& FixtureBytes::U16(unsigned v)
{
	// U16(0x4D42) gives the bytes 0x42 and 0x4D, the letters BM that open a BMP file.
	return U8(v & 0xFF).U8(v >> 8 & 0xFF);
}

FixtureBytes& FixtureBytes::U32(uint32_t v)
{
	return U16(v & 0xFFFF).U16(v >> 16);
}

FixtureBytes& FixtureBytes::U32BigEndian(uint32_t v)
{
	return U8(v >> 24).U8(v >> 16 & 0xFF).U8(v >> 8 & 0xFF).U8(v & 0xFF);
}

FixtureBytes& FixtureBytes::Text(const char* text)
{
	// The closing zero of the string is left out.
	bytes.insert(bytes.end(), text, text + strlen(text));
	return *this;
}

FixtureBytes& FixtureBytes::Append(const std::vector<uint8_t>& more)
{
	bytes.insert(bytes.end(), more.begin(), more.end());
	return *this;
}

FixtureBytes& FixtureBytes::Fill(size_t count, uint8_t value)
{
	bytes.insert(bytes.end(), count, value);
	return *this;
}

FixtureBytes& FixtureBytes::Truncate(size_t n)
{
	// Cutting more bytes than there are leaves none, instead of wrapping below zero.
	bytes.resize(n < bytes.size() ? bytes.size() - n : 0);
	return *this;
}

FixtureBytes BMPHeaders(int32_t width, int32_t height, int bits, uint32_t dataOffset, uint32_t infoSize,
                        unsigned planes, uint32_t compression)
{
	FixtureBytes f;
	// This line writes 14 bytes and the next two 40, whatever infoSize claims, so the default data
	// offset is 54.
	f.U16(0x4D42).U32(0).U16(0).U16(0).U32(dataOffset);
	f.U32(infoSize).U32((uint32_t)width).U32((uint32_t)height).U16(planes).U16(bits).U32(compression);
	f.U32(0).U32(0).U32(0).U32(0).U32(0);
	return f;
}

FixtureBytes TGAHeader(int imageType, int width, int height, int depth, int idLength)
{
	FixtureBytes f;
	f.U8(idLength).U8(0).U8(imageType).U16(0).U16(0).U8(0);
	f.U16(0).U16(0).U16(width).U16(height).U8(depth).U8(0);
	return f;
}

std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& payload, size_t blockSize)
{
	FixtureBytes z;
	z.U8(0x78).U8(0x01);
	size_t pos = 0;
	// Runs at least once, so an empty payload still gets a final block of length 0.
	do
	{
		const size_t len = std::min(blockSize, payload.size() - pos);
		const bool last = pos + len == payload.size();
		// Each block carries its length and the inverted length: 5 is followed by 0xFFFA. A
		// payload of 100 bytes with blockSize 40 makes blocks of 40, 40 and 20.
		z.U8(last ? 1 : 0).U16((unsigned)len).U16((unsigned)len ^ 0xFFFF);
		z.bytes.insert(z.bytes.end(), payload.begin() + pos, payload.begin() + pos + len);
		pos += len;
	} while (pos < payload.size());
	return z.U32BigEndian(0).bytes;
}

FixtureBytes PNGStart(uint32_t width, uint32_t height, int colourType, int depth, int interlace)
{
	FixtureBytes f;
	f.U8(0x89).Text("PNG\r\n").U8(0x1A).U8('\n');
	FixtureBytes header;
	header.U32BigEndian(width).U32BigEndian(height).U8(depth).U8(colourType).U8(0).U8(0).U8(interlace);
	PNGChunk(f, "IHDR", header.bytes);
	return f;
}

void PNGChunk(FixtureBytes& file, const char* type, const std::vector<uint8_t>& data)
{
	file.U32BigEndian((uint32_t)data.size()).Text(type).Append(data).U32(0);
}
