#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "QELTAudioBuffer.h"
#include "QELTAudioMixer.h"

// The device callback over one block of 1024 frames with 8 and 32 looping voices of mixed formats
// (8 and 16 bits, mono and stereo, 11025 to 48000 Hz), each beside the idle template buffer its
// sound keeps. "BlockShare" is the callback's time as a share of the 23.2 ms the block lasts
// (1m is 0.1 % of it).

namespace
{
const uint32_t BLOCK_FRAMES = 1024;
const double BLOCK_SECONDS = (double)BLOCK_FRAMES / QELTAudioBuffer::OUTPUT_RATE;

QELTAudioBuffer* MakeVoice(int index)
{
	static const QELTAudioFormat formats[] = {
	    {1, 16, 44100}, {2, 16, 44100}, {1, 8, 22050}, {2, 8, 11025}, {2, 16, 48000}, {1, 16, 32000},
	};
	const QELTAudioFormat& format = formats[index % 6];
	QELTAudioBufferDesc desc;
	// Two seconds of sound, so blocks wrap now and then as real voices do.
	desc.size = format.samplesPerSecond * 2 * format.channels * (format.bitsPerSample / 8);
	desc.format = &format;
	QELTAudioBuffer* voice = QELTAudioBuffer::CreateFromDesc(desc);
	void* first = nullptr;
	void* second = nullptr;
	uint32_t firstLength = 0;
	uint32_t secondLength = 0;
	voice->Lock(0, 0, first, firstLength, second, secondLength, QELTAudioBuffer::LOCK_ENTIRE);
	uint8_t* bytes = static_cast<uint8_t*>(first);
	for (uint32_t i = 0; i < firstLength; ++i)
		bytes[i] = (uint8_t)(i * 2654435761u >> 24);
	voice->Unlock(first, firstLength, second, secondLength);
	voice->SetVolume(0.5f);
	voice->SetPan((float)(index % 5 - 2) * 0.25f);
	voice->Play(true);
	return voice;
}

void BM_MixerBlock(benchmark::State& state)
{
	QELTAudioMixer().Init();
	std::vector<QELTAudioBuffer*> buffers;
	for (int i = 0; i < state.range(0); ++i)
	{
		buffers.push_back(MakeVoice(i));
		buffers.push_back(QELTAudioBuffer::CreateDuplicate(buffers.back()));
	}
	std::vector<uint8_t> output(BLOCK_FRAMES * 4);
	auto const start = std::chrono::steady_clock::now();
	for (auto _ : state)
	{
		QELTAudioMixer::MixerFunc(nullptr, output.data(), (int)output.size());
		benchmark::DoNotOptimize(output.data());
	}
	std::chrono::duration<double> const spent = std::chrono::steady_clock::now() - start;
	state.counters["BlockShare"] = spent.count() / ((double)state.iterations() * BLOCK_SECONDS);
	for (QELTAudioBuffer* buffer : buffers)
		QELTAudioBuffer::Release(buffer);
}
BENCHMARK(BM_MixerBlock)->Arg(8)->Arg(32);
} // namespace
