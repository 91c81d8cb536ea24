#pragma once

#include <cstdint>

#include "NHashedString.h"
#include "NSmallRoomObject.h"
#include "NTextureFormat.h"

class NRenderTarget;

// A texture the renderer samples, held by the texture cache under its name. It comes from an image
// or DDS file, is made blank for its owner to fill through lock and unlock, or wraps the colour
// texture of a render target (which owns that GL texture).
class NTexture : public NSmallRoomObject
{
public:
	NHashedString name;
	// The GL texture object (NGLObjectTexture); null when the texture has none of its own.
	void* handle = nullptr;
	// The render target whose colour texture this is; null for every other texture.
	NRenderTarget* renderTarget = nullptr;
	bool cubeMap = false;
	// -1 while unset.
	int32_t width = -1;
	int32_t height = -1;
	// 1 for a single level, n for a DDS file of n levels, 0 for an open level range, -1 while unset.
	int32_t levelCount = -1;

	// Loads a ".bmp" or ".vtb" image (recoloured by the palette file when one is given) or a ".dds"
	// file; the ending is compared case-sensitively and any other ending loads nothing.
	NTexture(const char* file, NHashedString name, const char* palette);
	NTexture(int width, int height, NTextureFormat format, NHashedString name, bool openLevels,
	         bool extraFlag, bool cube);
	NTexture(void* handle, NHashedString name, NRenderTarget* target);
	virtual ~NTexture();
	NTexture(const NTexture&) = delete;
	NTexture& operator=(const NTexture&) = delete;

	// (Re)creates the texture blank: one level unless openLevels leaves the level range open.
	void Init(int width, int height, NTextureFormat format, bool openLevels, bool extraFlag, bool cube);

	// The level's pixels for reading and writing, 4 bytes each, until unlock uploads them;
	// null when the texture has no GL texture.
	void* lock(unsigned level, bool flag);
	void unlock(unsigned level);

	// The largest power of two not above the smaller side, at least 1.
	static int GetOptimalCubeMapSize(int width, int height);

	// Drops the name and, unless a render target owns it, the GL texture.
	void free();

private:
	void loadImage(const char* file, const char* palette);
	void releaseGL();
};
