/*
 * Drives the streaming passes and the mixer callback in turn on the calling thread, appending what
 * the mixer produces to a byte vector. Render counts down the blocks between passes, and the
 * countdown outlives the call, so rendering 3 blocks and then 4 places the passes as rendering 7
 * does.
 */
#include "NOfflineAudio.h"

#include "NAudioMgr.h"
#include "NStreamingAudioMgr.h"
#include "QELTAudioBuffer.h"
#include "QELTAudioMixer.h"

namespace
{
// Two channels of 16-bit samples: 2 * 2 bytes.
const uint32_t FRAME_BYTES = 4;
} // namespace

NOfflineAudio::NOfflineAudio()
{
	QELTAudioMixer().Init();
}

uint32_t NOfflineAudio::BlocksPerPass()
{
	NAudioMgr* const audio = NAudioMgr::GetInstance();
	float const frames =
	    audio->GetStreamLength() * audio->GetStreamUpdatePercent() * QELTAudioBuffer::OUTPUT_RATE;
	// Rounds down to whole blocks: 5512 frames / 1024 is 5.38, so 5.
	uint32_t const blocks = (uint32_t)(frames / BLOCK_FRAMES);
	return blocks > 0 ? blocks : 1;
}

void NOfflineAudio::Render(uint32_t blocks, std::vector<uint8_t>& output)
{
	uint32_t const blockBytes = BLOCK_FRAMES * FRAME_BYTES;
	for (uint32_t block = 0; block < blocks; ++block)
	{
		if (blocksUntilPass == 0)
		{
			NStreamingAudioMgr::MsT_RunPass();
			blocksUntilPass = BlocksPerPass();
		}
		--blocksUntilPass;
		size_t const at = output.size();
		output.resize(at + blockBytes);
		QELTAudioMixer::MixerFunc(nullptr, output.data() + at, (int)blockBytes);
	}
}
