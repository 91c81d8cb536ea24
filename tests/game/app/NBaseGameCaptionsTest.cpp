#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFrameFixture.h"
#include "NDefaultFont.h"
#include "NInputRecorder.h"

namespace
{
// The rows of the frame holding anything lit, as [first, last]; first is -1 when nothing is.
struct Rows
{
	int first = -1;
	int last = -1;
	int left = -1;
};

class CaptionsGL : public EngineFrameFixture
{
protected:
	Rows LitRowsOfNextFrame()
	{
		game->update_engine();
		const Picture frame = DrawFrame();
		Rows rows;
		for (int y = 0; y < frame.height; ++y)
			for (int x = 0; x < frame.width; ++x)
			{
				if (frame.At(x, y).r < 128)
					continue;
				rows.first = rows.first < 0 ? y : rows.first;
				rows.last = y;
				rows.left = rows.left < 0 ? x : std::min(rows.left, x);
			}
		return rows;
	}
};
} // namespace

// The frame rate, and the recorder at work, are written in the default font at the left margin:
// the rate on the first line, the recorder two lines below it.
TEST_F(CaptionsGL, TheFrameRateAndTheRecorderAreShownWhenAsked)
{
	StartWindow(320, 200);
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 0, 255));
	const int line = game->GetDefaultFont()->lineHeight;
	EXPECT_EQ(LitRowsOfNextFrame().first, -1) << "nothing asked, nothing shown";

	game->ShowFPS = true;
	Rows rate = LitRowsOfNextFrame();
	EXPECT_GE(rate.first, 8);
	EXPECT_LE(rate.last, 8 + line);
	EXPECT_GE(rate.left, 8);
	game->ShowFPS = false;

	for (int state : {1, 2})
	{
		SCOPED_TRACE(state);
		NInputRecorder::GetInstance()->state = state;
		const Rows recorder = LitRowsOfNextFrame();
		EXPECT_GE(recorder.first, 8 + 2 * line);
		EXPECT_LE(recorder.last, 8 + 3 * line);
		EXPECT_GE(recorder.left, 8);
	}
	NInputRecorder::GetInstance()->state = 0;
	EXPECT_EQ(LitRowsOfNextFrame().first, -1);
}
