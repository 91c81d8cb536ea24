#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "NPackFile.h"
#include "NStreamMgr.h"

// Name look-ups in a pack of 10 thousand entries: the directory is scanned from its start with a
// case-insensitive compare, so the cost grows with the entry's place in it.

namespace
{
const int NUM_ENTRIES = 10000;

std::string EntryName(int index)
{
	return "Content/Folder" + std::to_string(index % 37) + "/entry_" + std::to_string(index) + ".ndd";
}

// One pack of 10 thousand small entries, built once, removed at exit.
class BenchPack
{
public:
	BenchPack()
	{
		char folderTemplate[] = "/tmp/halcyra-bench-XXXXXX";
		folder = mkdtemp(folderTemplate);
		path = folder + "/bench.npk";
		NPackFile writer;
		writer.OpenForWrite(path.c_str());
		for (int i = 0; i < NUM_ENTRIES; ++i)
		{
			std::string name = EntryName(i);
			writer.AddEntryFromData(name.c_str(), name.data(), (int)name.size());
		}
		writer.Close();
	}

	~BenchPack()
	{
		unlink(path.c_str());
		rmdir(folder.c_str());
	}

	std::string folder;
	std::string path;
};

const BenchPack& Pack()
{
	static BenchPack pack;
	return pack;
}

// The argument is the place of the name looked up; NUM_ENTRIES stands for a missing name.
std::string LookedUpName(int64_t place)
{
	return place < NUM_ENTRIES ? EntryName((int)place) : std::string("missing/name.ndd");
}

void BM_PackFileExists(benchmark::State& state)
{
	NPackFile pack;
	pack.OpenForRead(Pack().path.c_str());
	std::string name = LookedUpName(state.range(0));
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(pack.FileExistsP(name.c_str()));
	}
	pack.Close();
}
BENCHMARK(BM_PackFileExists)->Arg(0)->Arg(NUM_ENTRIES / 2)->Arg(NUM_ENTRIES - 1)->Arg(NUM_ENTRIES);

// A whole-file read through the stream manager: one scan to find the source, one to read.
void BM_StreamMgrRead(benchmark::State& state)
{
	NStreamMgr mgr;
	mgr.AddSourcePack(Pack().path.c_str());
	std::string name = LookedUpName(state.range(0));
	for (auto _ : state)
	{
		void* data = nullptr;
		int length = 0;
		mgr.ReadContentsAlloc(name.c_str(), data, length, 3, true);
		delete[](char*) data;
	}
}
BENCHMARK(BM_StreamMgrRead)->Arg(0)->Arg(NUM_ENTRIES / 2)->Arg(NUM_ENTRIES - 1);

void BM_PackOpenForRead(benchmark::State& state)
{
	for (auto _ : state)
	{
		NPackFile pack;
		benchmark::DoNotOptimize(pack.OpenForRead(Pack().path.c_str()));
		pack.Close();
	}
}
BENCHMARK(BM_PackOpenForRead);
} // namespace
