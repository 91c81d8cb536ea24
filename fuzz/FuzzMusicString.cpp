// libFuzzer target: any bytes read as a music string give notes within their ranges, or none at all
// when refused; the square-wave player plays what was read, looping or not, through a few passes of
// the offline device, and every pass ends.

#include "NAudioMgr.h"
#include "NOfflineAudio.h"
#include "NPCSParser.h"
#include "NStreamingAudio_PCS.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void Check(bool holds)
{
	if (!holds)
		abort();
}

void CheckNotes(const NPCSTune& tune, bool read, size_t size)
{
	Check(read || tune.notes.count == 0);
	// Every note takes a letter.
	Check(tune.notes.count <= size);
	for (const NPCSDatum& datum : tune.notes)
	{
		Check(datum.note >= NPCSDatum::REST && datum.note <= NPCSDatum::HIGHEST_NOTE);
		Check(datum.duration > 0.0f && std::isfinite(datum.duration));
		Check(datum.volume >= 0.0f && datum.volume <= 1.0f);
	}
}

// Four passes of the player, kept from input to input, with the tune played alone above its base
// rest. The shortest ring, a pass before every block, wraps every other pass.
void Play(const NPCSTune& tune)
{
	static NOfflineAudio device;
	static NStreamingAudio_PCS* const player = []
	{
		NAudioMgr::GetInstance()->SetStreamLength(0.05f);
		NStreamingAudio_PCS* const loaded = NStreamingAudio_PCS::Load();
		loaded->Play(true);
		return loaded;
	}();
	player->ClearTunes();
	player->PlayTune(tune);
	std::vector<uint8_t> output;
	device.Render(4, output);
	for (size_t at = 0; at + 2 <= output.size(); at += 2)
	{
		int const sample = (int16_t)(uint16_t)(output[at] | output[at + 1] << 8);
		Check(sample == 0 || sample == NStreamingAudio_PCS::HIGH || sample == NStreamingAudio_PCS::LOW);
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string const text((const char*)data, size);
	NPCSTune tune;
	bool const read = NPCSParser::ParsePlayString(text.c_str(), tune);
	CheckNotes(tune, read, size);
	if (tune.notes.count == 0)
		return 0;
	tune.loop = (data[0] & 1) != 0;
	tune.priority = (data[0] >> 1) % 3 - 1;
	Play(tune);
	return 0;
}
