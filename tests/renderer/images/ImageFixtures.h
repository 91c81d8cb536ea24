#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ContentFolder.h"

// Bytes of a hand-made fixture file, built field by field.
class FixtureBytes
{
public:
	std::vector<uint8_t> bytes;

	FixtureBytes& U8(unsigned v);
	FixtureBytes& U16(unsigned v);
	FixtureBytes& U32(uint32_t v);
	FixtureBytes& U32BigEndian(uint32_t v);
	FixtureBytes& Text(const char* text);
	FixtureBytes& Append(const std::vector<uint8_t>& more);
	FixtureBytes& Fill(size_t count, uint8_t value);
	// The bytes without the last n.
	FixtureBytes& Truncate(size_t n);
	// The bytes as a string, as the content folder writes them.
	std::string String() const { return std::string(bytes.begin(), bytes.end()); }
};

// Headers of a BMP file with the given fields, ready for palette and pixels.
FixtureBytes BMPHeaders(int32_t width, int32_t height, int bits, uint32_t dataOffset = 54,
                        uint32_t infoSize = 40, unsigned planes = 1, uint32_t compression = 0);

// An 18-byte TGA header.
FixtureBytes TGAHeader(int imageType, int width, int height, int depth, int idLength = 0);

// A zlib stream of stored deflate blocks of at most blockSize bytes each.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& payload, size_t blockSize = 65535);

// A PNG signature and IHDR chunk.
FixtureBytes PNGStart(uint32_t width, uint32_t height, int colourType, int depth = 8, int interlace = 0);
// Appends one chunk; the CRC is left 0.
void PNGChunk(FixtureBytes& file, const char* type, const std::vector<uint8_t>& data);
