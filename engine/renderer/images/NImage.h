#pragma once

#include <cstdint>

#include "NColor8.h"

class NContentReader;

// A CPU-side image at 1, 3 or 4 bytes per pixel, kept in the memory layout of a BMP file: rows
// bottom row first, each padded to a multiple of 4 bytes, pixels blue, green, red (, alpha).
// Coordinates count from the top left. Images of 1 to 7 bits per pixel are held unpacked, one
// palette index per byte. An all-zero image is a valid empty image.
class NImage
{
public:
	// The 14-byte file header of a BMP file, in file order.
	struct BMPFileHeader
	{
		uint16_t type;
		uint32_t size;
		uint16_t reserved1;
		uint16_t reserved2;
		uint32_t dataOffset;
	};

	// The 40-byte information header of a BMP file, in file order.
	struct BMPInfoHeader
	{
		uint32_t size;
		int32_t width;
		int32_t height;
		uint16_t planes;
		uint16_t bitCount;
		uint32_t compression;
		uint32_t imageSize;
		int32_t xResolution;
		int32_t yResolution;
		uint32_t coloursUsed;
		uint32_t coloursImportant;
	};

	// Colour written by clear, and the transparent key of the masked, transparent and alpha blits.
	NColor8 clearColor;
	BMPFileHeader fileHeader;
	BMPInfoHeader infoHeader;
	int32_t width;
	int32_t height;
	int32_t bytesPerPixel;
	int32_t pitch;
	int32_t paletteSize;
	// paletteSize entries of blue, green, red, 0; only for 1-byte images.
	uint8_t* palette;
	// height x pitch bytes.
	uint8_t* pixels;

	NImage();
	~NImage();
	// The copy takes size and pixels, but neither the palette nor the key colour.
	NImage(const NImage& other);
	NImage& operator=(const NImage& other);

	bool init(int width, int height, int bytesPerPixel, int bits);
	void free();
	void clear();

	NColor8 getPixel(int x, int y) const;
	void setPixel(int x, int y, NColor8 c);
	// Writes a palette index with no check: the caller keeps (x, y) inside a 1-byte image.
	void setPixel(int x, int y, uint8_t v);

	bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
	// First byte of pixel (x, y); the caller keeps (x, y) inside the image.
	uint8_t* pixelAddress(int x, int y);
	const uint8_t* pixelAddress(int x, int y) const;

	bool loadBMP(const char* path);
	void loadPAL(const char* path);
	bool loadTGA(const char* path);
	bool loadPNG(const char* path);
	bool loadRAW(const char* path, int width, int height);
	bool loadNCI(const char* path);
	// Every writer puts its bytes in a new file and renames it over the path only when all of
	// them went through; false leaves the path as it was.
	bool saveBMP(const char* path) const;
	// Uncompressed 32-bit DDS: blue, green, red, alpha per pixel (as getPixel reads it), top row first.
	bool saveDDS(const char* path) const;
	// The palette as a RIFF "PAL " file, entries red, green, blue, 0; false for an image without one.
	bool savePAL(const char* path) const;
	bool saveNCI(const char* path) const;

private:
	enum class PNGChunk
	{
		Failed,
		Header,
		Data,
		Other,
		End,
	};

	PNGChunk parsePNGChunk(NContentReader& file);
	bool readPNGHeader(NContentReader& file, uint32_t length);
	bool readPNGData(NContentReader& file, uint32_t length);
	bool readBMPPixels(NContentReader& file, int bits);
	bool readTGAPixels(NContentReader& file);
	bool readTGARunLength(NContentReader& file);
	void swap(NImage& other);
};
