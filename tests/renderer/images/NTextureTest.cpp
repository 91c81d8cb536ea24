/*
 * Follows textures from file bytes to GL and back. Fixture files are written into a content
 * folder, loaded through the cache or directly as NTexture objects, and the uploaded levels are
 * read back and compared with the bytes that went in. Further tests cover refused DDS files, blank
 * textures and locking, with wrapper counts showing that a refusal creates nothing. The last two
 * tests check plain size and format functions and need no device.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <cstring>
#include <vector>

#include "DeviceFixture.h"
#include "ImageFixtures.h"
#include "NGLObjMgr.h"
#include "NGLObjectTexture.h"
#include "NImage.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "TextureReadback.h"

namespace
{
// The first flag goes into the header's flags, the next two into the pixel format's flags and the
// last into caps2.
const uint32_t DDS_MIPMAP_COUNT = 0x20000;
const uint32_t DDS_FOURCC = 0x4;
const uint32_t DDS_RGB = 0x40;
const uint32_t DDS_CUBE_MAP = 0x200;

// The defaults describe a DXT1 file with one level. Only width and height have none, so {16, 8, 5}
// means 16 x 8 with five levels.
struct DDSHeader
{
	uint32_t width, height;
	uint32_t mipmaps = 0; // given with the mipmap-count flag when not 0
	uint32_t pixelFlags = DDS_FOURCC;
	const char* fourCC = "DXT1";
	uint32_t rgbBits = 0;
	uint32_t caps2 = 0;
};

// Writes the 4-byte magic and the 124-byte header, 128 bytes in all; the caller appends the pixel
// data. Height comes before width in the file, the reverse of the struct.
FixtureBytes DDSFile(const DDSHeader& h)
{
	FixtureBytes f;
	f.Text("DDS ").U32(124).U32(0x1007 | (h.mipmaps ? DDS_MIPMAP_COUNT : 0)).U32(h.height).U32(h.width);
	f.U32(0).U32(0).U32(h.mipmaps).Fill(11 * 4, 0);
	uint32_t code = 0;
	// Exactly four characters are copied, without a terminator, so the text must have at least
	// four.
	memcpy(&code, h.fourCC, 4);
	f.U32(32).U32(h.pixelFlags).U32(code).U32(h.rgbBits);
	// The masks stand for red, green, blue and alpha. Blue has the lowest byte, so a 32-bit pixel
	// lies in the file as blue, green, red, alpha.
	f.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF).U32(0xFF000000);
	f.U32(0x1000).U32(h.caps2).U32(0).U32(0).U32(0);
	return f;
}

// Bytes that differ from one position to the next.
std::vector<uint8_t> Pattern(size_t count, uint8_t seed)
{
	std::vector<uint8_t> bytes(count);
	// The cast wraps at 256: seed 100 at position 23 gives 261, stored as 5. The step of 7 is odd,
	// so the sequence repeats only after 256 bytes.
	for (size_t i = 0; i < count; ++i)
		bytes[i] = (uint8_t)(seed + i * 7);
	return bytes;
}

// Binds the texture for the query and leaves none bound, so a caller's own 2D binding is lost. A
// rejected query returns -1.
GLint LevelParameter(const NTexture* texture, int level, GLenum parameter)
{
	GLint value = -1;
	glBindTexture(GL_TEXTURE_2D, TextureName(texture));
	glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
	glBindTexture(GL_TEXTURE_2D, 0);
	return value;
}

GLint TextureParameter(const NTexture* texture, GLenum parameter)
{
	GLint value = -1;
	glBindTexture(GL_TEXTURE_2D, TextureName(texture));
	glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
	glBindTexture(GL_TEXTURE_2D, 0);
	return value;
}

// The length comes from GL, so a level uploaded with the wrong size fails the comparison instead
// of overrunning the buffer. The level must be compressed: otherwise the size query fails and its
// -1 turns into an enormous length.
std::vector<uint8_t> ReadCompressed(const NTexture* texture, int level)
{
	std::vector<uint8_t> bytes((size_t)LevelParameter(texture, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE));
	glBindTexture(GL_TEXTURE_2D, TextureName(texture));
	glGetCompressedTexImage(GL_TEXTURE_2D, level, bytes.data());
	glBindTexture(GL_TEXTURE_2D, 0);
	return bytes;
}
} // namespace

// The real renderer with a content folder of fixtures; the texture cache is emptied after each test,
// and the fixture checks that no GL-object wrapper is left behind.
class TextureDevice : public DeviceFixture
{
protected:
	void TearDown() override
	{
		NTexMgr::GetInstance()->freeAll();
		DeviceFixture::TearDown();
	}

	// The cache holds the returned texture, so tests do not delete it.
	NTexture* Load(const char* file, const char* name, const char* palette = nullptr)
	{
		return NTexMgr::GetInstance()->loadTexture(file, NHashedString(name), palette);
	}

	unsigned Wrappers() const { return NGLObjMgr::GetInstance()->objects.count; }

	ContentFolder content;
};

TEST_F(TextureDevice, BMPTexturesUploadTheTopRowFirstAsRGBA)
{
	NImage image;
	image.init(3, 2, 3, -1);
	// Red follows the column and green the row, so swapped channels or flipped rows change the
	// result.
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x)
			image.setPixel(x, y, NColor8((uint8_t)(x * 50), (uint8_t)(y * 100), 7, 255));
	ASSERT_TRUE(image.saveBMP(content.Path("pic.bmp").c_str()));

	NTexture* texture = Load("pic.bmp", "Pic");
	ASSERT_NE(texture, nullptr);
	ASSERT_NE(texture->handle, nullptr);
	EXPECT_EQ(texture->width, 3);
	EXPECT_EQ(texture->height, 2);
	EXPECT_EQ(texture->levelCount, 1);
	EXPECT_FALSE(texture->cubeMap);
	EXPECT_EQ(texture->renderTarget, nullptr);
	EXPECT_EQ(texture->name, NHashedString("Pic"));
	// With a single level the range has to end at 0; GL's default of 1000 would leave the texture
	// incomplete for mipmapped filtering.
	EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_MAX_LEVEL), 0);
	EXPECT_EQ(LevelParameter(texture, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);

	const std::vector<uint8_t> pixels = ReadRGBA(texture, 3, 2);
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x)
		{
			// Four bytes per pixel in tight rows: x = 2, y = 1 starts at (1 * 3 + 2) * 4 = 20.
			const uint8_t* p = &pixels[((size_t)y * 3 + x) * 4];
			EXPECT_EQ(p[0], x * 50);
			EXPECT_EQ(p[1], y * 100);
			EXPECT_EQ(p[2], 7);
			EXPECT_EQ(p[3], 255);
		}
}

TEST_F(TextureDevice, VTBTexturesTakeTheirColoursFromThePalette)
{
	NImage image;
	image.init(2, 1, 1, -1);
	image.setPixel(0, 0, (uint8_t)1);
	image.setPixel(1, 0, (uint8_t)200);
	ASSERT_TRUE(image.saveBMP(content.Path("tiles.vtb").c_str()));
	FixtureBytes pal;
	// Both length fields are written as 0, and the colours must still come through. Entry i is (i,
	// 255 - i, 9), so index 200 becomes (200, 55, 9). The fourth byte is 0 in the file, yet alpha
	// is expected as 255.
	pal.Text("RIFF").U32(0).Text("PAL ").Text("data").U32(0).U16(0x300).U16(256);
	for (int i = 0; i < 256; ++i)
		pal.U8(i).U8(255 - i).U8(9).U8(0);
	content.Write("tiles.pal", pal.String());

	NTexture* texture = Load("tiles.vtb", "Tiles", "tiles.pal");
	ASSERT_NE(texture->handle, nullptr);
	const std::vector<uint8_t> pixels = ReadRGBA(texture, 2, 1);
	const std::vector<uint8_t> expected = {1, 254, 9, 255, 200, 55, 9, 255};
	EXPECT_EQ(pixels, expected);
}

TEST_F(TextureDevice, OnlyExactLowerCaseEndingsLoadAnything)
{
	NImage image;
	image.init(1, 1, 3, -1);
	// The files with rejected endings really exist, so a null handle below comes from the ending
	// and not from a missing file.
	for (const char* name : {"pic.bmp", "PIC.BMP", "pic.Bmp", "pic.png"})
		ASSERT_TRUE(image.saveBMP(content.Path(name).c_str()));
	const unsigned before = Wrappers();
	for (const char* file : {"PIC.BMP", "pic.Bmp", "pic.png", "bmp", ""})
	{
		SCOPED_TRACE(file);
		NTexture* texture = Load(file, file[0] ? file : "empty");
		ASSERT_NE(texture, nullptr);
		EXPECT_EQ(texture->handle, nullptr);
		EXPECT_EQ(texture->width, -1);
		EXPECT_EQ(texture->height, -1);
		EXPECT_EQ(texture->levelCount, -1);
	}
	EXPECT_EQ(Wrappers(), before);

	// An accepted ending with no file behind it behaves differently: a GL texture is created, but
	// its size is 0 x 0.
	NTexture* unreadable = Load("absent.bmp", "Absent");
	ASSERT_NE(unreadable->handle, nullptr);
	EXPECT_EQ(unreadable->width, 0);
	EXPECT_EQ(unreadable->height, 0);
}

TEST_F(TextureDevice, DXT1WithFiveLevelsUploadsEachLevelFromTheFile)
{
	// DXT1 takes 8 bytes per 4 x 4 block, with sides rounded up to whole blocks. 16 x 8 is 4 x 2
	// blocks or 64 bytes, 8 x 4 is two blocks or 16, and the levels 4 x 2, 2 x 1 and 1 x 1 take
	// one block each.
	const size_t levelBytes[] = {64, 16, 8, 8, 8};
	FixtureBytes file = DDSFile({16, 8, 5});
	std::vector<std::vector<uint8_t>> levels;
	for (size_t i = 0; i < 5; ++i)
	{
		// A different seed per level makes a level read from the wrong file offset visible.
		levels.push_back(Pattern(levelBytes[i], (uint8_t)(i * 40)));
		file.Append(levels.back());
	}
	content.Write("five.dds", file.String());

	NTexture* texture = Load("five.dds", "Five");
	ASSERT_NE(texture->handle, nullptr);
	EXPECT_EQ(texture->width, 16);
	EXPECT_EQ(texture->height, 8);
	EXPECT_EQ(texture->levelCount, 5);
	EXPECT_FALSE(texture->cubeMap);
	EXPECT_EQ(LevelParameter(texture, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT);
	for (int i = 0; i < 5; ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(LevelParameter(texture, i, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), (GLint)levelBytes[i]);
		EXPECT_EQ(ReadCompressed(texture, i), levels[i]);
	}

	// Without the mipmap-count flag only the first level is read and the range stops there.
	content.Write("one.dds", DDSFile({16, 8}).Append(levels[0]).String());
	NTexture* single = Load("one.dds", "One");
	ASSERT_NE(single->handle, nullptr);
	EXPECT_EQ(single->levelCount, 1);
	EXPECT_EQ(TextureParameter(single, GL_TEXTURE_MAX_LEVEL), 0);
	EXPECT_EQ(ReadCompressed(single, 0), levels[0]);
}

TEST_F(TextureDevice, EveryS3TCKindUploadsItsBlocks)
{
	struct Case
	{
		const char* fourCC;
		GLint glFormat;
		size_t bytes; // 8 x 4 pixels: two blocks
	};
	// A DXT1 block has 8 bytes and a DXT3 or DXT5 block 16, hence 16 and 32 bytes for two blocks.
	const Case cases[] = {
	    {"DXT1", GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 16},
	    {"DXT3", GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 32},
	    {"DXT5", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 32},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.fourCC);
		DDSHeader header{8, 4};
		header.fourCC = c.fourCC;
		const std::vector<uint8_t> blocks = Pattern(c.bytes, 3);
		const std::string name = std::string(c.fourCC) + ".dds";
		content.Write(name, DDSFile(header).Append(blocks).String());
		NTexture* texture = Load(name.c_str(), c.fourCC);
		ASSERT_NE(texture->handle, nullptr);
		// DXT3 and DXT5 data have the same size, so only the internal format tells whether the
		// right kind was chosen.
		EXPECT_EQ(LevelParameter(texture, 0, GL_TEXTURE_INTERNAL_FORMAT), c.glFormat);
		EXPECT_EQ(ReadCompressed(texture, 0), blocks);
	}
}

TEST_F(TextureDevice, UncompressedDDSPixelsAreBlueGreenRed)
{
	DDSHeader header32{2, 1};
	header32.pixelFlags = DDS_RGB;
	header32.rgbBits = 32;
	content.Write("bgra.dds", DDSFile(header32).U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U8(7).U8(8).String());
	NTexture* bgra = Load("bgra.dds", "Bgra");
	ASSERT_NE(bgra->handle, nullptr);
	EXPECT_EQ(LevelParameter(bgra, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
	// Blue and red change places and alpha stays: file bytes 1, 2, 3, 4 read back as 3, 2, 1, 4.
	EXPECT_EQ(ReadRGBA(bgra, 2, 1), (std::vector<uint8_t>{3, 2, 1, 4, 7, 6, 5, 8}));

	// Rows of 3 x 3 bytes are not padded in the file.
	DDSHeader header24{3, 2};
	header24.pixelFlags = DDS_RGB;
	header24.rgbBits = 24;
	const std::vector<uint8_t> bgr = Pattern(18, 10);
	content.Write("bgr.dds", DDSFile(header24).Append(bgr).String());
	NTexture* rgb = Load("bgr.dds", "Bgr");
	ASSERT_NE(rgb->handle, nullptr);
	EXPECT_EQ(LevelParameter(rgb, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
	const std::vector<uint8_t> pixels = ReadRGBA(rgb, 3, 2);
	// A file row is 9 bytes, while GL's default unpack alignment of 4 would step 12. Pixels 3 to
	// 5, the second row, therefore catch an upload that kept the default.
	for (size_t i = 0; i < 6; ++i)
	{
		EXPECT_EQ(pixels[4 * i + 0], bgr[3 * i + 2]) << i;
		EXPECT_EQ(pixels[4 * i + 1], bgr[3 * i + 1]) << i;
		EXPECT_EQ(pixels[4 * i + 2], bgr[3 * i + 0]) << i;
	}
}

TEST_F(TextureDevice, SavedDDSLoadsBackPixelForPixel)
{
	NImage image;
	image.init(3, 2, 4, -1);
	// Alpha varies per pixel from 40 to 43, so a lost or constant alpha channel would fail the
	// comparison.
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x)
			image.setPixel(x, y, NColor8((uint8_t)(x * 80), (uint8_t)(y * 200), 9, (uint8_t)(40 + x + y)));
	ASSERT_TRUE(image.saveDDS(content.Path("saved.dds").c_str()));
	NTexture* texture = Load("saved.dds", "Saved");
	ASSERT_NE(texture->handle, nullptr);
	EXPECT_EQ(texture->width, 3);
	EXPECT_EQ(texture->height, 2);
	EXPECT_EQ(texture->levelCount, 1);
	const std::vector<uint8_t> pixels = ReadRGBA(texture, 3, 2);
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x)
		{
			const uint8_t* p = &pixels[((size_t)y * 3 + x) * 4];
			EXPECT_EQ(NColor8(p[0], p[1], p[2], p[3]), image.getPixel(x, y)) << x << "," << y;
		}
}

TEST_F(TextureDevice, CubeMapDDSIsUploadedFlatAndStillReleased)
{
	DDSHeader header{4, 4};
	header.caps2 = DDS_CUBE_MAP | 0xFC00;
	// One 4 x 4 DXT1 face is a single 8-byte block. The first face has its own seed and the other
	// five share another, so the read-back shows that the first face was the one uploaded.
	const std::vector<uint8_t> blocks = Pattern(8, 1);
	content.Write("cube.dds", DDSFile(header).Append(blocks).Append(Pattern(8 * 5, 9)).String());
	const unsigned before = Wrappers();
	NTexture* texture = Load("cube.dds", "Cube");
	ASSERT_NE(texture->handle, nullptr);
	EXPECT_TRUE(texture->cubeMap);
	EXPECT_EQ(ReadCompressed(texture, 0), blocks);
	// Taken before the unload, after which the texture object must not be touched.
	const GLuint name = TextureName(texture);
	NTexMgr::GetInstance()->unloadTexture(NHashedString("Cube"));
	EXPECT_EQ(Wrappers(), before);
	EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TextureDevice, DDSFilesThatDoNotFitAreRefusedBeforeAnyUpload)
{
	DDSHeader dxt2{4, 4};
	dxt2.fourCC = "DXT2";
	DDSHeader ati2{4, 4};
	ati2.fourCC = "ATI2";
	DDSHeader rgb16{4, 4};
	rgb16.pixelFlags = DDS_RGB;
	rgb16.rgbBits = 16;
	DDSHeader noFormat{4, 4};
	noFormat.pixelFlags = 0;
	// Sides of 16 and 8 allow five levels (16, 8, 4, 2, 1), so a sixth cannot exist.
	DDSHeader tooManyLevels{16, 8, 6};
	DDSHeader zeroWidth{0, 4};
	// These sides come to 2^28 x 2^28 blocks of 8 bytes, or 2^59 bytes. In 32-bit arithmetic that
	// product wraps to 0 and would seem to fit the data.
	DDSHeader huge{0x40000000, 0x40000000};
	struct Case
	{
		const char* what;
		FixtureBytes file;
	};
	// Apart from the entries about cut-off data, the fault lies in the header. The cut-short level
	// data has 103 bytes where five levels need 104, so it is one byte off.
	const Case cases[] = {
	    {"DXT2", DDSFile(dxt2).Fill(16 * 4, 0)},
	    {"unknown FourCC", DDSFile(ati2).Fill(16 * 4, 0)},
	    {"16-bit pixels", DDSFile(rgb16).Fill(2 * 16, 0)},
	    {"no pixel format", DDSFile(noFormat).Fill(16 * 4, 0)},
	    {"more levels than the sides allow", DDSFile(tooManyLevels).Fill(200, 0)},
	    {"level data cut short", DDSFile({16, 8, 5}).Fill(64 + 16 + 8 + 8 + 7, 0)},
	    {"header cut short", DDSFile({4, 4}).Truncate(4)},
	    {"zero width", DDSFile(zeroWidth).Fill(8, 0)},
	    {"sides far beyond the data", DDSFile(huge).Fill(8, 0)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		content.Write("bad.dds", c.file.String());
		const unsigned before = Wrappers();
		// Built directly rather than through the cache, so each refused texture is destroyed at
		// the end of its turn with a null handle.
		NTexture texture("bad.dds", NHashedString("Bad"), nullptr);
		EXPECT_EQ(texture.handle, nullptr);
		EXPECT_EQ(texture.width, -1);
		EXPECT_EQ(texture.levelCount, -1);
		EXPECT_FALSE(texture.cubeMap);
		EXPECT_EQ(Wrappers(), before);
	}
}

TEST_F(TextureDevice, BlankTexturesExistInEveryFormat)
{
	const NTextureFormat formats[] = {NTF_RGB,  NTF_RGBA, NTF_RGBA16F, NTF_RGBA32F,
	                                  NTF_R16F, NTF_DXT1, NTF_DXT3,    NTF_DXT5};
	for (NTextureFormat format : formats)
	{
		SCOPED_TRACE(format);
		NTexture texture(8, 4, format, NHashedString("Blank"), false, false, false);
		ASSERT_NE(texture.handle, nullptr);
		EXPECT_EQ(texture.width, 8);
		EXPECT_EQ(texture.levelCount, 1);
		EXPECT_EQ(LevelParameter(&texture, 0, GL_TEXTURE_INTERNAL_FORMAT), NRenderer::GetGLFormat(format));
		EXPECT_EQ(LevelParameter(&texture, 0, GL_TEXTURE_WIDTH), 8);
		EXPECT_EQ(TextureParameter(&texture, GL_TEXTURE_MAX_LEVEL), 0);
	}

	// With the mipmap flag set, the level count is 0 and the range keeps GL's default upper limit
	// of 1000.
	NTexture open(8, 4, NTF_RGBA, NHashedString("Open"), true, false, false);
	EXPECT_EQ(open.levelCount, 0);
	EXPECT_EQ(TextureParameter(&open, GL_TEXTURE_MAX_LEVEL), 1000);

	const unsigned before = Wrappers();
	// A blank cube map records its flag and level count but gets no GL texture, so locking it
	// yields null and the wrapper count does not move.
	NTexture cube(300, 200, NTF_RGBA, NHashedString("Cube"), false, false, true);
	EXPECT_EQ(cube.handle, nullptr);
	EXPECT_TRUE(cube.cubeMap);
	EXPECT_EQ(cube.levelCount, 1);
	EXPECT_EQ(cube.lock(0, false), nullptr);
	EXPECT_EQ(Wrappers(), before);
}

TEST_F(TextureDevice, LockedPixelsReachTheTextureOnUnlock)
{
	NTexture* texture =
	    NTexMgr::GetInstance()->makeTexture(2, 2, NTF_RGBA, NHashedString("Minimap"), false, false, false);
	uint8_t* pixels = static_cast<uint8_t*>(texture->lock(0, false));
	ASSERT_NE(pixels, nullptr);
	const std::vector<uint8_t> written = Pattern(16, 100);
	// 2 x 2 pixels of four bytes fill exactly 16 bytes.
	memcpy(pixels, written.data(), 16);
	texture->unlock(0);
	// Unlocking must also give up the buffer, so the pointer obtained from the lock is no longer
	// valid here.
	EXPECT_EQ(static_cast<NGLObjectTexture*>(texture->handle)->lockBuffer, nullptr);
	EXPECT_EQ(ReadRGBA(texture, 2, 2), written);

	// A second lock reads back what the first one wrote.
	pixels = static_cast<uint8_t*>(texture->lock(0, false));
	EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 16), written);
	texture->unlock(0);
}

TEST(NTextureSizes, OptimalCubeMapSizeIsAPowerOfTwoWithinTheSmallerSide)
{
	// The result is the largest power of two not above the smaller side: 300 x 200 gives 128, and
	// 256 x 512 keeps 256. Zero or negative sides still give 1.
	const int cases[][3] = {{300, 200, 128}, {1, 1, 1}, {256, 512, 256},
	                        {255, 255, 128}, {0, 5, 1}, {-4, 9, 1}};
	for (const auto& c : cases)
		EXPECT_EQ(NTexture::GetOptimalCubeMapSize(c[0], c[1]), c[2]) << c[0] << "x" << c[1];
}

TEST(NTextureSizes, GLFormatsFollowTheFormatTable)
{
	// Spelled out as literals because the blank-texture test takes its expected values from the
	// same function. The rows are plain ints, since the last three hold values outside the table,
	// which must give -1.
	const int cases[][2] = {
	    {NTF_RGB, GL_RGB},
	    {NTF_RGBA, GL_RGBA},
	    {NTF_RGBA16F, GL_RGBA16F},
	    {NTF_RGBA32F, GL_RGBA32F},
	    {NTF_R16F, GL_R16F},
	    {NTF_DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT},
	    {NTF_DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT},
	    {NTF_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
	    {6, -1},
	    {0, -1},
	    {4096, -1},
	};
	for (const auto& c : cases)
		EXPECT_EQ(NRenderer::GetGLFormat((NTextureFormat)c[0]), c[1]) << c[0];
}
