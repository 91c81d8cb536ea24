/*
 * Picks between two names that are hashed once, on the first call.
 */
#include "CompositeFrameName.h"

NHashedString CompositeFrameName(bool second)
{
	static const NHashedString first("Composite Frame 1");
	static const NHashedString other("Composite Frame 2");
	return second ? other : first;
}
