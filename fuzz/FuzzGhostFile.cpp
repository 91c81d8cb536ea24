// libFuzzer target: any bytes as a ".vgd" ghost file open without fault and give no more samples
// than the count says and the file holds; the samples written again by the engine's writer read
// back the same, bit for bit; and playback walks any loaded ghost, whatever its times say.

#include "FuzzFiles.h"
#include "GhostFile.h"
#include "GhostPlayback.h"
#include "NStringMgr.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
void Check(bool holds)
{
	if (!holds)
		abort();
}

bool SameSample(const GhostSample& a, const GhostSample& b)
{
	return memcmp(&a.time, &b.time, sizeof a.time) == 0 && a.roomX == b.roomX && a.roomY == b.roomY &&
	       a.x == b.x && a.y == b.y && a.facing == b.facing;
}

// The fewest header bytes before the samples: a version 1.0 file's.
constexpr size_t SHORTEST_HEADER = 12;
constexpr size_t SAMPLE_BYTES = 12;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string path = FuzzFiles::Write("Ghost.vgd", data, size);
	GhostFile file;
	NUtilVector<GhostSample> samples;
	if (file.Open(NString(path.c_str())))
	{
		const int read = file.ReadSamples(samples);
		Check(read == (int)samples.count);
		Check(read <= (file.GetHeader().count > 0 ? file.GetHeader().count : 0));
		Check((size_t)read <= (size - SHORTEST_HEADER) / SAMPLE_BYTES);
	}
	else
	{
		Check(size < 20);
	}

	const std::string again = path + ".again";
	Check(GhostFile::Write(again.c_str(), file.GetHeader().milliseconds, file.GetHeader().deaths, samples));
	GhostFile reread;
	NUtilVector<GhostSample> back;
	Check(reread.Open(NString(again.c_str())) && reread.GetHeader().IsTimed());
	Check(reread.ReadSamples(back) == (int)samples.count);
	for (unsigned int i = 0; i < samples.count; ++i)
		Check(SameSample(back[i], samples[i]));

	if (samples.count > 0)
	{
		int32_t cursor = 0;
		const float times[] = {-1.0f, 0.0f, 0.05f, 1.0f, 30.0f, INFINITY, NAN};
		for (float elapsed : times)
		{
			const GhostPlayback::Place place = GhostPlayback::At(samples, elapsed, cursor);
			Check(cursor >= 0 && cursor < (int32_t)samples.count);
			(void)place;
		}
	}
	// Log texts are scratch text, released once per frame in the engine.
	NStringMgr::GetInstance()->update();
	return 0;
}
