#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "CallRecord.h"
#include "CounterAsset.h"
#include "CounterStream.h"
#include "DiskOutput.h"
#include "WaitFor.h"

namespace
{
class StreamDiskOutput : public DiskOutput
{
protected:
	CallRecord record;
};

TEST_F(StreamDiskOutput, ALoopingStreamIsHeardWithoutGapsOrRepeats)
{
	// A ring of 1 s refilled every 50 ms: the thread may fall far behind before anything is lost.
	Mgr()->SetStreamLength(1.0f);
	Mgr()->SetStreamUpdatePercent(0.05f);
	NUtilVector<NHashedString> warnings;
	Mgr()->init(nullptr, warnings);
	Mgr()->postinit();
	ASSERT_TRUE(Mgr()->HasDevice()) << SDL_GetError();
	CounterStream* s = LoadCounter("Counter", record);
	s->Play(true);
	uint64_t const ring = 44100;
	CounterAsset& source = s->Source();
	ASSERT_TRUE(WaitFor([&] { return source.Written() > 3 * ring; }));
	Mgr()->deinit();

	// Silence until the stream starts, then the count, then silence once it is gone.
	std::vector<MixerOutput::Frame> const frames = Frames();
	size_t start = 0;
	while (start < frames.size() && frames[start].left == 0)
		++start;
	std::vector<int> heard;
	size_t end = start;
	for (; end < frames.size() && frames[end].left != 0; ++end)
	{
		ASSERT_EQ(frames[end].right, frames[end].left) << end;
		heard.push_back(frames[end].left);
	}
	for (size_t i = end; i < frames.size(); ++i)
		ASSERT_TRUE(frames[i].left == 0 && frames[i].right == 0) << "frame " << i << " after the stream";
	ASSERT_GT(heard.size(), 2 * ring);
	EXPECT_EQ(heard[0], 1);
	EXPECT_EQ(CounterAsset::FirstBreak(heard), heard.size());
}
} // namespace
