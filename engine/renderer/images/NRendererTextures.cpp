/*
 * Creates, reads back, refills and deletes 2-D GL textures, and loads DDS files into them.
 * HandleDDSTexture checks the header and the size of the level data, then CreateTexture reads the
 * levels from the same open file, largest first. A handle points to an NGLObjectTexture, whose
 * size and formats are recorded at creation and used again by lock and unlock. Each texture
 * function leaves no 2-D texture bound, so callers must bind again before they draw.
 */
#include <GL/glew.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "NContentReader.h"
#include "NGLObjMgr.h"
#include "NGLObjectTexture.h"
#include "NRenderer.h"

namespace
{
const uint32_t DDS_MIPMAP_COUNT = 0x20000;
const uint32_t DDS_CUBE_MAP = 0x200;
const uint32_t DDS_FOURCC = 0x4;
const uint32_t DDS_RGB = 0x40;
// 128 bytes in all; the first level's data follows directly.
const int DDS_HEADER_WORDS = 32;
// Larger sides than any GL texture takes; refusing them keeps the size sums in range.
const int64_t DDS_MAX_SIDE = 1 << 16;

// Word indices of the DDS header, magic included.
enum DDSWord
{
	DDS_FLAGS = 2,
	DDS_HEIGHT = 3,
	DDS_WIDTH = 4,
	DDS_MIPMAPS = 7,
	DDS_PIXEL_FLAGS = 20,
	DDS_FOURCC_CODE = 21,
	DDS_RGB_BITS = 22,
	DDS_CAPS2 = 28,
};

// The first character lands in the lowest byte, so "DXT1" gives 0x31545844. Being constexpr, the
// result can serve as a case label.
constexpr uint32_t FourCC(const char (&code)[5])
{
	return (uint32_t)code[0] | (uint32_t)code[1] << 8 | (uint32_t)code[2] << 16 | (uint32_t)code[3] << 24;
}

bool IsCompressed(int format)
{
	// Relies on the order of the enum: an uncompressed format must stay below
	// NTF_FIRST_COMPRESSED.
	return format >= NTF_FIRST_COMPRESSED;
}

int BlockBytes(int format)
{
	// Meaningful for compressed formats alone; anything other than DXT1 gets 16.
	return format == NTF_DXT1 ? 8 : 16;
}

// Bytes of one level: 4 x 4 blocks of a compressed format, else pixels of unitBytes.
int64_t LevelBytes(int64_t width, int64_t height, int format, int unitBytes)
{
	// Partly covered blocks count as whole ones: a 5 x 5 DXT1 level has 2 x 2 blocks of 8 bytes,
	// 32 in all, and a 1 x 1 level still takes 8.
	if (IsCompressed(format))
		return std::max<int64_t>(1, (width + 3) / 4) * std::max<int64_t>(1, (height + 3) / 4) *
		       BlockBytes(format);
	return width * height * unitBytes;
}

// Levels down to 1 x 1.
int64_t FullChain(int64_t width, int64_t height)
{
	int64_t levels = 1;
	// The longer side decides: 256 x 64 halves eight times before it reaches 1, which makes 9
	// levels.
	for (int64_t side = std::max(width, height); side > 1; side /= 2)
		++levels;
	return levels;
}

int64_t ChainBytes(int64_t width, int64_t height, int levels, int format, int unitBytes)
{
	int64_t total = 0;
	// Zero levels count as one, matching the loop in CreateTexture. A 4 x 4 texture of 4-byte
	// pixels with 3 levels takes 64 + 16 + 4 = 84 bytes.
	for (int i = 0; i < std::max(1, levels); ++i)
	{
		total += LevelBytes(width, height, format, unitBytes);
		width = std::max<int64_t>(1, width / 2);
		height = std::max<int64_t>(1, height / 2);
	}
	return total;
}

// The format and bytes per block or pixel that a DDS pixel format describes; false when this
// renderer cannot draw it.
bool DDSFormat(const uint32_t* header, NTextureFormat& format, int& unitBytes)
{
	const uint32_t pixelFlags = header[DDS_PIXEL_FLAGS];
	// A four-character code settles the format, and the bit count is then not looked at. On a
	// false return neither output has been written.
	if (pixelFlags & DDS_FOURCC)
	{
		switch (header[DDS_FOURCC_CODE])
		{
		case FourCC("DXT1"):
			format = NTF_DXT1;
			break;
		case FourCC("DXT3"):
			format = NTF_DXT3;
			break;
		case FourCC("DXT5"):
			format = NTF_DXT5;
			break;
		default:
			return false;
		}
		unitBytes = BlockBytes(format);
		return true;
	}
	if (!(pixelFlags & DDS_RGB) || (header[DDS_RGB_BITS] != 32 && header[DDS_RGB_BITS] != 24))
		return false;
	format = header[DDS_RGB_BITS] == 32 ? NTF_RGBA : NTF_RGB;
	unitBytes = header[DDS_RGB_BITS] / 8;
	return true;
}

NGLObjectTexture* AsTexture(void* handle)
{
	return static_cast<NGLObjectTexture*>(handle);
}
} // namespace

int NRenderer::GetGLFormat(NTextureFormat format)
{
	switch (format)
	{
	case NTF_RGB:
		return GL_RGB;
	case NTF_RGBA:
		return GL_RGBA;
	case NTF_RGBA16F:
		return GL_RGBA16F;
	case NTF_RGBA32F:
		return GL_RGBA32F;
	case NTF_R16F:
		return GL_R16F;
	case NTF_DXT1:
		return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
	case NTF_DXT3:
		return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
	case NTF_DXT5:
		return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
	default:
		return -1;
	}
}

void NRenderer::CreateTexture(int width, int height, NTextureFormat format, int levels, bool, void*& handle,
                              int& levelCount, FILE* file, int unitBytes, bool)
{
	glActiveTexture(GL_TEXTURE0);
	const int internalFormat = GetGLFormat(format);
	GLuint name = 0;
	glGenTextures(1, &name);
	glBindTexture(GL_TEXTURE_2D, name);
	// GL's default minifying filter reads mips, and a texture lacking the levels in its range is
	// incomplete. Closing the range at level 0 makes a single level enough.
	if (levels == 1)
	{
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
	}
	levelCount = levels;

	// File rows are packed without padding.
	GLint unpackAlignment = 4;
	glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
	// With an alignment of 4, GL would expect a 24-bit row 5 pixels wide to fill 16 bytes instead
	// of 15, and each row would start further off. The caller's value is restored after the
	// uploads.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	// Describes pixels read from a file, blue first. A blank uncompressed texture passes no
	// pixels, so the order has no effect there.
	const GLenum sourceFormat = unitBytes == 3 ? GL_BGR : GL_BGRA;
	// A blank compressed texture gets zero blocks; a short file leaves zeros at its end.
	const bool filled = file || IsCompressed(format);
	int w = width;
	int h = height;
	std::vector<uint8_t> data;
	for (int i = 0; i < std::max(1, levels); ++i)
	{
		const int64_t bytes = LevelBytes(w, h, format, unitBytes);
		if (filled)
		{
			data.assign((size_t)bytes, 0);
			// Each read moves the file on by one level, so the levels must be taken in file order.
			if (file && bytes > 0)
				(void)!fread(data.data(), 1, (size_t)bytes, file);
		}
		const void* pixels = filled ? data.data() : nullptr;
		if (IsCompressed(format))
			glCompressedTexImage2D(GL_TEXTURE_2D, i, internalFormat, w, h, 0, (GLsizei)bytes, pixels);
		else
			glTexImage2D(GL_TEXTURE_2D, i, internalFormat, w, h, 0, sourceFormat, GL_UNSIGNED_BYTE, pixels);
		// A side stops at 1 while the other goes on: 8 x 2, 4 x 1, 2 x 1, 1 x 1.
		w = std::max(1, w / 2);
		h = std::max(1, h / 2);
	}
	glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
	glBindTexture(GL_TEXTURE_2D, 0);

	NGLObjectTexture* texture = new NGLObjectTexture();
	texture->glName = name;
	texture->width = width;
	texture->height = height;
	texture->glFormat = (unsigned int)internalFormat;
	texture->glType = GL_UNSIGNED_BYTE;
	// Four bytes a pixel whatever the format, because LockTexture reads the texture as RGBA bytes.
	texture->byteSize = width * height * 4;
	NGLObjMgr::GetInstance()->AddObject(texture);
	handle = texture;
}

int NRenderer::GetMaxTextureSize() const
{
	// GL can be asked only once it is set up; 0 here means not yet known, not a limit.
	if (!initialised)
		return 0;
	GLint side = 0;
	glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
	return side;
}

// Read as RGBA bytes whatever the internal format, so that unlock uploads what lock gave.
void* NRenderer::LockTexture(void* handle, unsigned int level, bool)
{
	// The handle must not be null; NTexture::lock tests it before calling.
	NGLObjectTexture* texture = AsTexture(handle);
	unsigned char* buffer = texture->Lock();
	glBindTexture(GL_TEXTURE_2D, texture->glName);
	glGetTexImage(GL_TEXTURE_2D, (GLint)level, GL_RGBA, texture->glType, buffer);
	glBindTexture(GL_TEXTURE_2D, 0);
	return buffer;
}

void NRenderer::UnlockTexture(void* handle, unsigned int level)
{
	NGLObjectTexture* texture = AsTexture(handle);
	// Without a lock there is nothing to upload, and passing null to glTexImage2D would replace
	// the level with undefined content.
	if (!texture->lockBuffer)
		return;
	glBindTexture(GL_TEXTURE_2D, texture->glName);
	// The level is specified anew in its own internal format, so GL converts the RGBA bytes and
	// compresses them again for a DXT texture.
	glTexImage2D(GL_TEXTURE_2D, (GLint)level, (GLint)texture->glFormat, texture->width, texture->height, 0,
	             GL_RGBA, texture->glType, texture->lockBuffer);
	glBindTexture(GL_TEXTURE_2D, 0);
	texture->Unlock();
}

void NRenderer::FreeTexture(void*& handle)
{
	NGLObjectTexture* texture = AsTexture(handle);
	if (!texture)
		return;
	glDeleteTextures(1, &texture->glName);
	NGLObjMgr::GetInstance()->ReleaseObject(texture);
	handle = nullptr;
}

// Files whose format, sizes or level data do not fit are refused before anything reaches GL.
void NRenderer::HandleDDSTexture(const char* file, void*& handle, int& width, int& height, int& levelCount,
                                 bool& cube)
{
	NContentReader reader(file);
	uint32_t header[DDS_HEADER_WORDS];
	// A file shorter than the header ends here. On every refusal the outputs keep the caller's
	// values, so NTexture is left with a null handle.
	for (uint32_t& word : header)
		if (!reader.ReadU32(word))
			return;
	NTextureFormat format;
	int unitBytes;
	if (!DDSFormat(header, format, unitBytes))
		return;
	// Widened to 64 bits so that a huge unsigned word stays large and fails the limit instead of
	// turning negative.
	const int64_t ddsWidth = header[DDS_WIDTH];
	const int64_t ddsHeight = header[DDS_HEIGHT];
	const int64_t levels = header[DDS_FLAGS] & DDS_MIPMAP_COUNT ? header[DDS_MIPMAPS] : 1;
	// The order matters: the side limit bounds FullChain to 17 levels, and that bounds the cast
	// and the loop in ChainBytes. A 256 x 256 DXT1 file with one level needs 64 x 64 x 8 = 32768
	// bytes after the header.
	if (ddsWidth < 1 || ddsHeight < 1 || ddsWidth > DDS_MAX_SIDE || ddsHeight > DDS_MAX_SIDE ||
	    levels > FullChain(ddsWidth, ddsHeight) ||
	    ChainBytes(ddsWidth, ddsHeight, (int)levels, format, unitBytes) > reader.Remaining())
		return;
	width = (int)ddsWidth;
	height = (int)ddsHeight;
	cube = (header[DDS_CAPS2] & DDS_CUBE_MAP) != 0;
	CreateTexture(width, height, format, (int)levels, false, handle, levelCount, reader.Handle(), unitBytes,
	              IsCompressed(format));
}

void NRenderer::CreateCubeMap(int, NTextureFormat, int levels, bool, void*&, int& levelCount)
{
	levelCount = levels;
}

void* NRenderer::LockCubeMap(void*, NCubeFace, unsigned int, bool)
{
	return nullptr;
}

void NRenderer::UnlockCubeMap(void*, NCubeFace, unsigned int) {}

void NRenderer::FreeCubeMap(void*&) {}
