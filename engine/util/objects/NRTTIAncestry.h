#pragma once

#include "NHashedString.h"

// The name ids of a class and of each of its ancestors, the class's own first, gathered once per
// class: IsA is then one short scan of Depth ids instead of a call per ancestor.
template <unsigned int Depth> class NRTTIAncestry
{
public:
	// The root class. Asked once per class, so it is kept out of line from the IsA that builds it.
	[[gnu::noinline]] explicit NRTTIAncestry(NHashedString (*name)()) requires(Depth == 1)
	{
		ids[0] = name().id;
	}

	// A class under the one whose ancestry the second function gives.
	[[gnu::noinline]] NRTTIAncestry(NHashedString (*name)(),
	                                const NRTTIAncestry<Depth - 1>& (*base)()) requires(Depth > 1)
	{
		ids[0] = name().id;
		const NRTTIAncestry<Depth - 1>& above = base();
		for (unsigned int i = 1; i < Depth; ++i)
		{
			ids[i] = above.ids[i - 1];
		}
	}

	bool Has(NHashedString name) const
	{
		bool found = false;
		for (unsigned int i = 0; i < Depth; ++i)
		{
			found |= ids[i] == name.id;
		}
		return found;
	}

private:
	template <unsigned int> friend class NRTTIAncestry;

	int ids[Depth];
};
