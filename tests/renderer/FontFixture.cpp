/*
 * Shared set-up for font tests that need a rendering device. It activates a text pass, builds a
 * glyph mapping file byte by byte in the test's content folder and loads it by name through the
 * stream manager. Helpers then copy a mesh's vertex streams back into plain floats, so tests can
 * compare the quads that were laid out.
 */
#include "FontFixture.h"

#include <cstring>
#include <fstream>

#include "NFont.h"
#include "NGlyphSetMgr.h"
#include "NStreamMgr.h"
#include "NVertBuf.h"

namespace
{
// Writes the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void Put32(std::string& out, uint32_t value)
{
	for (int shift = 0; shift < 32; shift += 8)
		out.push_back((char)(value >> shift));
}

void PutFloat(std::string& out, float value)
{
	uint32_t bits = 0;
	memcpy(&bits, &value, sizeof bits);
	Put32(out, bits);
}
} // namespace

void FontFixture::SetUp()
{
	DeviceFixture::SetUp();
	NGLObjectTechniquePass* pass = PassOf(Compile("FontText.fxo"), 0, 0);
	ASSERT_NE(pass, nullptr);
	UsePass(pass);
	NStreamMgr::GetInstance()->AddSourceFolder((content.Path() + "/").c_str());
}

void FontFixture::TearDown()
{
	// The manager goes before the base fixture tears down what it set up. Clearing the pointer
	// keeps the next test from reaching the deleted object.
	delete NGlyphSetMgr::Instance;
	NGlyphSetMgr::Instance = nullptr;
	DeviceFixture::TearDown();
}

std::vector<FontFixture::Glyph> FontFixture::TestGlyphs()
{
	std::vector<Glyph> glyphs = {{' ', 0, 0, 4}, {'W', 8, 0, 0}};
	for (unsigned int code = 'a'; code <= 'z'; ++code)
		glyphs.push_back({code, 4, 1, 1});
	return glyphs;
}

// Builds either of two layouts. The tagged one starts with "font" and a zero word and stores
// two-byte character codes; the other starts at the glyph count and stores one byte. A glyph takes
// 30 or 29 bytes after a common 60-byte header, so the 28 test glyphs make 8 + 60 + 28 * 30 = 908
// bytes when tagged.
std::string FontFixture::MappingBytes(bool tagged, int32_t lineHeight, const std::vector<Glyph>& glyphs)
{
	std::string out;
	if (tagged)
	{
		out += "font";
		Put32(out, 0);
	}
	Put32(out, (uint32_t)glyphs.size());
	Put32(out, (uint32_t)lineHeight);
	// Thirteen filler words, 1001 to 1013, all different.
	for (int word = 1; word < 14; ++word)
		Put32(out, 1000 + word);
	for (const Glyph& glyph : glyphs)
	{
		out.push_back((char)glyph.code);
		if (tagged)
			out.push_back((char)(glyph.code >> 8));
		Put32(out, glyph.width);
		PutFloat(out, TexLeftOf(glyph.code));
		PutFloat(out, 0.25f);
		// Widths are in pixels of a texture 256 wide, so a glyph 8 pixels wide spans 0.03125.
		PutFloat(out, TexLeftOf(glyph.code) + glyph.width / 256.0f);
		PutFloat(out, 0.5f);
		Put32(out, (uint32_t)glyph.left);
		Put32(out, (uint32_t)glyph.right);
	}
	return out;
}

void FontFixture::WriteContent(const std::string& name, const std::string& bytes)
{
	std::ofstream file(content.File(name), std::ios::binary);
	file.write(bytes.data(), (std::streamsize)bytes.size());
	ASSERT_TRUE(file.good()) << name;
}

void FontFixture::LoadTestFont(NFont& font)
{
	WriteContent("test.uv", MappingBytes(true, LINE, TestGlyphs()));
	font.LoadMapping("test.uv");
	ASSERT_EQ(font.lineHeight, LINE);
}

std::vector<float> FontFixture::FloatsOf(const NMesh& mesh, StreamUsage usage)
{
	NVertBuf* buffer = mesh.vertexBuffer;
	// A mesh without a buffer and a buffer without this usage are treated alike: both give an
	// empty list.
	const int stream = buffer ? buffer->getStreamNumByUsage(usage) : -1;
	if (stream < 0)
		return {};
	std::vector<float> floats((size_t)buffer->vertexCount * buffer->elementSizes[stream] / sizeof(float));
	const void* mapped = buffer->lockStream(stream, false, false);
	if (mapped)
		memcpy(floats.data(), mapped, floats.size() * sizeof(float));
	buffer->unlockStream(stream);
	return floats;
}

FontFixture::Quad FontFixture::QuadAt(const std::vector<float>& positions, int quad)
{
	// A quad is four corners of three floats, so quad 2 starts at float 24. Floats 0 and 1 are the
	// left and top, 3 the right edge and 7 the bottom.
	const float* corners = &positions[(size_t)quad * 12];
	// Top-left, top-right, bottom-left, bottom-right, three floats each.
	return {corners[0], corners[1], corners[3], corners[7]};
}
