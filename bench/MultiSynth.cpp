#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "NAudioMgr.h"
#include "NMSTune.h"
#include "NOfflineAudio.h"
#include "NStreamingAudioMgr.h"
#include "NStreamingAudio_NMS.h"
#include "QELTAudioMixer.h"

// The four-voice synthesizer as the game runs it, through the offline device (passes and device
// blocks on one thread): looping music on all four voices with a note on each every eighth of a
// second, two looping effects above it (an exclusive noise sweep and a fast arpeggio) and the reverb
// of five links.
//   BM_SynthSecond: 43 device blocks (0.998 s) with the passes among them. "Samples" counts output
//     samples per second of work; "RealTime" is that over 44100, the seconds of sound made per
//     second (1 is real time).
//   BM_SynthQuarterRingPass: one music pass after the device played 2757 frames, so it writes
//     5514 samples, a quarter of the 0.5 s ring; the device's block is not timed.

namespace
{
const uint32_t FIVE_LINKS = 100u << 20 | 10u << 12 | 12u << 8 | 6u << 4 | 2u;
const uint32_t SECOND_BLOCKS = 43;
const uint32_t QUARTER_RING_FRAMES = 2757;

NMSEvent Event(float time, uint8_t status, int note, int velocity, uint8_t bend = 0, uint8_t control = 0)
{
	NMSEvent event;
	event.time = time;
	event.status = status;
	event.note = (uint8_t)(NMSEvent::VALID + note);
	event.velocity = (uint8_t)(NMSEvent::VALID + velocity);
	event.bend = bend;
	event.control = control;
	return event;
}

NMSTune Music()
{
	static const int melody[8] = {76, 72, 74, 71, 69, 72, 76, 79};
	static const int bass[4] = {45, 45, 41, 43};
	NMSTune tune;
	tune.priority = 1;
	for (int step = 0; step < 16; ++step)
	{
		float const time = (float)step * 0.125f;
		tune.events.push(Event(time, NMSEvent::STATUS_VOICE, melody[step % 8], 100));
		tune.events.push(Event(time, NMSEvent::STATUS_VOICE + 1, 57 + (step % 3) * 4, 70));
		tune.events.push(Event(time, NMSEvent::STATUS_VOICE + 2, bass[step / 4], 127));
		tune.events.push(Event(time, NMSEvent::STATUS_DRUM,
		                       step % 4 == 0   ? 36
		                       : step % 4 == 2 ? 38
		                                       : 42,
		                       90));
	}
	tune.events.push(Event(2.0f, NMSEvent::STATUS_VOICE, 69, 0, 0, NMSEvent::CONTROL_LOOP));
	return tune;
}

NMSTune NoiseSweep()
{
	NMSTune tune;
	tune.priority = 100;
	tune.voiceMask = 0x08;
	for (int step = 0; step < 32; ++step)
		tune.events.push(
		    Event((float)step * 0.01f, NMSEvent::STATUS_NOISE, 96 - step, 100, (uint8_t)(128 + step * 4)));
	tune.events.push(Event(0.32f, NMSEvent::STATUS_NOISE, 60, 0, 0, NMSEvent::CONTROL_LOOP));
	return tune;
}

NMSTune Arpeggio()
{
	NMSTune tune;
	tune.priority = 105;
	tune.voiceMask = 0x02;
	tune.duty[1] = 0;
	for (int step = 0; step < 12; ++step)
		tune.events.push(Event((float)step * 0.02f, NMSEvent::STATUS_VOICE + 1, 72 + (step % 4) * 3, 110));
	tune.events.push(Event(0.24f, NMSEvent::STATUS_VOICE + 1, 72, 0, 0, NMSEvent::CONTROL_LOOP));
	return tune;
}

// A synthesizer playing the arrangement, a second into it.
class BusySynth
{
public:
	BusySynth()
	{
		NStreamingAudio_NMS* const synth = NStreamingAudio_NMS::Load();
		synth->PassMsg(FIVE_LINKS);
		synth->Play(true);
		synth->PlayTune(Music(), NHashedString("BGMusicTune"), NMS_USAGE_MUSIC, false);
		synth->PlayTune(NoiseSweep(), NHashedString("Sweep"), NMS_USAGE_EFFECT, true);
		synth->PlayTune(Arpeggio(), NHashedString("Arpeggio"), NMS_USAGE_EFFECT, false);
		Render(SECOND_BLOCKS);
	}

	~BusySynth() { delete NAudioMgr::GetInstance(); }

	void Render(uint32_t blocks)
	{
		output.clear();
		device.Render(blocks, output);
	}

private:
	NOfflineAudio device;
	std::vector<uint8_t> output;
};

void BM_SynthSecond(benchmark::State& state)
{
	BusySynth busy;
	for (auto _ : state)
		busy.Render(SECOND_BLOCKS);
	double const samples = SECOND_BLOCKS * NOfflineAudio::BLOCK_FRAMES;
	state.counters["Samples"] = benchmark::Counter(samples, benchmark::Counter::kIsIterationInvariantRate);
	state.counters["RealTime"] =
	    benchmark::Counter(samples / 44100.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SynthSecond)->Unit(benchmark::kMillisecond);

void BM_SynthQuarterRingPass(benchmark::State& state)
{
	BusySynth busy;
	std::vector<uint8_t> block(QUARTER_RING_FRAMES * 4);
	// The pass that follows the setting-up, then one pass each after the same device block.
	NStreamingAudioMgr::MsT_RunPass();
	for (auto _ : state)
	{
		state.PauseTiming();
		QELTAudioMixer::MixerFunc(nullptr, block.data(), (int)block.size());
		state.ResumeTiming();
		NStreamingAudioMgr::MsT_RunPass();
	}
	double const samples = 2 * QUARTER_RING_FRAMES;
	state.counters["Samples"] = benchmark::Counter(samples, benchmark::Counter::kIsIterationInvariantRate);
	state.counters["RealTime"] =
	    benchmark::Counter(samples / 44100.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SynthQuarterRingPass)->Unit(benchmark::kMicrosecond);
} // namespace
