#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "NMSTune.h"

// Tunes read once and kept, for effects that play again and again: a tune asked for a second time
// with the same priority and voice mask reads no file. A file that could not be read is not kept,
// so it is tried again the next time.
class NMSTuneCache
{
public:
	// The tune, read on the first ask. The reference lasts until the next call.
	const NMSTune& Get(const char* path, int priority, uint8_t mask);

private:
	struct Entry
	{
		std::string path;
		int priority;
		uint8_t mask;
		NMSTune tune;
	};

	std::vector<Entry> entries;
	// The last tune that could not be read.
	NMSTune refused;
};
