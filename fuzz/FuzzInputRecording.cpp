// libFuzzer target: any bytes as a ".nir" input recording must load without fault, and whatever
// loads must play over a registry of a few controls. A refused file leaves the recording in memory
// as it was; a file that loads writes back to the same bytes.

#include "FuzzFiles.h"
#include "NControlConfig.h"
#include "NInputRecorder.h"
#include "NStringMgr.h"
#include "NTickableManager.h"

#include <cstdint>
#include <string>

namespace
{
// A recorded group of three controls beside a live one.
NInputRecorder& Recorder()
{
	NControlConfig* registry = NControlConfig::GetInstance();
	for (const char* group : {"Menus", "Play"})
	{
		registry->RegisterGroup(NHashedString(group), false, false, false, false);
		for (const char* control : {"Jump", "Run", "Aim"})
			registry->RegisterControl(NHashedString(group), NHashedString(control), false);
	}
	return *NInputRecorder::GetInstance();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static NInputRecorder& recorder = Recorder();
	const std::string path = FuzzFiles::Write("Take.nir", data, size);
	const unsigned int before = recorder.events.count;
	if (!recorder.LoadFromDisk(path.c_str()))
	{
		if (recorder.events.count != before)
		{
			__builtin_trap();
		}
	}
	else if (!recorder.SaveToDisk(path.c_str()) || FuzzFiles::Read(path) != std::string((const char*)data, size))
	{
		__builtin_trap();
	}
	recorder.TogglePlayback();
	NTickableManager* ticks = NTickableManager::GetInstance();
	for (int step = 0; step < 64; ++step)
	{
		ticks->Tick_CalcUpdate(1.0f / 64.0f, NTickGroup_Game);
	}
	recorder.StopRecordingPlayback();
	// Log texts are scratch text, released once per frame in the engine.
	NStringMgr::GetInstance()->update();
	return 0;
}
