#pragma once

#include "NMersenne.h"
#include "NUtilVector.h"

// The locations the roll weighs for one key item: the smaller of the pool size and five distinct
// pool indices, drawn one by one, a repeat thrown away, kept in the order drawn.
class CandidateBatch
{
public:
	static constexpr int SIZE = 5;

	static NUtilVector<int> Draw(NMersenne& generator, int poolSize);
};
