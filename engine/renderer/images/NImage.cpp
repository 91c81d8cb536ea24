/*
 * Holds an image in BMP memory layout and converts it to and from several file formats. The BMP,
 * TGA, PNG and NCI loaders fill a local image through init and swap it in only on success, so a
 * failed load leaves the current picture alone; loadRAW and loadPAL work on the image itself.
 * Allocation happens in init, which sets sizes, pitch and headers together, and free returns the
 * image to its empty state. Savers write through LittleEndianWriter, whose Commit decides whether
 * the target is replaced. Rows are stored bottom first, so pixel access flips y.
 */
#include "NImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "NAtomicFile.h"
#include "NContentReader.h"
#include "NSmallRooms.h"

namespace
{
// Written low byte first, this puts the letters B and M at the start of the file.
const uint16_t BMP_TYPE = 0x4D42;
const int BMP_HEADERS_SIZE = 54;
const int BMP_INFO_SIZE = 40;
const int TGA_TRUE_COLOUR = 2;
const int TGA_RUN_LENGTH_TRUE_COLOUR = 10;
const int PNG_SIGNATURE_SIZE = 8;
const int PNG_HEADER_SIZE = 13;
const uint32_t DDS_HEADER_SIZE = 124;
const uint32_t DDS_PIXEL_FORMAT_SIZE = 32;
// Header flags: caps, height, width, pitch and pixel format are given.
const uint32_t DDS_HEADER_FLAGS = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000;
// Pixel-format flags: uncompressed RGB with alpha.
const uint32_t DDS_RGB_WITH_ALPHA = 0x40 | 0x1;
const uint32_t DDS_CAPS_TEXTURE = 0x1000;
const int DDS_RESERVED_WORDS = 11;
const uint16_t PAL_VERSION = 0x0300;

// Row length in bytes; for 1 to 7 bits the packed length counted in unpacked pixels.
int64_t RowPitch(int64_t width, int bytesPerPixel, int bits)
{
	if (bits >= 1 && bits <= 7)
	{
		// Rows are padded to 4 bytes while still packed, then counted in pixels. Ten pixels at 1
		// bit pack into 2 bytes, pad to 4 and unpack to a pitch of 32.
		int64_t packed = (width * bits + 7) / 8;
		packed = (packed + 3) / 4 * 4;
		return packed * 8 / bits;
	}
	// Ten pixels of 3 bytes take 30 bytes and pad to 32.
	return (width * bytesPerPixel + 3) / 4 * 4;
}

// Whether an image of this size read from a file can be held: positive sides and a pixel
// block that the image's 32-bit sizes can count.
bool SizeFits(int64_t width, int64_t height, int bytesPerPixel, int bits)
{
	if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX)
		return false;
	// Matches init, which stores packed pixels as one byte each; callers pass bits / 8, which is 0
	// for them.
	int bpp = bits >= 1 && bits <= 7 ? 1 : bytesPerPixel;
	// Divided rather than multiplied: a pitch near 2^33 times a height near 2^31 overflows 64 bits.
	return RowPitch(width, bpp, bits) <= INT32_MAX / height;
}

// Little-endian writes into a new file that Commit renames over the target, so a failed write
// leaves whatever was at the path before.
class LittleEndianWriter
{
public:
	// Callers must test IsOpen before the first write, because Bytes hands file straight to
	// fwrite.
	explicit LittleEndianWriter(const char* path) : file(target.Open(path)) {}
	bool IsOpen() const { return file != nullptr; }
	void Bytes(const void* data, size_t size)
	{
		// One failed write is remembered to the end, so savers need not check each call and Commit
		// gives the verdict.
		if (size > 0 && fwrite(data, 1, size, file) != size)
			ok = false;
	}
	void U8(uint8_t v) { Bytes(&v, 1); }
	void U16(uint16_t v)
	{
		uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)};
		Bytes(b, 2);
	}
	void U32(uint32_t v)
	{
		uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
		Bytes(b, 4);
	}
	// Takes a four-letter literal; its terminating zero is not written.
	void Tag(const char (&text)[5]) { Bytes(text, 4); }
	// True when every write went through and the new file took the target's place.
	bool Commit()
	{
		if (ok)
			return target.Commit();
		target.Abandon();
		return false;
	}

private:
	// Must stay declared before file: members initialise in declaration order, and file comes from
	// target.Open.
	NAtomicFile target;
	FILE* file;
	bool ok = true;
};

// The payload of a zlib stream made only of stored deflate blocks. False for compressed blocks,
// a preset dictionary or a stream cut short.
bool InflateStored(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out)
{
	if (stream.size() < 2)
		return false;
	const uint8_t cmf = stream[0];
	const uint8_t flg = stream[1];
	// The low nibble 8 means deflate, the two bytes read as one big-endian number must divide by
	// 31, and bit 0x20 announces a preset dictionary. The bytes 0x78 0x01 pass: 0x7801 is 30721 =
	// 31 * 991.
	if ((cmf & 0x0F) != 8 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20) != 0)
		return false;
	size_t pos = 2;
	for (;;)
	{
		// A stored block opens with one header byte and two 2-byte lengths. Its data ends on a
		// byte boundary, so the next header is again a whole byte.
		if (pos + 5 > stream.size())
			return false;
		const uint8_t header = stream[pos];
		if ((header >> 1 & 3) != 0)
			return false;
		const unsigned len = stream[pos + 1] | stream[pos + 2] << 8;
		const unsigned nlen = stream[pos + 3] | stream[pos + 4] << 8;
		pos += 5;
		// The second length is the complement of the first: 5 pairs with 0xFFFA. The test above
		// keeps pos within the stream, so the subtraction cannot wrap.
		if ((len ^ 0xFFFF) != nlen || len > stream.size() - pos)
			return false;
		out.insert(out.end(), stream.begin() + pos, stream.begin() + pos + len);
		pos += len;
		// Bit 0 marks the last block. The checksum that follows it is not read.
		if (header & 1)
			return true;
	}
}

uint8_t* ZeroedBytes(size_t size)
{
	return static_cast<uint8_t*>(std::memset(NSmallRooms::Allocate(size), 0, size));
}
} // namespace

NImage::NImage()
    : clearColor{0, 0, 0, 0}, fileHeader{}, infoHeader{}, width(0), height(0), bytesPerPixel(0), pitch(0),
      paletteSize(0), palette(nullptr), pixels(nullptr)
{
}

NImage::~NImage()
{
	free();
}

// Delegates to the default constructor first, because the assignment reaches free, which must find
// null pointers rather than garbage.
NImage::NImage(const NImage& other) : NImage()
{
	*this = other;
}

NImage& NImage::operator=(const NImage& other)
{
	if (&other == this)
		return *this;
	// Passing -1 gives the copy an ordinary pitch and, for 1-byte images, a palette of 256 zeroed
	// entries.
	init(other.width, other.height, other.bytesPerPixel, -1);
	// Rows are copied one by one because pitches can differ: a 10-pixel image loaded from 1 bit
	// has a pitch of 32, its copy 12.
	const size_t rowBytes = (size_t)width * bytesPerPixel;
	for (int y = 0; y < height && rowBytes > 0; ++y)
		memcpy(pixelAddress(0, y), other.pixelAddress(0, y), rowBytes);
	return *this;
}

bool NImage::init(int newWidth, int newHeight, int newBytesPerPixel, int bits)
{
	// Also resets clearColor, so a key colour has to be set after init, not before.
	free();
	const bool packed = bits >= 1 && bits <= 7;
	// Only bits from 1 to 7 change the layout; any other value is ignored and newBytesPerPixel
	// decides.
	paletteSize = packed ? 1 << bits : 256;
	bytesPerPixel = packed ? 1 : newBytesPerPixel;
	width = newWidth;
	height = newHeight;
	// Narrowed to 32 bits and multiplied by height below, so sizes taken from a file should pass
	// SizeFits first.
	pitch = (int32_t)RowPitch(width, bytesPerPixel, bits);

	const uint32_t paletteBytes = bytesPerPixel == 1 ? 4 * paletteSize : 0;
	fileHeader.type = BMP_TYPE;
	fileHeader.dataOffset = BMP_HEADERS_SIZE + paletteBytes;
	fileHeader.size = fileHeader.dataOffset + (uint32_t)height * pitch;
	infoHeader.size = BMP_INFO_SIZE;
	infoHeader.width = width;
	infoHeader.height = height;
	infoHeader.planes = 1;
	// Packed images are described as 8-bit, since that is how their pixels are held and saved.
	infoHeader.bitCount = (uint16_t)(packed ? 8 : bytesPerPixel * 8);
	infoHeader.imageSize = (uint32_t)height * pitch;

	// Zeroed, so that row padding saves as zeros and one image always saves to the same bytes.
	pixels = ZeroedBytes((size_t)height * pitch);
	if (bytesPerPixel == 1)
		palette = ZeroedBytes(paletteBytes);
	return true;
}

void NImage::free()
{
	// Nulling the pointers and zeroing the sizes afterwards makes a second call harmless and
	// leaves an image with no valid coordinates.
	NSmallRooms::Free(pixels);
	NSmallRooms::Free(palette);
	clearColor = NColor8{0, 0, 0, 0};
	fileHeader = BMPFileHeader{};
	infoHeader = BMPInfoHeader{};
	width = height = bytesPerPixel = pitch = paletteSize = 0;
	palette = pixels = nullptr;
}

// On a 1-byte image the red part of clearColor is written as the palette index. Row padding is not
// touched.
void NImage::clear()
{
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			setPixel(x, y, clearColor);
}

uint8_t* NImage::pixelAddress(int x, int y)
{
	// With height 3 and pitch 12, pixel (0, 0) starts at byte 24. The size_t casts keep the
	// product out of 32-bit arithmetic.
	return pixels + (size_t)(height - 1 - y) * pitch + (size_t)x * bytesPerPixel;
}

const uint8_t* NImage::pixelAddress(int x, int y) const
{
	return pixels + (size_t)(height - 1 - y) * pitch + (size_t)x * bytesPerPixel;
}

NColor8 NImage::getPixel(int x, int y) const
{
	// The scaling blits count on this: they may ask for pixels beyond the edge and get zeros.
	if (!contains(x, y))
		return NColor8{0, 0, 0, 0};
	const uint8_t* p = pixelAddress(x, y);
	switch (bytesPerPixel)
	{
	case 4:
		return NColor8{p[2], p[1], p[0], p[3]};
	case 3:
		return NColor8{p[2], p[1], p[0], 255};
	case 1:
		if (palette)
		{
			// The remainder keeps a stray index inside the palette: index 17 with 16 entries reads
			// entry 1.
			const uint8_t* e = palette + 4 * (p[0] % paletteSize);
			return NColor8{e[2], e[1], e[0], 255};
		}
		return NColor8{p[0], p[0], p[0], 255};
	default:
		return NColor8{0, 0, 0, 0};
	}
}

void NImage::setPixel(int x, int y, NColor8 c)
{
	if (!contains(x, y))
		return;
	uint8_t* p = pixelAddress(x, y);
	switch (bytesPerPixel)
	{
	case 4:
		p[3] = c.a;
		[[fallthrough]];
	case 3:
		p[0] = c.b;
		p[1] = c.g;
		p[2] = c.r;
		break;
	case 1:
		// No palette search is made; red is taken as the index itself.
		p[0] = c.r;
		break;
	default:
		break;
	}
}

void NImage::setPixel(int x, int y, uint8_t v)
{
	pixels[(size_t)(height - 1 - y) * pitch + x] = v;
}

// Hands over the buffers without copying. The loaders' local image leaves with the old ones and
// frees them in its destructor. The key colour is exchanged as well, so it is zero after a
// successful load.
void NImage::swap(NImage& other)
{
	std::swap(clearColor, other.clearColor);
	std::swap(fileHeader, other.fileHeader);
	std::swap(infoHeader, other.infoHeader);
	std::swap(width, other.width);
	std::swap(height, other.height);
	std::swap(bytesPerPixel, other.bytesPerPixel);
	std::swap(pitch, other.pitch);
	std::swap(paletteSize, other.paletteSize);
	std::swap(palette, other.palette);
	std::swap(pixels, other.pixels);
}

bool NImage::loadBMP(const char* path)
{
	NContentReader file(path);
	if (!file.IsOpen())
		return false;
	const int64_t fileSize = file.Remaining();
	BMPFileHeader fh;
	BMPInfoHeader ih;
	// Fields are read one at a time because the struct has alignment padding that the file does
	// not.
	bool ok = file.ReadU16(fh.type) && file.ReadU32(fh.size) && file.ReadU16(fh.reserved1) &&
	          file.ReadU16(fh.reserved2) && file.ReadU32(fh.dataOffset);
	ok = ok && file.ReadU32(ih.size) && file.ReadI32(ih.width) && file.ReadI32(ih.height) &&
	     file.ReadU16(ih.planes) && file.ReadU16(ih.bitCount) && file.ReadU32(ih.compression) &&
	     file.ReadU32(ih.imageSize) && file.ReadI32(ih.xResolution) && file.ReadI32(ih.yResolution) &&
	     file.ReadU32(ih.coloursUsed) && file.ReadU32(ih.coloursImportant);
	if (!ok || ih.size != (uint32_t)BMP_INFO_SIZE || ih.planes != 1 || ih.compression != 0)
		return false;

	const int bits = ih.bitCount;
	if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
		return false;
	// A negative height, which marks a top-down BMP, is refused here along with zero and oversized
	// sides.
	if (!SizeFits(ih.width, ih.height, bits / 8, bits) || fh.dataOffset > fileSize)
		return false;
	const int64_t paletteBytes = bits <= 8 ? 4 * (bits < 8 ? 1 << bits : 256) : 0;
	// Rows in the file are padded to 32 bits: ten pixels at 4 bits are 40 bits and take 8 bytes.
	// Comparing the total with the bytes left stops a tiny file from claiming a huge allocation.
	const int64_t fileRow = ((int64_t)ih.width * bits + 31) / 32 * 4;
	if (paletteBytes + fileRow * ih.height > file.Remaining())
		return false;

	NImage image;
	image.init(ih.width, ih.height, bits / 8, bits);
	// True for every depth up to 8 bits, as init reports packed images as 8-bit. A 4-bit file
	// supplies 16 entries, 64 bytes.
	if (image.infoHeader.bitCount == 8 && !file.Read(image.palette, 4 * image.paletteSize))
		return false;
	if (!image.readBMPPixels(file, bits))
		return false;
	swap(image);
	return true;
}

bool NImage::readBMPPixels(NContentReader& file, int bits)
{
	// A size of 256 means init did not unpack, so file rows and memory rows are alike and one read
	// takes them all.
	if (paletteSize == 256)
		return file.Read(pixels, (int64_t)height * pitch);
	const int perByte = 8 / bits;
	const uint8_t mask = (uint8_t)((1 << bits) - 1);
	// Undoes the scaling in RowPitch: a 4-bit row with a pitch of 16 occupies 8 bytes in the file.
	std::vector<uint8_t> row((size_t)pitch / perByte);
	for (int r = 0; r < height; ++r)
	{
		if (!file.Read(row.data(), (int64_t)row.size()))
			return false;
		uint8_t* out = pixels + (size_t)r * pitch;
		// The leftmost pixel sits in the highest bits: at 4 bits, byte 0x5A gives 5 and then 10.
		// Padding is unpacked too and fills the row exactly to its pitch.
		for (size_t i = 0; i < row.size(); ++i)
			for (int k = 0; k < perByte; ++k)
				*out++ = (uint8_t)(row[i] >> (8 - bits * (k + 1)) & mask);
	}
	return true;
}

void NImage::loadPAL(const char* path)
{
	NContentReader file(path);
	uint16_t version = 0;
	uint16_t count = 0;
	// The 20 bytes are the RIFF tag and size, the "PAL " tag, and the data tag and size, as
	// savePAL writes them.
	if (!file.Skip(20) || !file.ReadU16(version) || !file.ReadU16(count))
		return;
	// The count must match exactly, so an image that has no palette, or one of another size, is
	// left unchanged without notice.
	if (!palette || count != paletteSize)
		return;
	// Read in full before the first entry is changed, so a short file cannot leave a half-replaced
	// palette.
	std::vector<uint8_t> entries((size_t)count * 4);
	if (!file.Read(entries.data(), (int64_t)entries.size()))
		return;
	for (int i = 0; i < count; ++i)
	{
		// The file has red first, memory has blue first.
		palette[4 * i + 0] = entries[4 * i + 2];
		palette[4 * i + 1] = entries[4 * i + 1];
		palette[4 * i + 2] = entries[4 * i + 0];
		palette[4 * i + 3] = 0;
	}
}

bool NImage::loadTGA(const char* path)
{
	NContentReader file(path);
	uint8_t idLength, mapType, imageType, mapEntryBits, depth, descriptor;
	uint16_t mapFirst, mapLength, xOrigin, yOrigin, tgaWidth, tgaHeight;
	const bool ok = file.ReadU8(idLength) && file.ReadU8(mapType) && file.ReadU8(imageType) &&
	                file.ReadU16(mapFirst) && file.ReadU16(mapLength) && file.ReadU8(mapEntryBits) &&
	                file.ReadU16(xOrigin) && file.ReadU16(yOrigin) && file.ReadU16(tgaWidth) &&
	                file.ReadU16(tgaHeight) && file.ReadU8(depth) && file.ReadU8(descriptor);
	if (!ok || (imageType != TGA_TRUE_COLOUR && imageType != TGA_RUN_LENGTH_TRUE_COLOUR))
		return false;
	if (depth != 8 && depth != 16 && depth != 24 && depth != 32)
		return false;
	// The pixels follow the image ID and the colour map, which true-colour images do not use.
	const int64_t mapBytes = mapType != 0 ? (int64_t)mapLength * ((mapEntryBits + 7) / 8) : 0;
	if (!file.Skip(idLength) || !file.Skip(mapBytes) || !SizeFits(tgaWidth, tgaHeight, depth / 8, -1))
		return false;
	const int64_t pixelCount = (int64_t)tgaWidth * tgaHeight;
	const int bpp = depth / 8;
	// A run-length packet of 1 + bpp bytes covers at most 128 pixels.
	const int64_t mostPixels =
	    imageType == TGA_TRUE_COLOUR ? file.Remaining() / bpp : (file.Remaining() / (1 + bpp) + 1) * 128;
	// Checked before allocating. With 9 bytes left at 24 bits, run-length data is allowed (9 / 4 +
	// 1) * 128 = 384 pixels; the added 1 covers the remainder lost in the division.
	if (pixelCount > mostPixels)
		return false;

	NImage image;
	image.init(tgaWidth, tgaHeight, bpp, -1);
	const bool read = imageType == TGA_TRUE_COLOUR ? image.readTGAPixels(file) : image.readTGARunLength(file);
	if (!read)
		return false;
	swap(image);
	return true;
}

bool NImage::readTGAPixels(NContentReader& file)
{
	// TGA rows carry no padding, so each is read to its own pitch-aligned start. The first one in
	// the file becomes the bottom row.
	for (int r = 0; r < height; ++r)
		if (!file.Read(pixels + (size_t)r * pitch, (int64_t)width * bytesPerPixel))
			return false;
	return true;
}

bool NImage::readTGARunLength(NContentReader& file)
{
	const int64_t total = (int64_t)width * height;
	uint8_t pixel[4];
	for (int64_t done = 0; done < total;)
	{
		uint8_t packet;
		if (!file.ReadU8(packet))
			return false;
		const bool run = (packet & 0x80) != 0;
		// The high bit marks a run and the low seven hold the count less one: 0x82 is a run of 3.
		// The cap keeps a packet that is too long from writing beyond the last pixel.
		const int64_t count = std::min<int64_t>((packet & 0x7F) + 1, total - done);
		if (run && !file.Read(pixel, bytesPerPixel))
			return false;
		for (int64_t i = 0; i < count; ++i, ++done)
		{
			// The position is worked out per pixel because a packet may continue from one row into
			// the next. A run repeats its single pixel; a literal packet reads a new one each
			// time.
			uint8_t* p = pixels + (size_t)(done / width) * pitch + (size_t)(done % width) * bytesPerPixel;
			if (run)
				memcpy(p, pixel, bytesPerPixel);
			else if (!file.Read(p, bytesPerPixel))
				return false;
		}
	}
	return true;
}

bool NImage::loadPNG(const char* path)
{
	NContentReader file(path);
	if (!file.Skip(PNG_SIGNATURE_SIZE))
		return false;
	NImage image;
	bool decoded = false;
	// Running out of bytes ends the loop like an end chunk does; what counts is that a data chunk
	// was decoded.
	while (file.Remaining() > 0)
	{
		const PNGChunk chunk = image.parsePNGChunk(file);
		if (chunk == PNGChunk::Failed)
			return false;
		if (chunk == PNGChunk::End)
			break;
		decoded = decoded || chunk == PNGChunk::Data;
	}
	if (!decoded)
		return false;
	swap(image);
	return true;
}

NImage::PNGChunk NImage::parsePNGChunk(NContentReader& file)
{
	uint32_t length;
	char type[4];
	// The length is compared with the bytes left before readPNGData sizes a buffer from it.
	if (!file.ReadU32BigEndian(length) || !file.Read(type, 4) || length > file.Remaining())
		return PNGChunk::Failed;
	PNGChunk result = PNGChunk::Other;
	if (memcmp(type, "IHDR", 4) == 0)
	{
		// The header reader consumes exactly length bytes, so the checksum and the next chunk are
		// found where expected.
		if (!readPNGHeader(file, length))
			return PNGChunk::Failed;
		result = PNGChunk::Header;
	}
	else if (memcmp(type, "IDAT", 4) == 0)
	{
		if (!readPNGData(file, length))
			return PNGChunk::Failed;
		result = PNGChunk::Data;
	}
	else if (!file.Skip(length))
		return PNGChunk::Failed;
	else if (memcmp(type, "IEND", 4) == 0)
		result = PNGChunk::End;
	// The CRC is not checked; a file that ends without it has still given its chunk.
	file.Skip(4);
	return result;
}

bool NImage::readPNGHeader(NContentReader& file, uint32_t length)
{
	uint32_t pngWidth, pngHeight;
	uint8_t depth, colourType, compression, filter, interlace;
	if (length < (uint32_t)PNG_HEADER_SIZE || !file.ReadU32BigEndian(pngWidth) ||
	    !file.ReadU32BigEndian(pngHeight) || !file.ReadU8(depth) || !file.ReadU8(colourType) ||
	    !file.ReadU8(compression) || !file.ReadU8(filter) || !file.ReadU8(interlace) ||
	    !file.Skip(length - PNG_HEADER_SIZE))
		return false;
	// Only 8-bit RGB and RGBA rows, stored in order, decode here.
	if (depth != 8 || (colourType != 2 && colourType != 6) || compression != 0 || filter != 0 ||
	    interlace != 0)
		return false;
	// Bit 4 of the colour type stands for alpha: type 6 has it, type 2 does not.
	const int bpp = colourType & 4 ? 4 : 3;
	// Stored blocks do not shrink data, so the file must still hold every row plus its leading
	// filter byte. SizeFits comes first and keeps the product within 64 bits.
	if (!SizeFits(pngWidth, pngHeight, bpp, -1) ||
	    (int64_t)pngHeight * (1 + (int64_t)pngWidth * bpp) > file.Remaining())
		return false;
	init((int)pngWidth, (int)pngHeight, bpp, -1);
	return true;
}

bool NImage::readPNGData(NContentReader& file, uint32_t length)
{
	std::vector<uint8_t> stream(length);
	std::vector<uint8_t> data;
	// Null pixels mean that no header chunk has come yet. Each data chunk is inflated on its own,
	// so a single one must hold the complete stream.
	if (!pixels || !file.Read(stream.data(), length) || !InflateStored(stream, data))
		return false;
	// A row two RGB pixels wide takes 1 + 6 = 7 bytes.
	const size_t rowBytes = 1 + (size_t)width * bytesPerPixel;
	if (data.size() < rowBytes * height)
		return false;
	for (int y = 0; y < height; ++y)
	{
		const uint8_t* row = data.data() + rowBytes * y;
		// Filter type 0 means the bytes are the pixel values themselves; no other filter is
		// undone.
		if (row[0] != 0)
			return false;
		for (int x = 0; x < width; ++x)
		{
			const uint8_t* p = row + 1 + (size_t)x * bytesPerPixel;
			// PNG rows run top down in red, green, blue order; setPixel turns both into the stored
			// layout.
			setPixel(x, y, NColor8{p[0], p[1], p[2], bytesPerPixel == 4 ? p[3] : (uint8_t)255});
		}
	}
	return true;
}

bool NImage::loadRAW(const char* path, int rawWidth, int rawHeight)
{
	// Works on this image directly: the old picture is gone even if the file does not open, and a
	// short file leaves the remaining rows zero. The new palette is all zeros, so every index
	// reads as black until loadPAL fills it.
	init(rawWidth, rawHeight, 1, -1);
	NContentReader file(path);
	if (!file.IsOpen())
		return false;
	for (int y = 0; y < height; ++y)
		if (!file.Read(pixelAddress(0, y), width))
			return false;
	return true;
}

bool NImage::loadNCI(const char* path)
{
	NContentReader file(path);
	uint16_t nciWidth, nciHeight;
	uint8_t bpp;
	if (!file.ReadU16(nciWidth) || !file.ReadU16(nciHeight) || !file.ReadU8(bpp) || !file.Skip(3))
		return false;
	// Each row needs 3 bytes in the file, which is checked before anything is allocated.
	if (bpp < 1 || bpp > 4 || (int64_t)nciHeight * 3 > file.Remaining())
		return false;
	NImage image;
	image.init(nciWidth, nciHeight, bpp, -1);
	for (int y = 0; y < image.height; ++y)
	{
		uint8_t rgb[3];
		if (!file.Read(rgb, 3))
			return false;
		// The file keeps one colour per row, with 5 bits per channel. It goes into column 0 and
		// the other columns stay zero. Shifting by 3 reverses saveNCI: 31 becomes 248.
		image.setPixel(0, y,
		               NColor8{(uint8_t)(rgb[0] << 3), (uint8_t)(rgb[1] << 3), (uint8_t)(rgb[2] << 3), 0xF8});
	}
	swap(image);
	return true;
}

bool NImage::saveBMP(const char* path) const
{
	LittleEndianWriter out(path);
	if (!out.IsOpen())
		return false;
	// The order must match the reads in loadBMP. Writing field by field keeps struct padding out
	// of the file.
	out.U16(fileHeader.type);
	out.U32(fileHeader.size);
	out.U16(fileHeader.reserved1);
	out.U16(fileHeader.reserved2);
	out.U32(fileHeader.dataOffset);
	out.U32(infoHeader.size);
	out.U32((uint32_t)infoHeader.width);
	out.U32((uint32_t)infoHeader.height);
	out.U16(infoHeader.planes);
	out.U16(infoHeader.bitCount);
	out.U32(infoHeader.compression);
	out.U32(infoHeader.imageSize);
	out.U32((uint32_t)infoHeader.xResolution);
	out.U32((uint32_t)infoHeader.yResolution);
	out.U32(infoHeader.coloursUsed);
	out.U32(infoHeader.coloursImportant);
	if (infoHeader.bitCount == 8 && palette)
		out.Bytes(palette, (size_t)4 * paletteSize);
	// Memory already has the file's row order and padding, so the block goes out unchanged. An
	// empty image writes just its headers.
	if (pixels)
		out.Bytes(pixels, (size_t)height * pitch);
	return out.Commit();
}

bool NImage::saveDDS(const char* path) const
{
	LittleEndianWriter out(path);
	if (!out.IsOpen())
		return false;
	out.Tag("DDS ");
	out.U32(DDS_HEADER_SIZE);
	out.U32(DDS_HEADER_FLAGS);
	out.U32((uint32_t)height);
	out.U32((uint32_t)width);
	out.U32((uint32_t)width * 4);
	out.U32(0);
	out.U32(1);
	for (int i = 0; i < DDS_RESERVED_WORDS; ++i)
		out.U32(0);
	// Seven words, 11 reserved ones, this 32-byte block and five closing words add up to the 124
	// bytes announced above.
	out.U32(DDS_PIXEL_FORMAT_SIZE);
	out.U32(DDS_RGB_WITH_ALPHA);
	out.U32(0);
	out.U32(32);
	// Masks for red, green, blue and alpha. In a little-endian word they place blue in the first
	// byte, as the rows below are written.
	out.U32(0x00FF0000);
	out.U32(0x0000FF00);
	out.U32(0x000000FF);
	out.U32(0xFF000000);
	out.U32(DDS_CAPS_TEXTURE);
	for (int i = 0; i < 4; ++i)
		out.U32(0);
	std::vector<uint8_t> row((size_t)width * 4);
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			// Palettes are resolved here, and images without alpha come out with 255.
			const NColor8 c = getPixel(x, y);
			uint8_t* p = row.data() + (size_t)x * 4;
			p[0] = c.b;
			p[1] = c.g;
			p[2] = c.r;
			p[3] = c.a;
		}
		out.Bytes(row.data(), row.size());
	}
	return out.Commit();
}

bool NImage::savePAL(const char* path) const
{
	// Tested before the writer exists, so no new file is started for an image without a palette.
	if (!palette)
		return false;
	LittleEndianWriter out(path);
	if (!out.IsOpen())
		return false;
	// For 256 entries the data is 4 + 1024 = 1028 bytes, and the RIFF size is 4 + 8 + 1028 = 1040.
	const uint32_t dataSize = 4 + 4 * (uint32_t)paletteSize;
	out.Tag("RIFF");
	out.U32(4 + 8 + dataSize);
	out.Tag("PAL ");
	out.Tag("data");
	out.U32(dataSize);
	out.U16(PAL_VERSION);
	out.U16((uint16_t)paletteSize);
	for (int i = 0; i < paletteSize; ++i)
	{
		const uint8_t* e = palette + 4 * i;
		// Swaps blue and red, the reverse of loadPAL.
		const uint8_t entry[4] = {e[2], e[1], e[0], 0};
		out.Bytes(entry, 4);
	}
	return out.Commit();
}

bool NImage::saveNCI(const char* path) const
{
	LittleEndianWriter out(path);
	if (!out.IsOpen())
		return false;
	out.U16((uint16_t)width);
	out.U16((uint16_t)height);
	out.U8((uint8_t)bytesPerPixel);
	// Fills the header to 8 bytes; loadNCI skips these three.
	out.Bytes("\0\0\0", 3);
	for (int y = 0; y < height; ++y)
	{
		// Only the first column is saved, one colour for each row.
		const NColor8 c = getPixel(0, y);
		// Where rand() reaches 2^31 - 1, d falls between 1 and 6. It draws on the shared rand()
		// sequence, so saving the same image twice can give different bytes.
		const int d = (int)std::floor((rand() + 0.5) * std::ldexp(1.0, -31) * 6) + 1;
		// The cap stops a bright channel from wrapping when narrowed: 250 + 6 becomes 255 and is
		// stored as 31.
		const uint8_t rgb[3] = {(uint8_t)(std::min(c.r + d, 255) >> 3),
		                        (uint8_t)(std::min(c.g + d, 255) >> 3),
		                        (uint8_t)(std::min(c.b + d, 255) >> 3)};
		out.Bytes(rgb, 3);
	}
	return out.Commit();
}
