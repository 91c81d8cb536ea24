#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "StreamUsage.h"
#include "TempFolder.h"

class NFont;
class NMesh;

// The real renderer with a text effect current (pixels of the 64 x 64 target, y negated), a content
// folder for mapping files, and a small test font of line height 10: the letters a-z drawn 4 pixels
// wide with a pixel of spacing either side (advance 6), a space that only advances 4, and "W" drawn
// 8 wide without spacing. Each glyph's texture rectangle starts at its code / 256.
class FontFixture : public DeviceFixture
{
protected:
	static constexpr int LINE = 10;
	static constexpr float LETTER = 6.0f;
	static constexpr float SPACE = 4.0f;

	struct Glyph
	{
		unsigned int code;
		uint32_t width;
		int32_t left;
		int32_t right;
	};

	struct Quad
	{
		float left;
		float top;
		float right;
		float bottom;
	};

	void SetUp() override;
	void TearDown() override;

	static std::vector<Glyph> TestGlyphs();
	static float TexLeftOf(unsigned int code) { return code / 256.0f; }
	// A mapping file: tagged with 16-bit codes, or untagged with 8-bit ones.
	static std::string MappingBytes(bool tagged, int32_t lineHeight, const std::vector<Glyph>& glyphs);
	void WriteContent(const std::string& name, const std::string& bytes);
	void LoadTestFont(NFont& font);

	// The mesh's vertex stream of that usage as floats, read back from GL.
	static std::vector<float> FloatsOf(const NMesh& mesh, StreamUsage usage);
	static Quad QuadAt(const std::vector<float>& positions, int quad);

	TempFolder content;
};
