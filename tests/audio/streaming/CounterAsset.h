#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "NHashedString.h"
#include "NSoundAsset.h"

class CallRecord;
class CounterStream;

// The source of a test stream: 16-bit mono at 44100 Hz whose samples count 1, 2, 3 ... up to
// PERIOD and then from 1 again, so any gap or repeat shows wherever it falls. The first ring-full
// is written at load time, as a file's first ring would be read.
class CounterAsset : public NSoundAsset
{
public:
	static const int PERIOD = 30000;

	CounterAsset(const std::string& name, CallRecord& record);

	void PreFillBuffer(void* first, uint32_t firstLength, void* second, uint32_t secondLength) override;
	NAudioInterface* GetAudioInterface() override;

	// Writes the next count bytes of the source; Rewind starts it over.
	void Fill(void* destination, uint32_t count);
	void Rewind() { position = 0; }
	// Samples written so far, readable while the music thread writes.
	uint64_t Written() const { return written.load(); }

	// The source's sample at a position, counted from its start.
	static int Value(uint64_t position) { return (int)(position % PERIOD) + 1; }
	// The index of the first value that does not follow the one before it, or the count when all do.
	static size_t FirstBreak(const std::vector<int>& values);

private:
	std::string name;
	CallRecord& record;
	uint64_t position = 0;
	std::atomic<uint64_t> written{0};
};

// Loads a counter stream under the name into the audio manager, with one reference.
CounterStream* LoadCounter(const char* name, CallRecord& record, NHashedString group = gNullStr);
