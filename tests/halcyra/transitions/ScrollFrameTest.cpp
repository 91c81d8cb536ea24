/*
 * Draws a sideways scroll between two rooms of one flat colour each and reads the frame back, to
 * see that the picture splits where the rooms meet. Step takes the player over the edge, then
 * whole frames run to the middle and to the end of the scroll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NCamera.h"
#include "NRenderTarget.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "RoomEdgesGL.h"
#include "TextureReadback.h"

// The scroll as drawn: the room left is seen through the transition camera beside the room entered.

namespace
{
class ScrollFrameGL : public RoomEdgesGL
{
protected:
	std::vector<NColor8> Frame()
	{
		halcyra->RunFrame();
		return TargetPicture(halcyra->cleanFrame).pixels;
	}

	// The columns of the frame, left to right, that are not the colour throughout.
	static std::vector<int> ColumnsNot(const std::vector<NColor8>& frame, int from, int to, NColor8 colour)
	{
		std::vector<int> columns;
		for (int x = from; x < to; ++x)
		{
			for (int y = 0; y < 224; ++y)
			{
				const NColor8 c = frame[(size_t)y * 256 + x];
				if (c.r != colour.r || c.g != colour.g || c.b != colour.b)
				{
					columns.push_back(x);
					break;
				}
			}
		}
		return columns;
	}
};

std::string Describe(NColor8 c)
{
	return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
} // namespace

TEST_F(ScrollFrameGL, HalfwayThroughASidewaysScrollEachRoomFillsHalfTheFrame)
{
	UseSteadyFrames();
	// The player's pixels would break up the flat colour the columns are compared with.
	player->renderableComp->SetVisibility(false);
	EnterRoom(2, 0);
	player->spatialComp->currentState.position = NVec3(384, 112, 0);
	player->spatialComp->Init();
	// Positions count from (2, 0), the region's left room, so the middle of (3, 0) is at 256 + 128
	// = 384.
	halcyra->roomCamera->setPos(NVec3(384, 112, -17));
	const std::vector<NColor8> before = Frame();
	const NColor8 left = before[112 * 256 + 128];
	ASSERT_TRUE(ColumnsNot(before, 0, 256, left).empty()) << "room (3, 0) fills the frame";

	Step(NVec3(510, 112, 0), NVec3(514, 112, 0));
	ASSERT_NE(RunningScroll(), nullptr);
	// These nine and the one run by Frame make ten; ten more below end the scroll, so the picture
	// is taken halfway.
	for (int frame = 0; frame < 9; ++frame)
		halcyra->RunFrame();
	const std::vector<NColor8> halfway = Frame();
	const NColor8 right = halfway[112 * 256 + 192];
	// Were the two colours the same, the column checks below could not tell the rooms apart.
	EXPECT_NE(Describe(left), Describe(right)) << "two colours";
	EXPECT_EQ(ColumnsNot(halfway, 0, 128, left), std::vector<int>()) << "the room left, " << Describe(left);
	EXPECT_EQ(ColumnsNot(halfway, 128, 256, right), std::vector<int>())
	    << "the room entered, " << Describe(right);

	for (int frame = 0; frame < 10; ++frame)
		halcyra->RunFrame();
	EXPECT_EQ(RunningScroll(), nullptr);
	EXPECT_EQ(ColumnsNot(Frame(), 0, 256, right), std::vector<int>()) << "the room entered alone";
}
