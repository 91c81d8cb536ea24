// Refusing hostile files where the game reads them: a map from "Mods/" whose region settings carry
// three million attributes, a map with a million entity ids in one room, a preference file of 50 MB
// of unknown keys, and XML text of one item more than the reader takes (the most work a refusal
// does). Each refusal is to take under 1 s and under 256 MB; "peak_MiB" is the process's peak
// resident size once the case has run, the making of its file included (run one case per process
// to see its own).

#include "HalcyraMapWriter.h"
#include "HalcyraWorld.h"
#include "NConfigFile.h"
#include "NStreamMgr.h"
#include "NXMLFile.h"
#include "NXMLTree.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <sys/resource.h>

namespace
{
void ReportPeak(benchmark::State& state)
{
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	state.counters["peak_MiB"] = (double)usage.ru_maxrss / 1024.0;
}

// Map files written by the game's own writer into a folder the stream manager reads.
class MapFolder
{
public:
	MapFolder() : source(folder.Path() + "/") { NStreamMgr::GetInstance()->AddSourceFolder(source.c_str()); }
	~MapFolder() { NStreamMgr::GetInstance()->RemoveSourceFolder(source.c_str()); }

	void Write(const char* name, const HalcyraWorld& world) const
	{
		HalcyraMapWriter().Write(world, folder.File(name).c_str());
	}

private:
	TempFolder folder{"halcyra-bench-hostile"};
	std::string source;
};

void RefuseMap(benchmark::State& state, const char* name, const HalcyraWorld& hostile)
{
	MapFolder folder;
	folder.Write(name, hostile);
	for (auto _ : state)
	{
		HalcyraWorld world;
		world.OpenMapFile(name);
		if (world.rooms.count != 0 || world.scrollRegions.count != 0)
			state.SkipWithError("the map was read");
	}
	ReportPeak(state);
}

void BM_RefuseRegionOfThreeMillionAttributes(benchmark::State& state)
{
	HalcyraWorld world;
	world.rooms[0][0] = HalcyraRoom();
	ScrollRegion region;
	region.right = region.bottom = 1;
	std::string meta = "<Area";
	for (int i = 0; i < 3000000; ++i)
		meta += " a" + std::to_string(i) + "=''";
	region.metadata = NString((meta + "/>").c_str());
	world.scrollRegions.push(region);
	RefuseMap(state, "Attributes.map", world);
}
BENCHMARK(BM_RefuseRegionOfThreeMillionAttributes)->Unit(benchmark::kMillisecond);

void BM_RefuseRoomOfAMillionEntities(benchmark::State& state)
{
	HalcyraWorld world;
	HalcyraRoom& room = world.rooms[0][0];
	for (int32_t id = 0; id < 1000000; ++id)
		room.entityIds.push(id);
	RefuseMap(state, "Entities.map", world);
}
BENCHMARK(BM_RefuseRoomOfAMillionEntities)->Unit(benchmark::kMillisecond);

void BM_RefusePreferencesOf50MBOfUnknownKeys(benchmark::State& state)
{
	TempFolder folder{"halcyra-bench-config"};
	const std::string path = folder.File("Config.ini");
	std::string text;
	while (text.size() < 50u << 20)
		text += "Unknown" + std::to_string(text.size()) + ": 1\r\n";
	int fov = 0;
	for (auto _ : state)
	{
		state.PauseTiming();
		FILE* file = fopen(path.c_str(), "wb");
		fwrite(text.data(), 1, text.size(), file);
		fclose(file);
		state.ResumeTiming();
		NConfigFile prefs;
		prefs.RegisterConfigVariable(NHashedString(), NHashedString("FOV"), &fov, 75);
		if (prefs.LoadConfigFile(path.c_str()))
			state.SkipWithError("the file was read");
	}
	remove((path + ".bad").c_str());
	ReportPeak(state);
}
BENCHMARK(BM_RefusePreferencesOf50MBOfUnknownKeys)->Unit(benchmark::kMillisecond);

void BM_RefuseXMLOfOneItemTooMany(benchmark::State& state)
{
	std::string text;
	for (int i = 0; i <= NXMLFile::MAX_ITEMS; ++i)
		text += "<e/>";
	for (auto _ : state)
	{
		NUtilVector<NXMLTree*> trees;
		if (!NXMLFile::ParseTreesFromText(trees, text.data(), (int)text.size(), nullptr))
			state.SkipWithError("the text was read");
	}
	ReportPeak(state);
}
BENCHMARK(BM_RefuseXMLOfOneItemTooMany)->Unit(benchmark::kMillisecond);
} // namespace
