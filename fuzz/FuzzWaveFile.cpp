// libFuzzer target: any bytes loaded as a WAV sound through the stream manager must be refused, or
// load, play and unload without fault, in memory and streamed.

#include "FuzzFiles.h"
#include "NAudioInterface.h"
#include "NAudioMgr.h"
#include "NHashedString.h"
#include "NOfflineAudio.h"
#include "QELTAudioMixer.h"

#include <cstdint>
#include <vector>

namespace
{
void InMemory(NAudioMgr* audio)
{
	NHashedString const name("FuzzedSound");
	if (!audio->LoadSound("input.wav", name, NHashedString("FuzzedGroup"), false))
		return;
	audio->PlaySound(name, true);
	// Two blocks: the second starts from the positions the first left.
	static std::vector<uint8_t> output(4096);
	QELTAudioMixer::MixerFunc(nullptr, output.data(), (int)output.size());
	QELTAudioMixer::MixerFunc(nullptr, output.data(), (int)output.size());
	audio->UnloadSound(name);
}

// Read from the file as it plays, through the offline device with the shortest ring and a pass
// before every block, so the data wraps the ring and reaches its end within a few passes.
void Streamed(NAudioMgr* audio, bool loop)
{
	static NOfflineAudio device;
	audio->SetStreamLength(0.05f);
	NHashedString const name("FuzzedStream");
	NAudioInterface* const sound = audio->LoadSound("input.wav", name, gNullStr, true);
	if (!sound)
		return;
	sound->Play(loop);
	std::vector<uint8_t> output;
	device.Render(12, output);
	audio->UnloadSound(name);
	// The pass before this block deletes it.
	device.Render(1, output);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.wav", data, size);
	QELTAudioMixer().Init();
	NAudioMgr* audio = NAudioMgr::GetInstance();
	InMemory(audio);
	Streamed(audio, size > 0 && (data[size - 1] & 1) != 0);
	return 0;
}
