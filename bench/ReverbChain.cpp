#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "NReverbChain.h"
#include "NReverbLink.h"
#include "NReverbSettings.h"

// One second of synthesizer output (44100 samples) through the reverb chain of the word with a
// high delay of 100 ms and a low delay of 10 ms, five links: the committed pass over the samples
// the device played, Cycle, then the trial pass over the samples rendered ahead, as an update runs
// them. "SecondShare" is the time spent as a share of the second of sound.

namespace
{
const uint32_t FIVE_LINKS = 100u << 20 | 10u << 12 | 12u << 8 | 6u << 4 | 2u;

void BM_ReverbChainSecond(benchmark::State& state)
{
	NReverbSettings settings;
	NReverbSettings::FromWord(FIVE_LINKS, settings);
	NUtilVector<NReverbLink*> chain;
	NReverbChain::Build(chain, settings);
	std::vector<float> voices(NReverbLink::SAMPLE_RATE);
	for (size_t i = 0; i < voices.size(); ++i)
		voices[i] = (float)((uint32_t)(i * 2654435761u) >> 24) / 1024.0f - 0.125f;
	auto const start = std::chrono::steady_clock::now();
	for (auto _ : state)
	{
		for (float sample : voices)
			NReverbChain::Mix(chain, sample, REVERB_RING_COMMITTED);
		NReverbChain::Cycle(chain);
		float sum = 0.0f;
		for (float sample : voices)
		{
			NReverbChain::Mix(chain, sample, REVERB_RING_TRIAL);
			sum += sample;
		}
		benchmark::DoNotOptimize(sum);
	}
	std::chrono::duration<double> const spent = std::chrono::steady_clock::now() - start;
	state.counters["SecondShare"] = spent.count() / (double)state.iterations();
	state.counters["Links"] = (double)chain.count;
	NReverbChain::Delete(chain);
}
BENCHMARK(BM_ReverbChainSecond);
} // namespace
