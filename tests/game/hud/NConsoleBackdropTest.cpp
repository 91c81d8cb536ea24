/*
 * Checks the console backdrop at three levels: the matrix its material receives, the colours in
 * its vertex buffer, and the pixels it leaves in a window. The first two read the data directly,
 * so a wrong picture in the last test can be traced to geometry, colours or blending. StartWindow
 * comes first in each test, before a backdrop or material is made.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineFrameFixture.h"
#include "NConsoleBackdrop.h"
#include "NConsoleBackdropMaterial.h"
#include "NMenuBackdrop.h"
#include "NRenderer.h"
#include "NVertBuf.h"

namespace
{
using ConsoleBackdropGL = EngineFrameFixture;

std::vector<NColor8> CornerColours(NConsoleBackdrop& backdrop)
{
	// If the lock gives no pointer, the vector keeps its default colours and the caller's
	// comparison decides the outcome.
	std::vector<NColor8> colours(NConsoleBackdrop::CORNERS);
	NVertBuf* buffer = backdrop.vertexBuffer;
	const void* stream = buffer->lockStream(NConsoleBackdrop::COLOUR_STREAM, false, false);
	if (stream)
		memcpy(colours.data(), stream, colours.size() * sizeof(NColor8));
	buffer->unlockStream(NConsoleBackdrop::COLOUR_STREAM);
	return colours;
}

bool Near(NColor8 seen, int r, int g, int b)
{
	// Two steps of slack per channel absorb interpolation and blend rounding. Alpha is not
	// compared.
	return std::abs(seen.r - r) <= 2 && std::abs(seen.g - g) <= 2 && std::abs(seen.b - b) <= 2;
}
} // namespace

TEST_F(ConsoleBackdropGL, SetHeightHangsTheQuadThatFarDownFromTheTop)
{
	StartWindow(160, 120);
	NConsoleBackdrop backdrop;
	NConsoleBackdropMaterial material(false);
	ASSERT_NE(material.defaultTechnique, nullptr);
	const struct
	{
		float height;
		// Height goes into the y scale with its sign turned, so 2 gives -2 and the quad extends
		// downwards. Height 0 flattens it to nothing.
		std::vector<float> matrix;
	} cases[] = {
	    {2, {1, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
	    {0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.height);
		backdrop.SetHeight(c.height);
		EXPECT_EQ(UniformValues(material.defaultTechnique, backdrop, EPS_RENDERABLE, "wvpMat", 16), c.matrix);
	}
}

TEST_F(ConsoleBackdropGL, TheMenusBackdropIsPlainBlackAndDarkerBelow)
{
	StartWindow(160, 120);
	NConsoleBackdrop console;
	NMenuBackdrop menus;
	// Corners run top left, top right, bottom left, bottom right, so grey rises between the pairs
	// and alpha falls within each pair.
	EXPECT_EQ(CornerColours(console),
	          (std::vector<NColor8>{NColor8(0, 0, 0, 255), NColor8(0, 0, 0, 192), NColor8(32, 32, 32, 255),
	                                NColor8(32, 32, 32, 192)}));
	EXPECT_EQ(CornerColours(menus), (std::vector<NColor8>{NColor8(0, 0, 0, 128), NColor8(0, 0, 0, 128),
	                                                      NColor8(0, 0, 0, 192), NColor8(0, 0, 0, 192)}));
}

// The engine's console backdrop pulled 96 pixels down a 160 x 120 screen over white: black at its
// top edge, dark grey at its bottom edge, see-through by a quarter on the right.
TEST_F(ConsoleBackdropGL, TheConsoleBackdropShowsItsGradient)
{
	StartWindow(160, 120);
	// White behind the backdrop makes its alpha visible as brightness.
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(255, 255, 255, 255));
	ASSERT_NE(game->consoleBackdrop, nullptr);
	const Picture hidden = DrawFrame();
	EXPECT_TRUE(Near(hidden.At(0, 0), 255, 255, 255)) << "hidden until the console shows it";
	game->consoleBackdrop->visible = true;
	game->consoleBackdrop->SetHeight(96);
	const Picture frame = DrawFrame();
	EXPECT_TRUE(Near(frame.At(0, 0), 0, 0, 0));
	// A height of 96 covers rows 0 to 95, so this is the last covered row and row 96 must still be
	// white.
	EXPECT_TRUE(Near(frame.At(0, 95), 32, 32, 32));
	EXPECT_TRUE(Near(frame.At(159, 0), 63, 63, 63)) << "a quarter of the white shows through";
	// Alpha 192 keeps about 24 of the grey 32 and lets about 63 of the white through, near 87 in
	// all and within the slack.
	EXPECT_TRUE(Near(frame.At(159, 95), 88, 88, 88));
	EXPECT_TRUE(Near(frame.At(80, 96), 255, 255, 255)) << "below the backdrop";
	for (int y = 1; y < 96; ++y)
		EXPECT_GE(frame.At(0, y).r, frame.At(0, y - 1).r) << "lighter downwards, row " << y;
	for (int x = 1; x < 160; ++x)
		EXPECT_GE(frame.At(x, 48).r, frame.At(x - 1, 48).r) << "more see-through to the right, column " << x;
}
