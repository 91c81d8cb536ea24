// libFuzzer target: any bytes as "autosave.nsd" whose player node holds a "Speedrun" child restore
// a speedrun component without fault: every time it reads is a number and no clock runs backwards;
// what it saves again restores to a component that saves the same.

#include "FuzzFiles.h"
#include "NDefFileNode.h"
#include "NSerialResource.h"
#include "NStringMgr.h"
#include "Player.h"
#include "SpeedrunComponent.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
void Check(bool holds)
{
	if (!holds)
		abort();
}

bool SameNode(const NDefFileNode& a, const NDefFileNode& b)
{
	if (a.Name != b.Name || a.Pairs.count != b.Pairs.count || a.Children.count != b.Children.count)
		return false;
	for (auto* pair = a.Pairs.first(); pair; pair = pair->next())
	{
		if (!b.Pairs.exists(pair->nodeKey()) || !(b.GetKeyValue(pair->nodeKey()) == pair->entry.value))
			return false;
	}
	for (unsigned int i = 0; i < a.Children.count; ++i)
	{
		if (!SameNode(a.Children[i], b.Children[i]))
			return false;
	}
	return true;
}

void CheckTimes(const SpeedrunComponent& run)
{
	Check(std::isfinite(run.elapsed) && run.elapsed >= 0.0f);
	Check(std::isfinite(run.savedTime));
	for (auto* result = run.results.first(); result; result = result->next())
		Check(std::isfinite(result->entry.value.time) && result->entry.value.time >= 0.0f);
}

// The ghost file of a restored run lies in the per-user folder: the fuzzer's own.
bool KeepUserFilesHere()
{
	std::string folder = FuzzFiles::Write("user.txt", nullptr, 0);
	folder.resize(folder.rfind('/'));
	setenv("XDG_DATA_HOME", folder.c_str(), 1);
	return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const bool Ready = KeepUserFilesHere();
	(void)Ready;
	const std::string path = FuzzFiles::Write("autosave.nsd", data, size);
	NSerialResource store;
	store.LoadFromDisk(path.c_str());
	SpeedrunComponent run;
	run.LoadFromSerialData(store.GetSerialData(Player::PLAYER_GUID));
	CheckTimes(run);

	NDefFileNode saved;
	run.SaveToSerialData(saved);
	SpeedrunComponent restored;
	restored.LoadFromSerialData(saved);
	CheckTimes(restored);
	Check(restored.onCourse == run.onCourse && restored.results.count == run.results.count);
	NDefFileNode again;
	restored.SaveToSerialData(again);
	Check(SameNode(again, saved));
	// Log texts are scratch text, released once per frame in the engine.
	NStringMgr::GetInstance()->update();
	return 0;
}
