// libFuzzer target: any bytes loaded as a WAV sound through the stream manager must be refused, or
// load, play and unload without fault.

#include "FuzzFiles.h"
#include "NAudioMgr.h"
#include "NHashedString.h"
#include "QELTAudioMixer.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.wav", data, size);
	QELTAudioMixer().Init();
	NAudioMgr* audio = NAudioMgr::GetInstance();
	NHashedString const name("FuzzedSound");
	if (!audio->LoadSound("input.wav", name, NHashedString("FuzzedGroup"), false))
		return 0;
	audio->PlaySound(name, true);
	// Two blocks: the second starts from the positions the first left.
	static std::vector<uint8_t> output(4096);
	QELTAudioMixer::MixerFunc(nullptr, output.data(), (int)output.size());
	QELTAudioMixer::MixerFunc(nullptr, output.data(), (int)output.size());
	audio->UnloadSound(name);
	return 0;
}
