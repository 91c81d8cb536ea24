#pragma once

#include <string>
#include <vector>

#include "CallRecord.h"
#include "CounterAsset.h"
#include "CounterStream.h"
#include "FreshAudioMgr.h"
#include "MixerOutput.h"
#include "NSoundAsset.h"
#include "NStreamingAudioMgr.h"
#include "QELTAudioBuffer.h"

// Streams driven by hand on the test's own thread, with no music thread and no device: passes and
// the device's blocks run only when the test says, so every call order and sample is exact.
class StreamPasses : public FreshAudioMgr
{
protected:
	static const uint32_t BLOCK = 1024;
	// Samples in the ring of a counter stream at the default stream length of 0.5 s.
	static const uint32_t RING = 22050;

	// One pass of the music thread; answers the calls the streams recorded in it.
	Calls Pass()
	{
		NStreamingAudioMgr::MsT_RunPass();
		return record.Take();
	}

	// The left channel of the given number of device blocks; the right one must match it.
	static std::vector<int> Heard(int blocks)
	{
		std::vector<int> heard;
		for (int block = 0; block < blocks; ++block)
		{
			for (const MixerOutput::Frame& frame : MixerOutput::Mix(BLOCK))
			{
				EXPECT_EQ(frame.left, frame.right);
				heard.push_back(frame.left);
			}
		}
		return heard;
	}

	// The ring's samples, as 16-bit values.
	static std::vector<int> RingOf(CounterStream* stream)
	{
		const QELTAudioBuffer* ring = stream->GetAsset()->GetBuffer();
		std::vector<int> samples;
		for (uint32_t at = 0; at + 2 <= ring->GetSize(); at += 2)
			samples.push_back((int16_t)(uint16_t)(ring->GetData()[at] | ring->GetData()[at + 1] << 8));
		return samples;
	}

	// Counts from 1, as the source does from its start.
	static std::vector<int> Counting(uint32_t count)
	{
		std::vector<int> values;
		for (uint32_t i = 0; i < count; ++i)
			values.push_back(CounterAsset::Value(i));
		return values;
	}

	CallRecord record;
};
