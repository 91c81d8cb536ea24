/*
 * Checks a single reverb link: the length its delay gives, its echo and damping, and the
 * independence of its two delay lines. Feed sends samples through one line and collects what Mix
 * leaves in place of each. A link keeps its state between calls, so tests build a fresh one or
 * feed two links alike to compare them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "NReverbLink.h"

namespace
{
// The link's outputs for the inputs, in order, on one line.
std::vector<float> Feed(NReverbLink& link, const std::vector<float>& inputs, ReverbRingBuffer ring)
{
	std::vector<float> outputs;
	for (float sample : inputs)
	{
		link.Mix(sample, ring);
		outputs.push_back(sample);
	}
	return outputs;
}

// Multiples of 1/1000 from -1 to 1, repeatable once the caller has seeded rand().
std::vector<float> Noise(size_t count)
{
	std::vector<float> samples;
	for (size_t i = 0; i < count; ++i)
		samples.push_back((float)(rand() % 2001 - 1000) / 1000.0f);
	return samples;
}

TEST(ReverbLink, LengthIsTheDelayInWholeSamplesOfFloatArithmetic)
{
	struct Case
	{
		float delay;
		int32_t length;
	};
	// Delays are milliseconds at 44.1 samples each, cut down to whole samples: 0.0227 gives 1.001
	// and so 1, while 0.02 gives 0.88 and so 0. Negative delays and NaN give 0 as well.
	const Case cases[] = {
	    {100.0f, 4410}, {1000.0f, 44100}, {1.0f, 44},  {1023.0f, 45114}, {0.0227f, 1},
	    {0.02f, 0},     {0.0f, 0},        {-50.0f, 0}, {NAN, 0},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(NReverbLink::LengthOf(c.delay), c.length) << c.delay;
		EXPECT_EQ(NReverbLink(c.delay, 1.0f, 0.5f, 0.0f).GetLength(), c.length) << c.delay;
	}
}

TEST(ReverbLink, ImpulseComesBackHalvedAfterEachDelayOnEitherLine)
{
	for (ReverbRingBuffer ring : {REVERB_RING_COMMITTED, REVERB_RING_TRIAL})
	{
		NReverbLink link(100.0f, 1.0f, 0.5f, 0.0f);
		// Five samples beyond the third echo at 13230, so that one is still inside the output.
		std::vector<float> impulse(4410 * 3 + 5, 0.0f);
		impulse[0] = 1.0f;
		const std::vector<float> out = Feed(link, impulse, ring);
		for (size_t i = 0; i < out.size(); ++i)
		{
			const float expected = i == 0       ? 1.0f
			                       : i == 4410  ? 0.5f
			                       : i == 8820  ? 0.25f
			                       : i == 13230 ? 0.125f
			                                    : 0.0f;
			// Exact comparison works because halving 1.0 loses nothing in a float.
			ASSERT_EQ(out[i], expected) << "ring " << ring << " sample " << i;
		}
	}
}

TEST(ReverbLink, AttenuationDampsADelayedSampleThatDiffersFromTheNewOne)
{
	// 1 ms is 44 samples; dry 0.5, wet 1, attenuation 2.
	NReverbLink link(1.0f, 0.5f, 1.0f, 2.0f);
	std::vector<float> in(44 * 3 + 1, 0.0f);
	in[0] = 1.0f;
	// Two delays after the first impulse, so this one meets the second echo and the damping has
	// two nonzero values to compare.
	in[88] = 1.0f;
	const std::vector<float> out = Feed(link, in, REVERB_RING_COMMITTED);
	EXPECT_EQ(out[0], 0.5f);
	// 0 + 0.5 × 1 ÷ (|0.5 − 0| × 2 + 1)
	EXPECT_EQ(out[44], 0.25f);
	// 0.5 + 0.25 × 1 ÷ (|0.25 − 1| × 2 + 1)
	EXPECT_FLOAT_EQ(out[88], 0.6f);
	// 0 + 0.6 ÷ (0.6 × 2 + 1)
	EXPECT_FLOAT_EQ(out[132], 0.6f / 2.2f);
	EXPECT_EQ(out[1], 0.0f);
}

TEST(ReverbLink, TrialPassLeavesTheCommittedLineAsItWas)
{
	srand(44);
	// More than the 4410 samples of the line, so the committed line has already wrapped and Cycle
	// has to carry over a position inside it.
	const std::vector<float> before = Noise(6000);
	const std::vector<float> ahead = Noise(5000);
	const std::vector<float> after = Noise(9000);
	NReverbLink plain(100.0f, 0.75f, 0.6f, 1.0f);
	NReverbLink tried(100.0f, 0.75f, 0.6f, 1.0f);
	Feed(plain, before, REVERB_RING_COMMITTED);
	Feed(tried, before, REVERB_RING_COMMITTED);
	tried.Cycle();
	// The trial line starts where the committed one stands, so it gives what committing would.
	const std::vector<float> trial = Feed(tried, ahead, REVERB_RING_TRIAL);
	// Stands in for committing the same samples, which would spoil tried for the checks below.
	NReverbLink copy(100.0f, 0.75f, 0.6f, 1.0f);
	Feed(copy, before, REVERB_RING_COMMITTED);
	EXPECT_EQ(trial, Feed(copy, ahead, REVERB_RING_COMMITTED));
	// A second trial pass after another Cycle starts from the same place again.
	tried.Cycle();
	EXPECT_EQ(Feed(tried, ahead, REVERB_RING_TRIAL), trial);
	// plain never saw a trial pass, so anything the trials left in the committed line would make
	// the two outputs differ.
	EXPECT_EQ(Feed(tried, after, REVERB_RING_COMMITTED), Feed(plain, after, REVERB_RING_COMMITTED));
}

TEST(ReverbLink, LinkWithoutALineOnlyWeightsTheSampleByDry)
{
	NReverbLink none;
	EXPECT_EQ(none.GetLength(), 0);
	// Cycle must cope with a link that has no line to copy.
	none.Cycle();
	EXPECT_EQ(Feed(none, {0.5f, -0.25f, 1.0f}, REVERB_RING_COMMITTED),
	          (std::vector<float>{0.5f, -0.25f, 1.0f}));
	// 0.01 ms is 0.44 samples, which gives length 0: no echo despite wet 1, but dry still halves
	// each sample.
	NReverbLink tooShort(0.01f, 0.5f, 1.0f, 0.0f);
	EXPECT_EQ(tooShort.GetLength(), 0);
	tooShort.Cycle();
	EXPECT_EQ(Feed(tooShort, {0.5f, -0.25f, 1.0f}, REVERB_RING_TRIAL),
	          (std::vector<float>{0.25f, -0.125f, 0.5f}));
}
} // namespace
