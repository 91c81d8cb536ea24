#pragma once

#include <cstdint>

#include "NHashedString.h"
#include "NTextureFormat.h"

class NImage;

class NColor8;
class NColor32f;

// An off-screen colour buffer: a GL texture attached to its own framebuffer object with a 24-bit
// depth / 8-bit stencil render buffer. Its texture is cached under the target's name, so effects
// sample it like a texture file; the renderer lists it and rebuilds it on a device reset.
class NRenderTarget
{
public:
	int32_t width;
	int32_t height;
	NTextureFormat format;
	// The texture's mip chain is rebuilt when it is sampled through a filter that reads it after
	// being drawn into.
	bool mipmapped;
	bool hasDepthStencil;
	// Name of the texture in the cache; the null name registers nothing.
	NHashedString name;
	// NGLObjectRenderTarget, NGLObjectTexture and NGLObjectRenderBuffer; null without GL objects.
	void* framebuffer;
	void* texture;
	void* depthStencil;
	// Set each time the target is bound for drawing; cleared when its mipmaps are rebuilt.
	bool drawnSinceMipmaps;

	NRenderTarget(NHashedString name, int width, int height, NTextureFormat format, bool mipmapped,
	              bool depthFlag);
	~NRenderTarget();
	NRenderTarget(const NRenderTarget&) = delete;
	NRenderTarget& operator=(const NRenderTarget&) = delete;

	// Builds the target anew on an existing object, after free.
	void ConstructExternally(NHashedString name, int width, int height, NTextureFormat format, bool mipmapped,
	                         bool depthFlag);
	// Builds the GL objects and registers the texture; a rebuild keeps the stored name and listing.
	void initTarget(NHashedString name, bool rebuild);
	// Releases the texture entry and the GL objects; a rebuild keeps the target listed.
	void free(bool rebuild);

	void setAsActiveTarget(int slot);
	void setTargetAsTexture(const char* name);

	// Level 0 of the texture as RGBA bytes, bottom row first.
	void CopyToBuffer(NColor8* dst, unsigned int bytes, NHashedString name);
	void CopyToBuffer(NColor32f* dst, unsigned int bytes, NHashedString name);
	// Level 0 as an upright 24-bit image, for screenshots.
	void CopyToImage(NImage& image);
	void CopyFromBuffer(NColor8* src, unsigned int bytes, NHashedString name);
	void CopyFromBuffer(NColor32f* src, unsigned int bytes, NHashedString name);

private:
	void store(int width, int height, NTextureFormat format, bool mipmapped);
};
