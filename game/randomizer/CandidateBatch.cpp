/*
 * Draws distinct pool indices by retrying on repeats, so the count of numbers taken from the
 * generator varies with the repeats met.
 */
#include "CandidateBatch.h"

#include <algorithm>

NUtilVector<int> CandidateBatch::Draw(NMersenne& generator, int poolSize)
{
	NUtilVector<int> drawn;
	if (poolSize <= 0)
		return drawn;
	const unsigned int wanted = static_cast<unsigned int>(std::min(poolSize, SIZE));
	// An empty pool has already returned, and wanted never exceeds poolSize.
	while (drawn.count < wanted)
	{
		const int index = generator.GetRand(poolSize, 0);
		if (std::find(drawn.begin(), drawn.end(), index) == drawn.end())
			drawn.push(index);
	}
	return drawn;
}
