#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "NINIFile.h"
#include "NLocMgr.h"
#include "NStringMgr.h"

// One lookup of the string tables, as the FPS caption and the prompts make every frame: a text the
// chosen language has, one only the default file has, one found nowhere (its not-found text), and a
// found one masked for the X-out test. The tables are built in memory, shaped like the shipped
// ones: ten files of three sections of twenty keys.
namespace
{
const char* const Files[] = {"Startup", "General", "Input", "EngineControls", "Menus",
                             "Controls", "HalcyraMenus", "HalcyraGame", "RandomPowerups", "KRV_Strings"};

NINIFile* Table(const char* value)
{
	NINIFile* file = new NINIFile();
	for (const char* section : {"", "Main", "Other"})
	{
		for (int key = 0; key < 20; ++key)
			file->CreateEntry(NHashedString(section), NHashedString(Text("Key%02d", key)), NString(value));
	}
	return file;
}

void Lookup(benchmark::State& state, const char* file, const char* key, bool masked)
{
	NLocMgr loc;
	for (const char* name : Files)
	{
		loc.defaultStrings.insert(Table("Frames per second"), NHashedString(name));
		if (NHashedString(name) != NHashedString("Menus"))
			loc.languageStrings.insert(Table("Images par seconde"), NHashedString(name));
	}
	loc.XOutTest = masked;
	const NHashedString fileKey(file), section("Main"), keyName(key);
	benchmark::DoNotOptimize(loc.GetString(fileKey, section, keyName));
	NStringMgr::GetInstance()->update();
	const long before = AllocationCount();
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(loc.GetString(fileKey, section, keyName).byteLength);
		NStringMgr::GetInstance()->update();
	}
	state.counters["allocs_per_call"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_GetStringInLanguage(benchmark::State& state)
{
	Lookup(state, "General", "Key07", false);
}
BENCHMARK(BM_GetStringInLanguage);

void BM_GetStringDefaultOnly(benchmark::State& state)
{
	Lookup(state, "Menus", "Key07", false);
}
BENCHMARK(BM_GetStringDefaultOnly);

void BM_GetStringNotFound(benchmark::State& state)
{
	Lookup(state, "General", "Missing", false);
}
BENCHMARK(BM_GetStringNotFound);

void BM_GetStringMasked(benchmark::State& state)
{
	Lookup(state, "General", "Key07", true);
}
BENCHMARK(BM_GetStringMasked);
} // namespace
