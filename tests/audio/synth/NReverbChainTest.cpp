/*
 * Checks the reverb as a chain of links: how a packed word becomes settings, how settings become a
 * list of delay lengths, and which samples the links then give. Expected samples come from Direct,
 * a slow model that keeps the full output of each stage where a link keeps only a delay line. The
 * last test mixes on both the committed and the trial lines and holds them to that same model.
 * Input is seeded noise, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "NReverbChain.h"
#include "NReverbLink.h"
#include "NReverbSettings.h"

namespace
{
// Packs the fields from the top: the high delay from bit 20, the low delay in eight bits, then
// four bits each for dry, wet and attenuation. Word(100, 10, 15, 6, 3) is 0x0640AF63. Nothing is
// masked, so a value too wide for its field spills into the one above.
uint32_t Word(uint32_t high, uint32_t low, uint32_t dry, uint32_t wet, uint32_t attenuation)
{
	return high << 20 | low << 12 | dry << 8 | wet << 4 | attenuation;
}

// A chain that deletes its links when the test ends.
struct Chain
{
	// The vector holds raw pointers, so the destructor frees the links even when a failed ASSERT
	// leaves the test early.
	~Chain() { NReverbChain::Delete(links); }

	std::vector<int32_t> Lengths() const
	{
		std::vector<int32_t> lengths;
		for (const NReverbLink* link : links)
			lengths.push_back(link->GetLength());
		return lengths;
	}

	NUtilVector<NReverbLink*> links;
};

// The chain worked out sample by sample from its definition: every stage keeps its whole output,
// and the delayed value is that output a length earlier.
std::vector<float> Direct(const std::vector<float>& input, const std::vector<int32_t>& lengths, float dry,
                          float wet, float attenuation)
{
	std::vector<float> signal = input;
	for (int32_t length : lengths)
	{
		std::vector<float> out(signal.size());
		for (size_t n = 0; n < signal.size(); ++n)
		{
			// Reading the stage's own output makes echoes repeat; until a full length has passed
			// there is only silence. A length must be at least 1, since at 0 this would read
			// out[n] before it is computed.
			const float delayed = n >= (size_t)length ? out[n - length] : 0.0f;
			// The damping compares the delayed value with the input before dry is applied. At
			// attenuation 0 the divisor is 1 and the echo is simply delayed * wet.
			out[n] = signal[n] * dry + delayed * wet / (std::fabs(delayed - signal[n]) * attenuation + 1.0f);
		}
		// One stage's output is the next one's input. Without lengths the input is returned as it
		// came, even when dry is 0.
		signal = out;
	}
	return signal;
}

// Multiples of 1/2000 from -0.5 to 0.5. The caller seeds rand() first.
std::vector<float> Noise(size_t count)
{
	std::vector<float> samples;
	for (size_t i = 0; i < count; ++i)
		samples.push_back((float)(rand() % 2001 - 1000) / 2000.0f);
	return samples;
}

TEST(ReverbSettings, WordFieldsDecodeAndTopBitsMeanIgnore)
{
	struct Case
	{
		uint32_t word;
		bool taken;
		NReverbSettings decoded;
	};
	const Case cases[] = {
	    {0, true, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
	    {Word(100, 10, 15, 6, 3), true, {100.0f, 10.0f, 1.0f, 6.0f / 15.0f, 3.0f}},
	    {Word(1023, 255, 0, 15, 15), true, {1023.0f, 255.0f, 0.0f, 1.0f, 15.0f}},
	    {(1u << 30) - 1, true, {1023.0f, 255.0f, 1.0f, 1.0f, 15.0f}},
	    {1u << 30, false, {}},
	    {1u << 31 | Word(100, 10, 15, 6, 3), false, {}},
	    {0xFFFFFFFF, false, {}},
	};
	for (const Case& c : cases)
	{
		// The sevens show whether a refused word leaves the settings untouched.
		NReverbSettings settings{7.0f, 7.0f, 7.0f, 7.0f, 7.0f};
		EXPECT_EQ(NReverbSettings::FromWord(c.word, settings), c.taken) << std::hex << c.word;
		const NReverbSettings expected = c.taken ? c.decoded : NReverbSettings{7.0f, 7.0f, 7.0f, 7.0f, 7.0f};
		EXPECT_EQ(settings.highDelay, expected.highDelay) << std::hex << c.word;
		EXPECT_EQ(settings.lowDelay, expected.lowDelay) << std::hex << c.word;
		EXPECT_EQ(settings.dry, expected.dry) << std::hex << c.word;
		EXPECT_EQ(settings.wet, expected.wet) << std::hex << c.word;
		EXPECT_EQ(settings.attenuation, expected.attenuation) << std::hex << c.word;
	}
}

TEST(ReverbChain, LinksRunFromTheHighDelayDownWhileAtLeastTheLowDelay)
{
	struct Case
	{
		const char* what;
		NReverbSettings settings;
		std::vector<int32_t> lengths;
	};
	// Each delay is about 0.618 of the one before. From 100 down to 10 that is 100, 61.8, 38.2,
	// 23.6 and 14.6 ms; the next, 9.0, is below the low delay. At 44.1 samples per millisecond 100
	// ms gives 4410.
	const Case cases[] = {
	    {"word 0", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {}},
	    {"high below low", {50.0f, 60.0f, 1.0f, 0.5f, 0.0f}, {}},
	    {"no wet", {100.0f, 10.0f, 1.0f, 0.0f, 0.0f}, {}},
	    {"no high delay", {0.0f, 0.0f, 1.0f, 0.5f, 0.0f}, {}},
	    {"high equals low", {100.0f, 100.0f, 1.0f, 0.5f, 0.0f}, {4410}},
	    {"five links", {100.0f, 10.0f, 1.0f, 0.5f, 0.0f}, {4410, 2725, 1684, 1041, 643}},
	    {"widest word", {1023.0f, 255.0f, 1.0f, 1.0f, 15.0f}, {45114, 27882, 17232}},
	    // A low delay of 0 would go on forever; the chain ends at the last link of one sample.
	    {"low delay 0",
	     {1023.0f, 0.0f, 1.0f, 0.5f, 0.0f},
	     {45114, 27882, 17232, 10650, 6582, 4067, 2514, 1553, 960, 593, 366, 226,
	      140,   86,    53,    33,    20,   12,   7,    4,    2,   1,   1}},
	    {"high delay under a sample", {0.01f, 0.0f, 1.0f, 0.5f, 0.0f}, {}},
	};
	for (const Case& c : cases)
	{
		Chain chain;
		// Gives 30, 18.5, 11.5 and 7.1 ms; 4.4 would be below 5, hence four links.
		NReverbChain::Build(chain.links, NReverbSettings{30.0f, 5.0f, 1.0f, 0.5f, 0.0f});
		ASSERT_EQ(chain.links.count, 4u);
		// Building replaces what was there.
		NReverbChain::Build(chain.links, c.settings);
		EXPECT_EQ(chain.Lengths(), c.lengths) << c.what;
	}
}

TEST(ReverbChain, OutputIsTheDirectComputationOfItsLinks)
{
	struct Case
	{
		uint32_t word;
		std::vector<int32_t> lengths;
	};
	const Case cases[] = {
	    {Word(100, 10, 12, 6, 0), {4410, 2725, 1684, 1041, 643}},
	    {Word(100, 10, 15, 9, 3), {4410, 2725, 1684, 1041, 643}},
	    {Word(20, 5, 10, 14, 1), {882, 545, 336}},
	    // No links: the dry voice sum comes through untouched.
	    {0, {}},
	};
	srand(108);
	// Longer than the five lengths together (10503), so echoes that went through every link are
	// compared too.
	const std::vector<float> input = Noise(20000);
	for (const Case& c : cases)
	{
		NReverbSettings settings;
		ASSERT_TRUE(NReverbSettings::FromWord(c.word, settings));
		Chain chain;
		NReverbChain::Build(chain.links, settings);
		ASSERT_EQ(chain.Lengths(), c.lengths) << std::hex << c.word;
		const std::vector<float> expected =
		    Direct(input, c.lengths, settings.dry, settings.wet, settings.attenuation);
		for (size_t n = 0; n < input.size(); ++n)
		{
			float sample = input[n];
			NReverbChain::Mix(chain.links, sample, REVERB_RING_COMMITTED);
			ASSERT_FLOAT_EQ(sample, expected[n]) << std::hex << c.word << std::dec << " sample " << n;
		}
	}
}

TEST(ReverbChain, RenderingAheadOnTrialLinesFeedsEachSampleToTheCommittedLinesOnce)
{
	srand(1618);
	const std::vector<float> input = Noise(30000);
	NReverbSettings settings;
	ASSERT_TRUE(NReverbSettings::FromWord(Word(100, 10, 12, 6, 2), settings));
	const std::vector<float> expected =
	    Direct(input, {4410, 2725, 1684, 1041, 643}, settings.dry, settings.wet, settings.attenuation);
	Chain chain;
	NReverbChain::Build(chain.links, settings);
	// Passes as the synthesizer runs them: commit what the device played since the last pass, reset the
	// trial lines, then render ahead, again over samples an earlier pass already rendered ahead.
	size_t committed = 0;
	// The steps add up to 24116, and 5000 more are rendered ahead, which stays inside the 30000
	// inputs. They include no progress, a single sample, exactly the longest line (4410) and more
	// than was rendered ahead (7000).
	const size_t played[] = {0, 1500, 2205, 3000, 7000, 4410, 1, 5000, 1000};
	for (size_t step : played)
	{
		for (size_t end = committed + step; committed < end; ++committed)
		{
			float sample = input[committed];
			// The result is dropped: this call only moves the committed lines on, and a mistake
			// here shows up in the trial samples below.
			NReverbChain::Mix(chain.links, sample, REVERB_RING_COMMITTED);
		}
		NReverbChain::Cycle(chain.links);
		// 5000 is more than the longest line, so the trial lines also have to read back what they
		// wrote in this pass.
		for (size_t n = committed; n < committed + 5000; ++n)
		{
			float sample = input[n];
			NReverbChain::Mix(chain.links, sample, REVERB_RING_TRIAL);
			ASSERT_FLOAT_EQ(sample, expected[n]) << "sample " << n << " ahead of " << committed;
		}
	}
}
} // namespace
