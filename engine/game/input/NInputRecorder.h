#pragma once

#include "NTickableGameFixed.h"
#include "NUtilVector.h"
#include "RecChannel.h"
#include "RecEvent.h"

// A developer's tool: records the values of the game's controls once per game step, as the
// registry's game pass left them, and plays them back step for step in place of live input.
// Each control of every group but "General", "Utility", "Menus" and "VisOnly" is a channel;
// a recording is the list of changes, in step order. It ticks before ordinary entries of the
// game tick list, so gameplay reads what it imposes.
class NInputRecorder : public NTickableGameFixed
{
public:
	enum
	{
		State_Idle = 0,
		State_Recording = 1,
		State_Playing = 2,
	};

	NInputRecorder();
	~NInputRecorder() override;

	// Made idle on first use.
	static NInputRecorder* GetInstance();
	static NInputRecorder* Instance;

	// Stops a recording; otherwise stops playback and starts a new recording in place of the
	// last one.
	void ToggleRecording();
	// Stops playback; otherwise stops a recording and plays the recording from its first step.
	void TogglePlayback();
	void StopRecordingPlayback();
	// Stops and forgets the recording.
	void Clear();
	// A channel per control of the recorded groups, in registration order.
	void PopulateRecChannels();
	// For tools that write recordings: adds a change after the events there are, which the
	// caller keeps in step order.
	void AppendEvent(int channel, int step, float value);

	// Records or plays one step of the game tick list that has a length; idle, it keeps the step
	// number at 0.
	void Tick_CalcUpdate(float time, unsigned char mask) override;
	void Tick_CommitUpdate(float time, unsigned char mask) override;
	// Whether a game step of that length is recorded and played.
	static bool StepCounts(float time);

	// Writes the recording as a ".nir" file, to a new file renamed over the old one; false,
	// logged, with the old file kept, when it cannot.
	bool SaveToDisk(const char* path) const;
	// Stops and takes the file's recording. A missing file leaves no recording; a damaged one
	// is refused with a log line and changes nothing. False unless a recording was read.
	bool LoadFromDisk(const char* path);

	int state = State_Idle;
	// The step number of the step to come.
	int frame = 0;
	NUtilVector<RecChannel> channels;
	// In step order.
	NUtilVector<RecEvent> events;

	static const int Priority = -10000;

private:
	// The first event playback has not applied yet.
	unsigned int nextEvent = 0;

	// The events of a ".nir" file's bytes: null when it reads whole, otherwise why it is
	// refused, as scratch text.
	static const char* ReadEvents(const unsigned char* bytes, long size, NUtilVector<RecEvent>& events);
	void Stop();
	void RecordStep();
	void PlayStep();
	// Appends an event when the value differs, bit for bit, from the channel's last recorded one.
	void Record(int channel, float value, int step);
	// Applies every event not yet applied up to the step.
	void ApplyEventsUpTo(int step);
};
