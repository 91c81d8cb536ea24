// libFuzzer target: any bytes read as a tune through the stream manager give a tune within its
// ranges that holds no more events than the file has room for; a loaded tune written again by the
// engine's writer reads back the same; and the synthesizer plays any loaded tune, whatever its
// events say, through a few passes of the offline device.

#include "FuzzFiles.h"
#include "NAudioMgr.h"
#include "NMSTune.h"
#include "NOfflineAudio.h"
#include "NStreamingAudio_NMS.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void Check(bool holds)
{
	if (!holds)
		abort();
}

void CheckRanges(const NMSTune& tune, size_t size)
{
	Check(tune.IsLoaded() || tune.events.count == 0);
	Check(tune.events.count <= size / 12 + 1);
	Check(tune.loopEvent == -1 || (tune.loopEvent >= 0 && tune.loopEvent < (int32_t)tune.events.count));
	for (int v = 0; v < NMSTune::VOICES; ++v)
		Check(tune.volume[v] <= NMSTune::MAX_VOLUME && tune.duty[v] <= NMSTune::MAX_DUTY);
}

// Field by field: the bytes between an event's fields hold whatever its storage last held.
bool SameEvent(const NMSEvent& a, const NMSEvent& b)
{
	return memcmp(&a.time, &b.time, sizeof(a.time)) == 0 && a.status == b.status && a.note == b.note &&
	       a.velocity == b.velocity && a.bend == b.bend && a.control == b.control;
}

void CheckSame(const NMSTune& tune, const NMSTune& again)
{
	Check(again.IsLoaded() && again.events.count == tune.events.count && again.loopEvent == tune.loopEvent);
	Check(again.voiceMask == (tune.voiceMask & 0x0F));
	Check(memcmp(again.volume, tune.volume, sizeof(tune.volume)) == 0);
	Check(memcmp(again.duty, tune.duty, sizeof(tune.duty)) == 0);
	for (unsigned int i = 0; i < tune.events.count; ++i)
		Check(SameEvent(again.events[i], tune.events[i]));
}

// Four passes of the synthesizer, kept from input to input, with the tune played alone above its
// base tune; the first byte picks exclusive play. The shortest ring, a pass before every block,
// wraps every other pass.
void Play(const NMSTune& tune, bool exclusive)
{
	static NOfflineAudio device;
	static NStreamingAudio_NMS* const synth = []
	{
		NAudioMgr::GetInstance()->SetStreamLength(0.05f);
		NStreamingAudio_NMS* const loaded = NStreamingAudio_NMS::Load();
		loaded->Play(true);
		return loaded;
	}();
	synth->ClearTunes();
	synth->PlayTune(tune, NHashedString("Fuzz"), NMS_USAGE_MUSIC, exclusive);
	std::vector<uint8_t> output;
	device.Render(4, output);
	Check(synth->IsTunePlaying(NHashedString("Fuzz")) || tune.events.count > 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.nms", data, size);
	NMSTune const tune("input.nms", 1, 0xFF);
	CheckRanges(tune, size);
	if (!tune.IsLoaded())
		return 0;
	Check(tune.SaveToFile(FuzzFiles::Write("written.nms", nullptr, 0).c_str()));
	CheckSame(tune, NMSTune("written.nms", 1, 0xFF));
	Play(tune, size > 0 && (data[0] & 1) != 0);
	return 0;
}
