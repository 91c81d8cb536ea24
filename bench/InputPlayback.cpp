#include <benchmark/benchmark.h>

#include <cstdio>

#include "AllocationCount.h"
#include "NControlConfig.h"
#include "NInputRecorder.h"

// One playback step of the input recorder: a recording of 100,000 events over 12 channels, eleven
// changing every step for 9,091 steps and one set once before the first, played early (from step
// 0) and late (from step 8,000). Each measured step imposes all twelve controls; a step must cost
// the same wherever it lies in the recording. Steps are timed in runs of 1,000 from the start
// step, the recorder restarted and brought back there between runs. Every allocation is counted;
// a step makes none.

namespace
{
const int Channels = 12;
const int Events = 100000;
const int Run = 1000;

void Record(NInputRecorder& recorder)
{
	recorder.events.push(RecEvent{Channels - 1, 1.0f, -1});
	for (int i = 0; recorder.events.count < (unsigned int)Events; ++i)
	{
		recorder.events.push(RecEvent{i % (Channels - 1), (float)(i % 7) * 0.25f, i / (Channels - 1)});
	}
}

void PlayStep(NInputRecorder& recorder)
{
	recorder.Tick_CalcUpdate(1.0f / 60.0f, NTickGroup_Game);
}

// Playback from its start, brought to the step.
void PlayFrom(NInputRecorder& recorder, int step)
{
	recorder.StopRecordingPlayback();
	recorder.TogglePlayback();
	while (recorder.frame < step)
	{
		PlayStep(recorder);
	}
}
} // namespace

static void BM_PlaybackStep(benchmark::State& state)
{
	NControlConfig* registry = NControlConfig::GetInstance();
	const NHashedString group("Play");
	registry->RegisterGroup(group, true, false, false, false);
	for (int i = 0; i < Channels; ++i)
	{
		char name[16];
		snprintf(name, sizeof name, "Control%d", i);
		registry->RegisterControl(group, NHashedString(name), false);
	}
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	Record(*recorder);
	const int start = (int)state.range(0);
	PlayFrom(*recorder, start);
	long allocations = 0;
	for (auto _ : state)
	{
		const long before = AllocationCount();
		PlayStep(*recorder);
		allocations += AllocationCount() - before;
		if (recorder->frame == start + Run)
		{
			state.PauseTiming();
			PlayFrom(*recorder, start);
			state.ResumeTiming();
		}
	}
	state.counters["allocs_per_step"] = benchmark::Counter((double)allocations, benchmark::Counter::kAvgIterations);
	if (recorder->channels.count != Channels || registry->GetValue(group, NHashedString("Control11")) != 1.0f)
	{
		state.SkipWithError("the recording does not play");
	}
	delete recorder;
	delete registry;
}
BENCHMARK(BM_PlaybackStep)->ArgName("from_step")->Arg(0)->Arg(8000);
