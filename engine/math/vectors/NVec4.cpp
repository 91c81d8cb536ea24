/*
 * Forwards matrix products to NMat4 and parses vectors from text.
 */
#include "NVec4.h"

#include <cstdlib>
#include <cstring>

#include "NMat4.h"

NVec4 NVec4::operator*(const NMat4& m) const
{
	return m * *this;
}

NVec4& NVec4::operator*=(const NMat4& m)
{
	return *this = m * *this;
}

NVec4 atov(const char* text)
{
	float values[4] = {};
	const char* p = text;
	// Null or empty text skips the loop and gives all zeros; "1 2" gives (1, 2, 0, 0).
	for (int i = 0; i < 4 && p && *p; ++i)
	{
		values[i] = static_cast<float>(std::strtod(p, nullptr));
		// Only the space separates values; other white space does not.
		p = std::strchr(p, ' ');
		while (p && *p == ' ')
			++p;
	}
	return NVec4(values[0], values[1], values[2], values[3]);
}
