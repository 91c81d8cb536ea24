#pragma once

#include <cstddef>

#include "NHashedString.h"

// Where the name stands in a material's table of parameter names; -1 for a name not in it.
template <size_t N> int ParamIndex(const NHashedString (&names)[N], NHashedString name)
{
	for (size_t i = 0; i < N; ++i)
	{
		if (names[i] == name)
			return (int)i;
	}
	return -1;
}
