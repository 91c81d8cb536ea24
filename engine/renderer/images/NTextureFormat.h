#pragma once

// Pixel format of a texture or render target. Values from 4096 up are block-compressed.
enum NTextureFormat : int
{
	NTF_RGB = 1,
	NTF_RGBA = 2,
	NTF_RGBA16F = 3,
	NTF_RGBA32F = 4,
	NTF_R16F = 5,
	NTF_DXT1 = 4097,
	NTF_DXT3 = 4098,
	NTF_DXT5 = 4099,
};

// First value of the compressed formats.
const int NTF_FIRST_COMPRESSED = 4096;
