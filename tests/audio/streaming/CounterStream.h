#pragma once

#include <functional>
#include <string>

#include "NStreamingAudio.h"

class CallRecord;
class CounterAsset;

// A streamed test kind over a counter source. Every music-thread call is recorded as
// "<name>: <call>" before the base runs it; its update refills the part of the ring played since
// the last refill once more than the update fraction of it has been played, as streamed files do.
class CounterStream : public NStreamingAudio
{
public:
	CounterStream(CounterAsset& source, const std::string& name, CallRecord& record);
	// Recorded as "<name>: Deleted".
	~CounterStream() override;

	void MsT_InitStream() override;
	void MsT_DeinitStream() override;
	void MsT_UpdateStream() override;
	void MsT_Play(bool loop, bool once) override;
	void MsT_Pause() override;
	void MsT_Stop() override;
	void MsT_SetVolume(float value) override;
	void MsT_SetPan(float value) override;
	void MsT_PassMsg(uint32_t message) override;
	// Starts the source over and writes its start.
	void MsT_InitialBufferFill(void* destination, uint32_t count) override;

	// Run on the music thread right after the sound is initialised or deinitialised: stand for
	// what the main thread or the device may do while the thread's pass goes on.
	std::function<void()> onInit;
	std::function<void()> onDeinit;

	CounterAsset& Source() const { return source; }

private:
	void Note(const std::string& call);
	void Refill();

	CounterAsset& source;
	std::string name;
	CallRecord& record;
};
