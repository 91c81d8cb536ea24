/*
 * Produces pseudo-random numbers from a block of state words that is regenerated whenever the
 * index returns to 0. Every distribution draws through Extract, so each call advances the one
 * shared sequence, and the order of calls decides the results. Saving the state words with the
 * index lets a sequence resume exactly where it stopped.
 */
#include "NMersenne.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
constexpr int FileWords = NMersenne::StateSize + 1;
constexpr int FileBytes = FileWords * 4;
constexpr double TwoToMinus32 = 0x1p-32;
} // namespace

// Generators made within the same second start with the same seed and give the same sequence.
NMersenne::NMersenne() : NMersenne(static_cast<uint32_t>(std::time(nullptr))) {}

NMersenne::NMersenne(uint32_t seed)
{
	Seed(seed);
}

NMersenne::~NMersenne()
{
	std::fill(state, state + StateSize, 0u);
	index = 0;
}

void NMersenne::Seed(uint32_t seed)
{
	state[0] = seed;
	for (uint32_t i = 1; i < StateSize; ++i)
		state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
	// Index 0 makes the next Extract mix the seeded words before any is handed out.
	index = 0;
}

void NMersenne::GenerateNextSet()
{
	// Works in place and in ascending order: later words read neighbours already renewed in this
	// pass, so neither the order nor the single array may change.
	for (int i = 0; i < StateSize; ++i)
	{
		const uint32_t y = (state[i] & 0x80000000u) | (state[(i + 1) % StateSize] & 0x7fffffffu);
		state[i] = state[(i + 397) % StateSize] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
	}
}

uint32_t NMersenne::Extract()
{
	if (index == 0)
		GenerateNextSet();
	uint32_t y = state[index];
	// After word 623 this wraps to 0, which triggers the next regeneration.
	index = (index + 1) % StateSize;
	y ^= y >> 11;
	y ^= (y << 7) & 0x9d2c5680u;
	y ^= (y << 15) & 0xefc60000u;
	y ^= y >> 18;
	return y;
}

int NMersenne::GetRand(int n, int base)
{
	// floor((y + 0.5) * 2^-32 * n) exactly, as floor((2y + 1) * n / 2^33) in integers.
	// The product never reaches 2^64 and is never a multiple of 2^33, so a negative n
	// floors one below the truncated quotient.
	const uint64_t odd = 2ull * Extract() + 1ull;
	// Widening to long long before taking the magnitude keeps the lowest int from overflowing.
	const uint64_t magnitude = static_cast<uint64_t>(std::llabs(n));
	// For n 6 the lowest draw gives 0 and the highest (2^33 - 1) * 6 >> 33 = 5.
	const int64_t quotient = static_cast<int64_t>(odd * magnitude >> 33);
	int64_t f = n < 0 ? -quotient - 1 : quotient;
	if (f == n)
		--f;
	return static_cast<int>(base + f);
}

float NMersenne::GetRand()
{
	return GetRand_1Inc();
}

float NMersenne::GetRand_1Inc()
{
	// Dividing by the largest draw, not by 2^32, lets the result reach exactly 1.
	return static_cast<float>(Extract() / 4294967295.0);
}

float NMersenne::GetRand_1Exc()
{
	return static_cast<float>(Extract() * TwoToMinus32);
}

float NMersenne::GetRand_0Exc()
{
	// Adding 1 in double cannot wrap; the lowest draw gives 2^-32 and the highest exactly 1.
	return static_cast<float>((Extract() + 1.0) * TwoToMinus32);
}

float NMersenne::GetRand_01Exc()
{
	return static_cast<float>((Extract() + 0.5) * TwoToMinus32);
}

float NMersenne::GetRandomNormal(float mean, float spread, bool clamp)
{
	// Box-Muller: the first draw sets the radius and the second the angle, so swapping these lines
	// would change seeded results.
	const float u1 = static_cast<float>(Extract() * TwoToMinus32);
	const float u2 = static_cast<float>(Extract() * TwoToMinus32);
	// u1 may round to 1, making the logarithm infinite; clamping still bounds it.
	float n = std::sqrt(-2.0f * std::log(1.0f - u1)) * std::cos(u2 * 6.2831855f);
	if (clamp)
		n = std::clamp(n, -3.0f, 3.0f);
	return mean + n * (spread / 6.0f);
}

bool NMersenne::WriteToFile(FILE* file) const
{
	unsigned char bytes[FileBytes];
	for (int w = 0; w < FileWords; ++w)
	{
		const uint32_t word = w < StateSize ? state[w] : index;
		// Shifting out single bytes keeps the layout the same on machines of either byte order.
		for (int b = 0; b < 4; ++b)
			bytes[w * 4 + b] = static_cast<unsigned char>(word >> (8 * b));
	}
	return file && std::fwrite(bytes, 1, FileBytes, file) == FileBytes;
}

bool NMersenne::ReadFromFile(FILE* file)
{
	unsigned char bytes[FileBytes];
	if (!file || std::fread(bytes, 1, FileBytes, file) != FileBytes)
		return false;
	uint32_t words[FileWords];
	for (int w = 0; w < FileWords; ++w)
		words[w] = bytes[w * 4] | bytes[w * 4 + 1] << 8 | bytes[w * 4 + 2] << 16 |
		           static_cast<uint32_t>(bytes[w * 4 + 3]) << 24;
	// An index past the state would read beyond it on the next draw.
	if (words[StateSize] >= StateSize)
		return false;
	// Reached only once all checks have passed, so a failed read changes nothing.
	std::memcpy(state, words, sizeof(state));
	index = words[StateSize];
	return true;
}
