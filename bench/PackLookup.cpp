#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <unistd.h>
#include <vector>

#include "NPackFile.h"
#include "NStreamMgr.h"

// Content packs of 1, 10 and 100 thousand entries: looking a name up, reading an entry through the
// stream manager, opening a pack and building one with the writer, beside std::unordered_map
// holding the same names.

namespace
{
const int SIZES[] = {1000, 10000, 100000};

// Which entry a look-up asks for: the first, the middle one, the last one, or a missing name.
enum Place
{
	FIRST,
	MIDDLE,
	LAST,
	MISSING
};

std::string EntryName(int index)
{
	return "Content/Folder" + std::to_string(index % 37) + "/entry_" + std::to_string(index) + ".ndd";
}

std::string LookedUpName(int entries, int64_t place)
{
	switch (place)
	{
	case FIRST:
		return EntryName(0);
	case MIDDLE:
		return EntryName(entries / 2);
	case LAST:
		return EntryName(entries - 1);
	default:
		return "missing/name.ndd";
	}
}

// A scratch folder; the files named through it are removed with it at exit.
class ScratchFolder
{
public:
	ScratchFolder()
	{
		char folderTemplate[] = "/tmp/halcyra-bench-XXXXXX";
		folder = mkdtemp(folderTemplate);
	}

	~ScratchFolder()
	{
		for (const std::string& file : files)
			unlink(file.c_str());
		rmdir(folder.c_str());
	}

	std::string File(const std::string& name)
	{
		files.push_back(folder + "/" + name);
		return files.back();
	}

private:
	std::string folder;
	std::vector<std::string> files;
};

ScratchFolder& Scratch()
{
	static ScratchFolder folder;
	return folder;
}

// Writes a pack of small entries, each holding its own name.
bool BuildPack(const std::string& path, int entries)
{
	NPackFile writer;
	bool built = writer.OpenForWrite(path.c_str());
	for (int i = 0; i < entries && built; ++i)
	{
		std::string name = EntryName(i);
		built = writer.AddEntryFromData(name.c_str(), name.data(), (int)name.size());
	}
	return writer.Close() && built;
}

// One pack per size, built on first use.
const std::string& PackPath(int entries)
{
	static std::map<int, std::string> paths;
	auto found = paths.find(entries);
	if (found != paths.end())
		return found->second;
	std::string path = Scratch().File("bench" + std::to_string(entries) + ".npk");
	if (!BuildPack(path, entries))
		fprintf(stderr, "could not build %s\n", path.c_str());
	return paths.emplace(entries, path).first->second;
}

void BM_PackFileExists(benchmark::State& state)
{
	const int entries = (int)state.range(0);
	NPackFile pack;
	pack.OpenForRead(PackPath(entries).c_str());
	std::string name = LookedUpName(entries, state.range(1));
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(pack.FileExistsP(name.c_str()));
	}
	pack.Close();
}

// The peer: the same names in a hash map from name to entry index.
void BM_UnorderedMapFind(benchmark::State& state)
{
	const int entries = (int)state.range(0);
	std::unordered_map<std::string, int> index;
	for (int i = 0; i < entries; ++i)
		index.emplace(EntryName(i), i);
	std::string name = LookedUpName(entries, state.range(1));
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(index.find(name) != index.end());
	}
}

void LookUpArgs(benchmark::internal::Benchmark* bench)
{
	bench->ArgNames({"entries", "place"});
	for (int entries : SIZES)
	{
		for (int place : {FIRST, MIDDLE, LAST, MISSING})
			bench->Args({entries, place});
	}
}
BENCHMARK(BM_PackFileExists)->Apply(LookUpArgs);
BENCHMARK(BM_UnorderedMapFind)->Apply(LookUpArgs);

// A whole-file read through the stream manager: one look-up to find the source, one to read.
void BM_StreamMgrRead(benchmark::State& state)
{
	const int entries = (int)state.range(0);
	NStreamMgr mgr;
	mgr.AddSourcePack(PackPath(entries).c_str());
	std::string name = LookedUpName(entries, state.range(1));
	for (auto _ : state)
	{
		void* data = nullptr;
		int length = 0;
		mgr.ReadContentsAlloc(name.c_str(), data, length, 3, true);
		delete[](char*) data;
	}
	mgr.CloseAllSources();
}
BENCHMARK(BM_StreamMgrRead)->ArgNames({"entries", "place"})->ArgsProduct({{1000, 10000, 100000}, {FIRST, LAST}});

void BM_PackOpenForRead(benchmark::State& state)
{
	const std::string& path = PackPath((int)state.range(0));
	for (auto _ : state)
	{
		NPackFile pack;
		benchmark::DoNotOptimize(pack.OpenForRead(path.c_str()));
		pack.Close();
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PackOpenForRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Writing a whole pack: every entry added, then compacted and written out on close.
void BM_PackBuild(benchmark::State& state)
{
	static const std::string path = Scratch().File("built.npk");
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(BuildPack(path, (int)state.range(0)));
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PackBuild)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
} // namespace
