#pragma once

#include <cstdint>

// A number given at construction from one counter shared by everything a render group sorts its
// members by. Sorting by it groups members by state as sorting by address would, but follows the
// order the objects were made in, which is the same every run. A copy is another object and takes
// a number of its own; assignment keeps the number. Zero stands for no object.
class NSortSerial
{
public:
	NSortSerial();
	NSortSerial(const NSortSerial&);
	NSortSerial& operator=(const NSortSerial&) { return *this; }

	const uint64_t value;
};
