/*
 * Fills a texture from an image or DDS file, makes it blank, or wraps a render target's colour
 * texture. Images go through Init for a blank texture and then lock and unlock to upload their
 * pixels, while DDS files go straight to the renderer. Whether renderTarget is set decides who
 * owns the GL texture, and releaseGL checks it before deleting anything.
 */
#include "NTexture.h"

#include <cstring>

#include "NImage.h"
#include "NRenderer.h"

NTexture::NTexture(const char* file, NHashedString name, const char* palette) : name(name)
{
	const size_t length = file ? strlen(file) : 0;
	// A shorter name has no ending to compare, and the pointer below would fall before its start.
	if (length < 4)
		return;
	const char* ending = file + length - 4;
	if (strcmp(ending, ".bmp") == 0 || strcmp(ending, ".vtb") == 0)
		loadImage(file, palette);
	else if (strcmp(ending, ".dds") == 0)
		NRenderer::GetInstance()->HandleDDSTexture(file, handle, width, height, levelCount, cubeMap);
}

NTexture::NTexture(int width, int height, NTextureFormat format, NHashedString name, bool openLevels,
                   bool extraFlag, bool cube)
    : name(name)
{
	Init(width, height, format, openLevels, extraFlag, cube);
}

NTexture::NTexture(void* handle, NHashedString name, NRenderTarget* target)
    : name(name), handle(handle), renderTarget(target)
{
}

NTexture::~NTexture()
{
	free();
}

void NTexture::Init(int newWidth, int newHeight, NTextureFormat format, bool openLevels, bool extraFlag,
                    bool cube)
{
	// Must come before the fields change: releaseGL needs the old renderTarget to spare a texture
	// that the target owns.
	releaseGL();
	width = newWidth;
	height = newHeight;
	levelCount = -1;
	cubeMap = cube;
	renderTarget = nullptr;
	const int levels = openLevels ? 0 : 1;
	NRenderer* renderer = NRenderer::GetInstance();
	if (cube)
		renderer->CreateCubeMap(GetOptimalCubeMapSize(width, height), format, levels, extraFlag, handle,
		                        levelCount);
	else
		renderer->CreateTexture(width, height, format, levels, extraFlag, handle, levelCount, nullptr, 0,
		                        false);
}

void NTexture::loadImage(const char* file, const char* palette)
{
	NImage image;
	image.loadBMP(file);
	// The palette has to be in place before getPixel turns pixels into colours.
	if (palette)
		image.loadPAL(palette);
	Init(image.width, image.height, NTF_RGBA, false, false, false);
	uint8_t* out = static_cast<uint8_t*>(lock(0, false));
	if (!out)
		return;
	// Rows are written from y = 0 without a flip. In an image 8 wide, pixel (3, 2) lands at byte
	// (2 * 8 + 3) * 4 = 76.
	for (int y = 0; y < image.height; ++y)
		for (int x = 0; x < image.width; ++x)
		{
			const NColor8 c = image.getPixel(x, y);
			*out++ = c.r;
			*out++ = c.g;
			*out++ = c.b;
			*out++ = c.a;
		}
	// Until this call the pixels exist only in the lock buffer.
	unlock(0);
}

void* NTexture::lock(unsigned level, bool flag)
{
	if (!handle)
		return nullptr;
	return NRenderer::GetInstance()->LockTexture(handle, level, flag);
}

void NTexture::unlock(unsigned level)
{
	if (handle)
		NRenderer::GetInstance()->UnlockTexture(handle, level);
}

int NTexture::GetOptimalCubeMapSize(int width, int height)
{
	const int side = width < height ? width : height;
	int size = 1;
	// Comparing with half the side stops before the result can pass it: 300 x 200 gives side 200,
	// and 64 doubles to 128, which is above 100 and ends the loop. A side of 0 gives 1.
	while (size <= side / 2)
		size *= 2;
	return size;
}

void NTexture::free()
{
	// Only the object's own name is cleared; the cache entry is left to NTexMgr. The destructor
	// may run this again after an explicit free.
	name = NHashedString();
	releaseGL();
}

// A render target's texture belongs to the target. A DDS cube map is uploaded as a 2-D texture,
// so whatever GL texture there is gets deleted.
void NTexture::releaseGL()
{
	if (renderTarget)
		return;
	if (handle)
		NRenderer::GetInstance()->FreeTexture(handle);
	else if (cubeMap)
		NRenderer::GetInstance()->FreeCubeMap(handle);
	handle = nullptr;
}
