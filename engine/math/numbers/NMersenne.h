#pragma once

#include <cstdint>
#include <cstdio>

// MT19937. For a given seed the outputs match the reference generator exactly, and
// the reductions below are fixed, since seeded layouts depend on both.
class NMersenne
{
public:
	static constexpr int StateSize = 624;

	// Seeded with the calendar time in seconds.
	NMersenne();
	explicit NMersenne(uint32_t seed);
	NMersenne(const NMersenne&) = default;
	NMersenne& operator=(const NMersenne&) = default;
	virtual ~NMersenne();

	void Seed(uint32_t seed);
	void GenerateNextSet();
	uint32_t Extract();

	// An integer from base to base + n - 1.
	int GetRand(int n, int base);
	// [0, 1]
	float GetRand();
	float GetRand_1Inc();
	// [0, 1) before rounding to float
	float GetRand_1Exc();
	// (0, 1]
	float GetRand_0Exc();
	// (0, 1) before rounding to float
	float GetRand_01Exc();
	// Standard deviation spread / 6; clamping keeps it within mean +- spread / 2.
	// Consumes two outputs.
	float GetRandomNormal(float mean, float spread, bool clamp);

	// The state words and then the index, each 4 bytes little-endian (2500 bytes).
	// Both return false on a short transfer; a read that is short or holds an index
	// beyond the state leaves the generator as it was.
	bool WriteToFile(FILE* file) const;
	bool ReadFromFile(FILE* file);

private:
	uint32_t state[StateSize];
	// 0: regenerate before the next output.
	uint32_t index;
};
