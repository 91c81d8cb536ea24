/*
 * Checks a Mersenne Twister against known outputs and std::mt19937, then the draws built on it and
 * its saved state. To test a draw on an exact output, WithOutputs works backwards: Untemper turns
 * each wanted output into a state word, StateFile writes the words to a temporary file, and
 * ReadFromFile loads them. A marker output placed after the wanted ones shows how many a draw
 * consumed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "NMersenne.h"

namespace
{
// The state word that tempers to the given output.
uint32_t Untemper(uint32_t y)
{
	// The tempering steps are undone from last to first. This one and the next are their own
	// inverses, because a second shift moves the changed bits out of the word.
	y ^= y >> 18;
	y ^= (y << 15) & 0xefc60000u;
	// The low 7 bits are already right and each pass settles 7 more. In the loop after it, the top
	// 11 bits are right and each pass settles 11 more.
	uint32_t r = y;
	for (int i = 0; i < 5; ++i)
		r = y ^ ((r << 7) & 0x9d2c5680u);
	uint32_t s = r;
	for (int i = 0; i < 3; ++i)
		s = r ^ (s >> 11);
	return s;
}

struct FileCloser
{
	void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File StateFile(const std::vector<uint32_t>& words)
{
	File file(std::tmpfile());
	for (uint32_t w : words)
	{
		// Shifting the bytes out low first makes the file little-endian whatever the machine's own
		// byte order.
		const unsigned char bytes[4] = {static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8),
		                                static_cast<unsigned char>(w >> 16),
		                                static_cast<unsigned char>(w >> 24)};
		std::fwrite(bytes, 1, 4, file.get());
	}
	std::rewind(file.get());
	return file;
}

// A generator whose next outputs are exactly the given ones.
NMersenne WithOutputs(const std::vector<uint32_t>& outputs)
{
	// The 624 state words come first and the read position last. Position 1 makes word 1 the next
	// output, so the outputs start there and at most 623 fit.
	std::vector<uint32_t> words(NMersenne::StateSize + 1, 0);
	for (size_t i = 0; i < outputs.size(); ++i)
		words[1 + i] = Untemper(outputs[i]);
	words[NMersenne::StateSize] = 1;
	NMersenne generator(0);
	// The temporary File lives until this statement ends, so it is still open during the read.
	EXPECT_TRUE(generator.ReadFromFile(StateFile(words).get()));
	return generator;
}
} // namespace

TEST(NMersenne, ReferenceSequenceForSeed5489)
{
	NMersenne generator(5489);
	EXPECT_EQ(generator.Extract(), 3499211612u);
	EXPECT_EQ(generator.Extract(), 581869302u);
	EXPECT_EQ(generator.Extract(), 3890346734u);
	uint32_t value = 0;
	for (int i = 4; i <= 1000; ++i)
		value = generator.Extract();
	EXPECT_EQ(value, 1341017984u);
	for (int i = 1001; i <= 10000; ++i)
		value = generator.Extract();
	// The C++ standard fixes this 10000th output for a default std::mt19937, whose seed is 5489.
	EXPECT_EQ(value, 4123659995u);
}

TEST(NMersenne, MatchesStandardMt19937ForAnySeed)
{
	for (uint32_t seed : {0u, 1u, 42u, 5489u, 123456789u, 0x80000000u, 0xFFFFFFFFu})
	{
		NMersenne generator(seed);
		std::mt19937 reference(seed);
		int mismatches = 0;
		// 20000 draws renew the 624-word state many times over, and counting the mismatches gives
		// one failure per seed instead of thousands.
		for (int i = 0; i < 20000; ++i)
			mismatches += generator.Extract() != reference();
		EXPECT_EQ(mismatches, 0) << "seed " << seed;
	}
}

TEST(NMersenne, ReseedCopyAndAssignmentReproduceTheSequence)
{
	NMersenne a(77);
	// 700 draws go past the first 624 words, so the copies must carry a renewed state and a
	// position inside it.
	for (int i = 0; i < 700; ++i)
		a.Extract();
	NMersenne copy(a);
	NMersenne assigned(1);
	assigned = a;
	for (int i = 0; i < 1000; ++i)
	{
		const uint32_t expected = a.Extract();
		ASSERT_EQ(copy.Extract(), expected);
		ASSERT_EQ(assigned.Extract(), expected);
	}
	a.Seed(77);
	EXPECT_EQ(a.Extract(), NMersenne(77).Extract());
}

TEST(NMersenne, DefaultSeedIsTheCalendarTime)
{
	// The clock may tick while the generator is made, so either reading may be its seed.
	const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
	NMersenne generator;
	const uint32_t after = static_cast<uint32_t>(std::time(nullptr));
	const uint32_t first = generator.Extract();
	EXPECT_TRUE(first == NMersenne(before).Extract() || first == NMersenne(after).Extract());
}

TEST(NMersenne, GetRandReducesOutputsExactly)
{
	struct Case
	{
		uint32_t output;
		int n;
		int base;
		int expected;
	};
	// The result is base plus output * n / 2^32, rounded down. For 0x9FFFFFFF and n = 10 that is
	// just under 6.25, so 6 - 5 = 1.
	const Case cases[] = {
	    {0xFFFFFFFFu, 8, 0, 7},
	    {0u, 8, 0, 0},
	    {0x7FFFFFFFu, 8, 0, 3},
	    {0x80000000u, 8, 0, 4},
	    {0xFFFFFFFFu, 1, 0, 0},
	    {0x12345678u, 1, 0, 0},
	    {0xFFFFFFFFu, 8, 10, 17},
	    {0x9FFFFFFFu, 10, -5, 1},
	    {0xFFFFFFFFu, INT_MAX, 0, INT_MAX - 1},
	    {0u, INT_MAX, 0, 0},
	    {0x80000000u, INT_MAX, 0, 0x3FFFFFFF},
	};
	for (const Case& c : cases)
	{
		NMersenne generator = WithOutputs({c.output, 0xABCDEFu});
		EXPECT_EQ(generator.GetRand(c.n, c.base), c.expected) << c.output << " " << c.n;
		// Exactly one output was consumed.
		EXPECT_EQ(generator.Extract(), 0xABCDEFu);
	}
}

TEST(NMersenne, GetRandStaysInRange)
{
	NMersenne generator(2024);
	for (int n : {1, 2, 3, 7, 100, 1000003})
		for (int i = 0; i < 2000; ++i)
		{
			const int value = generator.GetRand(n, 5);
			ASSERT_GE(value, 5);
			ASSERT_LE(value, 5 + n - 1);
		}
}

TEST(NMersenne, UnitIntervalEnds)
{
	struct Case
	{
		// The pointer's type picks the GetRand without arguments over GetRand(n, base).
		float (NMersenne::*draw)();
		uint32_t output;
		float expected;
	};
	// Just below 1 floats are 2^-24 apart. 0xFFFFFF80 / 2^32 is 1 - 2^-25, a tie that rounds to 1,
	// while 0xFFFFFF7F is just under the tie and rounds to the float before 1.
	const Case cases[] = {
	    {&NMersenne::GetRand_1Inc, 0u, 0.0f},
	    {&NMersenne::GetRand_1Inc, 0xFFFFFFFFu, 1.0f},
	    {&NMersenne::GetRand, 0xFFFFFFFFu, 1.0f},
	    {&NMersenne::GetRand, 0x80000000u, static_cast<float>(2147483648.0 / 4294967295.0)},
	    {&NMersenne::GetRand_1Exc, 0u, 0.0f},
	    {&NMersenne::GetRand_1Exc, 0x80000000u, 0.5f},
	    {&NMersenne::GetRand_1Exc, 0xFFFFFFFFu, 1.0f},
	    {&NMersenne::GetRand_1Exc, 0xFFFFFF80u, 1.0f},
	    {&NMersenne::GetRand_1Exc, 0xFFFFFF7Fu, std::nextafter(1.0f, 0.0f)},
	    {&NMersenne::GetRand_0Exc, 0u, 0x1p-32f},
	    {&NMersenne::GetRand_0Exc, 0xFFFFFFFFu, 1.0f},
	    {&NMersenne::GetRand_01Exc, 0u, 0x1p-33f},
	    {&NMersenne::GetRand_01Exc, 0xFFFFFF80u, 1.0f},
	};
	for (const Case& c : cases)
	{
		NMersenne generator = WithOutputs({c.output, 0xABCDEFu});
		EXPECT_EQ((generator.*c.draw)(), c.expected) << c.output;
		EXPECT_EQ(generator.Extract(), 0xABCDEFu);
	}
}

TEST(NMersenne, NormalValuesHaveTheRequestedMeanAndSpread)
{
	NMersenne generator(99);
	const int count = 200000;
	double sum = 0, squares = 0;
	for (int i = 0; i < count; ++i)
	{
		// The second argument spans six standard deviations, so 6 gives a deviation of 1. Over
		// 200000 draws the mean's standard error is about 0.0022, well inside the tolerance.
		const double v = generator.GetRandomNormal(10.0f, 6.0f, false);
		sum += v;
		squares += v * v;
	}
	const double mean = sum / count;
	EXPECT_NEAR(mean, 10.0, 0.01);
	EXPECT_NEAR(std::sqrt(squares / count - mean * mean), 1.0, 0.01);
}

TEST(NMersenne, ClampedNormalValuesStayWithinHalfTheSpread)
{
	NMersenne generator(3);
	for (int i = 0; i < 100000; ++i)
	{
		const float v = generator.GetRandomNormal(-4.0f, 12.0f, true);
		ASSERT_GE(v, -10.0f);
		ASSERT_LE(v, 2.0f);
	}
	// u1 rounds to 1, so the logarithm is infinite: clamped to three deviations, else infinite.
	NMersenne extreme = WithOutputs({0xFFFFFFFFu, 0u, 0xFFFFFFFFu, 0u, 0xABCDEFu});
	EXPECT_EQ(extreme.GetRandomNormal(10.0f, 6.0f, true), 13.0f);
	EXPECT_EQ(extreme.GetRandomNormal(10.0f, 6.0f, false), INFINITY);
	// Two outputs per draw.
	EXPECT_EQ(extreme.Extract(), 0xABCDEFu);
}

TEST(NMersenne, StateFileRoundTripsInLittleEndian)
{
	NMersenne original(0x01020304u);
	File fresh(std::tmpfile());
	ASSERT_TRUE(original.WriteToFile(fresh.get()));
	// 624 state words and the position, 4 bytes each: 625 * 4 = 2500.
	EXPECT_EQ(std::ftell(fresh.get()), 2500);
	std::rewind(fresh.get());
	unsigned char head[4];
	ASSERT_EQ(std::fread(head, 1, 4, fresh.get()), 4u);
	// The first state word is the seed itself, so its low byte 0x04 comes first.
	EXPECT_EQ(head[0], 0x04);
	EXPECT_EQ(head[3], 0x01);

	// 1000 draws stop 376 words into the second round, so the file must restore the position as
	// well as the words.
	for (int i = 0; i < 1000; ++i)
		original.Extract();
	File midway(std::tmpfile());
	ASSERT_TRUE(original.WriteToFile(midway.get()));
	std::rewind(midway.get());
	NMersenne restored(5);
	ASSERT_TRUE(restored.ReadFromFile(midway.get()));
	for (int i = 0; i < 1000; ++i)
		ASSERT_EQ(restored.Extract(), original.Extract());
}

TEST(NMersenne, MalformedStateFilesLeaveTheGeneratorAsItWas)
{
	std::vector<uint32_t> badIndex(NMersenne::StateSize + 1, 7);
	// Position 624 is one past the last state word, the smallest value out of range.
	badIndex[NMersenne::StateSize] = NMersenne::StateSize;
	std::vector<uint32_t> hugeIndex(NMersenne::StateSize + 1, 7);
	hugeIndex[NMersenne::StateSize] = 0xFFFFFFFFu;
	const std::vector<uint32_t> truncated(100, 7);
	const std::vector<uint32_t>* files[] = {&badIndex, &hugeIndex, &truncated};
	for (const std::vector<uint32_t>* words : files)
	{
		NMersenne generator(5489);
		generator.Extract();
		EXPECT_FALSE(generator.ReadFromFile(StateFile(*words).get()));
		// This is the second output for seed 5489, so the refused file changed neither the words
		// nor the position.
		EXPECT_EQ(generator.Extract(), 581869302u);
	}
	NMersenne generator(5489);
	EXPECT_FALSE(generator.ReadFromFile(nullptr));
	EXPECT_FALSE(generator.WriteToFile(nullptr));
	EXPECT_EQ(generator.Extract(), 3499211612u);
}
