/*
 * Sets up text tests on a real device and hands them synthetic font files. Setup makes a text
 * effect's pass current and adds the temporary content folder as a source, so a mapping written
 * there can be loaded by bare name. Glyph lists become mapping bytes, then a file, then a loaded
 * font; after drawing, vertex streams are copied back as floats and cut into quads.
 */
#include "FontFixture.h"

#include <cstring>
#include <fstream>

#include "ImageFixtures.h"
#include "NFont.h"
#include "NGlyphSetMgr.h"
#include "NStreamMgr.h"
#include "NVertBuf.h"

namespace
{
// Copies the bytes with memcpy, since reading a float through an integer pointer would break C++
// aliasing rules.
uint32_t BitsOf(float value)
{
	uint32_t bits = 0;
	memcpy(&bits, &value, sizeof bits);
	return bits;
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
	// Nulling the pointer after the delete keeps the next test from reaching a dead manager.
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

// Layout: an optional 8-byte tag, count, line height, thirteen words 1001 to 1013, then records of
// a 1- or 2-byte code and seven 32-bit words.
std::string FontFixture::MappingBytes(bool tagged, int32_t lineHeight, const std::vector<Glyph>& glyphs)
{
	FixtureBytes out;
	if (tagged)
		out.Text("font").U32(0);
	out.U32((uint32_t)glyphs.size()).U32((uint32_t)lineHeight);
	for (int word = 1; word < 14; ++word)
		out.U32(1000 + word);
	for (const Glyph& glyph : glyphs)
	{
		out.U8(glyph.code & 0xFF);
		if (tagged)
			out.U8(glyph.code >> 8 & 0xFF);
		out.U32(glyph.width).U32(BitsOf(TexLeftOf(glyph.code))).U32(BitsOf(0.25f));
		out.U32(BitsOf(TexLeftOf(glyph.code) + glyph.width / 256.0f)).U32(BitsOf(0.5f));
		out.U32((uint32_t)glyph.left).U32((uint32_t)glyph.right);
	}
	return std::string(out.bytes.begin(), out.bytes.end());
}

void FontFixture::WriteContent(const std::string& name, const std::string& bytes)
{
	std::ofstream file(content.File(name), std::ios::binary);
	file.write(bytes.data(), (std::streamsize)bytes.size());
	ASSERT_TRUE(file.good()) << name;
}

// A failed ASSERT leaves only this function; the caller runs on.
void FontFixture::LoadTestFont(NFont& font)
{
	WriteContent("test.uv", MappingBytes(true, LINE, TestGlyphs()));
	font.LoadMapping("test.uv");
	ASSERT_EQ(font.lineHeight, LINE);
}

// Returns nothing without a buffer or such a stream, and zeros if the lock yields no memory.
std::vector<float> FontFixture::FloatsOf(const NMesh& mesh, StreamUsage usage)
{
	NVertBuf* buffer = mesh.vertexBuffer;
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
	// Four corners of three floats make 12 per quad, so corners[7] is the bottom-left y.
	const float* corners = &positions[(size_t)quad * 12];
	// Top-left, top-right, bottom-left, bottom-right, three floats each.
	return {corners[0], corners[1], corners[3], corners[7]};
}
