#include "SheetFiles.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
const uint32_t DDS_CAPS = 0x1;
const uint32_t DDS_HEIGHT = 0x2;
const uint32_t DDS_WIDTH = 0x4;
const uint32_t DDS_PITCH = 0x8;
const uint32_t DDS_PIXEL_FORMAT = 0x1000;
const uint32_t DDS_ALPHA_PIXELS = 0x1;
const uint32_t DDS_RGB = 0x40;
const uint32_t DDS_TEXTURE = 0x1000;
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
	void U32(uint32_t value)
	{
		U16((uint16_t)value);
		U16((uint16_t)(value >> 16));
	}
	void I32(int32_t value) { U32((uint32_t)value); }
	void F32(float value)
	{
		uint32_t bits = 0;
		memcpy(&bits, &value, sizeof bits);
		U32(bits);
	}
	void Tag(const char* text) { bytes.insert(bytes.end(), text, text + strlen(text)); }

	bool Save(const char* path) const
	{
		FILE* file = fopen(path, "wb");
		if (!file)
			return false;
		const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
		return fclose(file) == 0 && written;
	}

private:
	std::vector<uint8_t> bytes;
};

void DDSHeader(ByteWriter& out, int size)
{
	out.Tag("DDS ");
	out.U32(124);
	out.U32(DDS_CAPS | DDS_HEIGHT | DDS_WIDTH | DDS_PITCH | DDS_PIXEL_FORMAT);
	out.U32((uint32_t)size);
	out.U32((uint32_t)size);
	out.U32((uint32_t)size * 4);
	out.U32(0);
	out.U32(1);
	for (int i = 0; i < 11; ++i)
		out.U32(0);
	out.U32(32);
	out.U32(DDS_RGB | DDS_ALPHA_PIXELS);
	out.U32(0);
	out.U32(32);
	out.U32(0x00FF0000);
	out.U32(0x0000FF00);
	out.U32(0x000000FF);
	out.U32(0xFF000000);
	out.U32(DDS_TEXTURE);
	for (int i = 0; i < 4; ++i)
		out.U32(0);
}

void MappingRecord(ByteWriter& out, const SheetCell& cell, float size, int lineHeight)
{
	out.U16((uint16_t)cell.code);
	out.U32((uint32_t)cell.width);
	out.F32(cell.x / size);
	out.F32(cell.y / size);
	out.F32((cell.x + cell.width) / size);
	out.F32((cell.y + lineHeight) / size);
	out.I32(cell.left);
	out.I32(cell.advance - cell.left - cell.width);
}
} // namespace

bool WriteSheetTexture(const SheetLayout& sheet, const char* path)
{
	ByteWriter out;
	DDSHeader(out, sheet.Size());
	for (uint8_t alpha : sheet.Coverage())
	{
		out.U8(255);
		out.U8(255);
		out.U8(255);
		out.U8(alpha);
	}
	return out.Save(path);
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
