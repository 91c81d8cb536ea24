/*
 * Ties the GL objects of an off-screen buffer to an entry in the texture cache. A build stores the
 * description, has the renderer make the objects from it, then registers the colour texture under
 * the target's name; free drops the entry before the objects. The buffer copies pass the colour
 * texture to the renderer, and CopyToImage builds on them to get an upright picture.
 */
#include "NRenderTarget.h"

#include "NImage.h"
#include "NRenderer.h"
#include "NUtilVector.h"
#include "NTexMgr.h"

NRenderTarget::NRenderTarget(NHashedString name, int width, int height, NTextureFormat format, bool mipmapped,
                             bool)
    : width(0), height(0), format(NTF_RGBA), mipmapped(false), hasDepthStencil(false), framebuffer(nullptr),
      texture(nullptr), depthStencil(nullptr), drawnSinceMipmaps(false)
{
	// Size and format go in first because initRenderTarget reads them from this object, not from
	// arguments.
	store(width, height, format, mipmapped);
	initTarget(name, false);
}

NRenderTarget::~NRenderTarget()
{
	free(false);
}

void NRenderTarget::ConstructExternally(NHashedString newName, int newWidth, int newHeight,
                                        NTextureFormat newFormat, bool newMipmapped, bool)
{
	// Without this, a null newName would leave the former name in place and initTarget would
	// register the new texture under it.
	name = NHashedString();
	store(newWidth, newHeight, newFormat, newMipmapped);
	initTarget(newName, false);
}

void NRenderTarget::store(int newWidth, int newHeight, NTextureFormat newFormat, bool newMipmapped)
{
	width = newWidth;
	height = newHeight;
	format = newFormat;
	mipmapped = newMipmapped;
	drawnSinceMipmaps = false;
}

void NRenderTarget::initTarget(NHashedString newName, bool rebuild)
{
	NRenderer::GetInstance()->initRenderTarget(this, framebuffer, texture, depthStencil, rebuild);
	if (!rebuild && newName != NHashedString())
		name = newName;
	// The cached wrapper holds the texture handle by value, so a rebuild, which makes a new
	// texture, has to register again under the kept name.
	if (name != NHashedString())
		NTexMgr::GetInstance()->registerRenderTargetTexture(texture, name, this);
}

// A target whose GL objects are already gone has nothing left to release.
void NRenderTarget::free(bool rebuild)
{
	if (!framebuffer && !texture && !depthStencil)
		return;
	// The wrapper knows its render target and leaves the GL texture alone when deleted; the
	// renderer deletes it in the next call.
	NTexMgr::GetInstance()->unloadTexture(name);
	NRenderer::GetInstance()->freeRenderTarget(this, framebuffer, texture, depthStencil, rebuild);
}

void NRenderTarget::setAsActiveTarget(int slot)
{
	NRenderer::GetInstance()->setRenderTarget(this, slot);
	// Binding counts as drawing, whatever the slot, because the draws themselves do not pass
	// through here.
	drawnSinceMipmaps = true;
}

void NRenderTarget::setTargetAsTexture(const char*) {}

void NRenderTarget::CopyToBuffer(NColor8* dst, unsigned int bytes, NHashedString bufferName)
{
	NRenderer::GetInstance()->CopySurfaceToBuffer(texture, dst, bytes, bufferName);
}

void NRenderTarget::CopyToBuffer(NColor32f* dst, unsigned int bytes, NHashedString bufferName)
{
	NRenderer::GetInstance()->CopySurfaceToBuffer(texture, dst, bytes, bufferName);
}

void NRenderTarget::CopyFromBuffer(NColor8* src, unsigned int bytes, NHashedString bufferName)
{
	NRenderer::GetInstance()->CopyBufferToSurface(texture, src, bytes, bufferName);
}

void NRenderTarget::CopyFromBuffer(NColor32f* src, unsigned int bytes, NHashedString bufferName)
{
	NRenderer::GetInstance()->CopyBufferToSurface(texture, src, bytes, bufferName);
}

// GL keeps the bottom row first.
void NRenderTarget::CopyToImage(NImage& image)
{
	NUtilVector<NColor8> pixels;
	pixels.setSize((unsigned int)(width * height));
	// Pixels the copy does not write stay opaque black.
	for (NColor8& pixel : pixels)
		pixel = NColor8(0, 0, 0, 255);
	CopyToBuffer(pixels.begin(), pixels.count * sizeof(NColor8), gNullStr);
	image.init(width, height, 3, 24);
	// With a height of 4, image row 0 takes buffer row 3 and image row 3 takes buffer row 0.
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			image.setPixel(x, y, pixels[(unsigned int)((height - 1 - y) * width + x)]);
}
