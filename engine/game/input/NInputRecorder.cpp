#include "NInputRecorder.h"

#include <cstring>

#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NHashedString.h"

NInputRecorder* NInputRecorder::Instance = nullptr;

NInputRecorder::NInputRecorder()
{
	SetPriority(Priority);
}

NInputRecorder::~NInputRecorder()
{
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

NInputRecorder* NInputRecorder::GetInstance()
{
	if (!Instance)
	{
		Instance = new NInputRecorder();
	}
	return Instance;
}

void NInputRecorder::ToggleRecording()
{
	const bool recording = state == State_Recording;
	StopRecordingPlayback();
	if (!recording)
	{
		// Step numbers start at 0 again, so appending would garble playback.
		events.clear();
		state = State_Recording;
		PopulateRecChannels();
	}
}

void NInputRecorder::TogglePlayback()
{
	const bool playing = state == State_Playing;
	StopRecordingPlayback();
	if (!playing)
	{
		PopulateRecChannels();
		state = State_Playing;
	}
}

void NInputRecorder::StopRecordingPlayback()
{
	if (state != State_Idle)
	{
		Stop();
	}
}

void NInputRecorder::Clear()
{
	Stop();
	events.clear();
}

void NInputRecorder::Stop()
{
	state = State_Idle;
	frame = 0;
	nextEvent = 0;
	channels.clear();
}

void NInputRecorder::PopulateRecChannels()
{
	NUtilVector<NHashedString> excluded;
	for (const char* group : {"General", "Utility", "Menus", "VisOnly"})
	{
		excluded.push(NHashedString(group));
	}
	NControlConfig::GetInstance()->ExportRecordableDataHeader(channels, excluded);
	for (RecChannel& channel : channels)
	{
		channel.cursor = -1;
	}
}

void NInputRecorder::AppendEvent(int channel, int step, float value)
{
	events.push(RecEvent{channel, value, step});
}

// Steps of no length (start-up throttling, a pause) are neither recorded nor played: counting
// them would tie playback to the wall clock. Those of a dialog holding game time are, so that a
// recorded route can talk: the player reads its keys in them.
bool NInputRecorder::StepCounts(float time)
{
	if (time > 0.0f)
	{
		return true;
	}
	NBaseGame* game = NBaseGame::GetRunningInstance();
	return game && game->dialogTimeScale == 0.0f && game->engineDelta > 0.0f && !game->GamePaused();
}

void NInputRecorder::Tick_CalcUpdate(float time, unsigned char mask)
{
	if (!(mask & NTickGroup_Game))
	{
		return;
	}
	if (state == State_Recording)
	{
		if (StepCounts(time))
		{
			RecordStep();
		}
	}
	else if (state == State_Playing)
	{
		if (StepCounts(time))
		{
			PlayStep();
		}
	}
	else
	{
		frame = 0;
	}
}

void NInputRecorder::Tick_CommitUpdate(float, unsigned char) {}

// Every value is compared with the last one recorded, starting from 0, so the first step
// records each control that is already non-zero; before it, the values the controls had the
// step before the recording began are kept as step -1, so a control held across the start
// replays without an edge, as it was recorded.
void NInputRecorder::RecordStep()
{
	NControlConfig::GetInstance()->ExportRecordableDataFrameDelta(channels);
	if (frame == 0)
	{
		for (unsigned int i = 0; i < channels.count; ++i)
		{
			Record((int)i, channels[i].previousValue, -1);
		}
	}
	for (unsigned int i = 0; i < channels.count; ++i)
	{
		Record((int)i, channels[i].value, frame);
	}
	++frame;
}

void NInputRecorder::Record(int channel, float value, int step)
{
	RecChannel& recorded = channels[(unsigned int)channel];
	const float last = recorded.cursor >= 0 ? events[(unsigned int)recorded.cursor].value : 0.0f;
	if (memcmp(&value, &last, sizeof(value)) != 0)
	{
		recorded.cursor = (int)events.count;
		events.push(RecEvent{channel, value, step});
	}
}

// One walk position over the events serves every channel; each channel's previous value is
// what the recording held the step before.
void NInputRecorder::PlayStep()
{
	if (channels.count > 0)
	{
		ApplyEventsUpTo(frame - 1);
		for (RecChannel& channel : channels)
		{
			channel.previousValue = channel.value;
		}
		ApplyEventsUpTo(frame);
		NControlConfig* registry = NControlConfig::GetInstance();
		for (const RecChannel& channel : channels)
		{
			registry->ImportRecordableDataFrame(channel);
		}
	}
	++frame;
}

// An event whose channel is not among the channels is passed over.
void NInputRecorder::ApplyEventsUpTo(int step)
{
	for (; nextEvent < events.count && events[nextEvent].frame <= step; ++nextEvent)
	{
		const RecEvent& event = events[nextEvent];
		if (event.channel >= 0 && (unsigned int)event.channel < channels.count)
		{
			RecChannel& channel = channels[(unsigned int)event.channel];
			channel.value = event.value;
			channel.cursor = (int)nextEvent;
		}
	}
}
