/*
 * Writes a finished sheet as two files, a texture of its coverage and a binary mapping of its
 * cells. The mapping is gathered in memory by a ByteWriter and reaches the disk only in Save.
 * Values carry no names in the file, so the order and width of the write calls are the format.
 * Both files must come from the same sheet, or the rectangles will not match the texture.
 */
#include "SheetFiles.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "NAtomicFile.h"
#include "NImage.h"

namespace
{
// Six words are filled in and the other eight are written as zero.
const int METRIC_WORDS = 14;

// Little-endian bytes, whatever the machine.
class ByteWriter
{
public:
	void U8(uint8_t value) { bytes.push_back(value); }
	void U16(uint16_t value)
	{
		U8((uint8_t)value);
		U8((uint8_t)(value >> 8));
	}
	// The low half goes first: 0x01020304 becomes the bytes 04 03 02 01.
	void U32(uint32_t value)
	{
		U16((uint16_t)value);
		U16((uint16_t)(value >> 16));
	}
	void I32(int32_t value) { U32((uint32_t)value); }
	void F32(float value)
	{
		uint32_t bits = 0;
		// Copying the bytes is the defined way to get at a float's bits; reading it through an
		// integer pointer is not.
		memcpy(&bits, &value, sizeof bits);
		U32(bits);
	}
	// Neither a length nor a closing NUL is written.
	void Tag(const char* text) { bytes.insert(bytes.end(), text, text + strlen(text)); }

	// A new file renamed over the path, so a failed write leaves what was there.
	bool Save(const char* path) const
	{
		NAtomicFile target;
		FILE* file = target.Open(path);
		if (!file)
			return false;
		if (fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
			return false;
		return target.Commit();
	}

private:
	std::vector<uint8_t> bytes;
};

// Each record takes 30 bytes: 2 for the code, 4 for the width, 16 for the rectangle and 8 for the
// spacings.
void MappingRecord(ByteWriter& out, const SheetCell& cell, float size, int lineHeight)
{
	out.U16((uint16_t)cell.code);
	out.U32((uint32_t)cell.width);
	// Dividing by a float gives fractions of the sheet: x 64 on a sheet of 256 is 0.25.
	out.F32(cell.x / size);
	out.F32(cell.y / size);
	out.F32((cell.x + cell.width) / size);
	// The rectangle is a full line high, whatever rows the glyph itself fills.
	out.F32((cell.y + lineHeight) / size);
	out.I32(cell.left);
	// What the advance leaves to the right: advance 10, left 1 and width 7 give 2. It is negative
	// when the glyph reaches past its advance.
	out.I32(cell.advance - cell.left - cell.width);
}
} // namespace

bool WriteSheetTexture(const SheetLayout& sheet, const char* path)
{
	NImage image;
	image.init(sheet.Size(), sheet.Size(), 4, -1);
	// The pointer moves one byte per pixel, so the loops must go row by row as the coverage does.
	const uint8_t* alpha = sheet.Coverage().data();
	for (int y = 0; y < sheet.Size(); ++y)
		for (int x = 0; x < sheet.Size(); ++x)
			image.setPixel(x, y, NColor8(255, 255, 255, *alpha++));
	return image.saveDDS(path);
}

bool WriteSheetMapping(const SheetLayout& sheet, int ascender, int descender, int pixelSize, const char* path)
{
	ByteWriter out;
	out.Tag("font");
	out.U32(0);
	out.U32((uint32_t)sheet.Cells().size());
	// Words after the line height are for tools and readers of the file; layout reads only the first.
	const int32_t metrics[METRIC_WORDS] = {sheet.LineHeight(), ascender,     descender,
	                                       pixelSize,          sheet.Size(), sheet.Size()};
	for (int32_t word : metrics)
		out.I32(word);
	for (const SheetCell& cell : sheet.Cells())
		MappingRecord(out, cell, (float)sheet.Size(), sheet.LineHeight());
	return out.Save(path);
}
