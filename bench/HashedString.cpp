#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "NHashedString.h"
#include "NHashedStringTable.h"
#include "NUtilMap.h"

// Interning, reading back and comparing names beside std::unordered_map<std::string, int> and a
// vector indexed by id.

namespace
{
// Sets the process table aside for the length of one benchmark, so that each size is measured on a
// table holding its own names only.
class FreshTable
{
public:
	FreshTable() : kept(NHashedStringTable::Instance) { NHashedStringTable::Instance = nullptr; }

	~FreshTable()
	{
		NHashedStringTable::DestroyInstance();
		NHashedStringTable::Instance = kept;
	}

private:
	NHashedStringTable* const kept;
};

std::vector<std::string> Names(int64_t count)
{
	std::vector<std::string> names;
	for (int64_t i = 0; i < count; ++i)
		names.push_back("Bench_Entity_Component_" + std::to_string(i));
	return names;
}

std::vector<NHashedString> Interned(std::vector<std::string> const& names)
{
	std::vector<NHashedString> interned;
	for (std::string const& name : names)
		interned.push_back(NHashedString(name.c_str()));
	return interned;
}

// Interning known names in turn, round the list: the hash plus one index look-up, under the mutex.
void InternEach(benchmark::State& state, std::vector<std::string> const& names)
{
	size_t next = 0;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(NHashedString(names[next].c_str()).id);
		next = next + 1 == names.size() ? 0 : next + 1;
	}
	state.SetItemsProcessed(state.iterations());
}

// Known names in the order they were interned.
void BM_InternNames(benchmark::State& state)
{
	FreshTable const table;
	std::vector<std::string> const names = Names(state.range(0));
	Interned(names);
	InternEach(state, names);
}

// Known names in a fixed shuffled order, as a game asks for them: nothing the table holds is read
// in the order it was stored.
void BM_InternNamesShuffled(benchmark::State& state)
{
	FreshTable const table;
	std::vector<std::string> names = Names(state.range(0));
	Interned(names);
	uint32_t seed = 12345;
	for (size_t i = names.size() - 1; i > 0; --i)
	{
		seed = seed * 1664525u + 1013904223u;
		std::swap(names[i], names[seed % (i + 1)]);
	}
	InternEach(state, names);
}

// Interning names the table does not hold yet, into a table that grows from empty to all of them.
void BM_InternNewNames(benchmark::State& state)
{
	std::vector<std::string> const names = Names(state.range(0));
	for (auto _ : state)
	{
		FreshTable const table;
		for (std::string const& name : names)
			benchmark::DoNotOptimize(NHashedString(name.c_str()).id);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnorderedMapInternNewNames(benchmark::State& state)
{
	std::vector<std::string> const names = Names(state.range(0));
	for (auto _ : state)
	{
		std::unordered_map<std::string, int> table;
		for (std::string const& name : names)
			benchmark::DoNotOptimize(table.try_emplace(name, static_cast<int>(table.size())).first->second);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnorderedMapInternNames(benchmark::State& state)
{
	std::vector<std::string> const names = Names(state.range(0));
	std::unordered_map<std::string, int> table;
	for (std::string const& name : names)
		table.try_emplace(name, static_cast<int>(table.size()));
	size_t next = 0;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(
		    table.try_emplace(names[next], static_cast<int>(table.size())).first->second);
		next = next + 1 == names.size() ? 0 : next + 1;
	}
	state.SetItemsProcessed(state.iterations());
}

// Reading the text of an id back: the table locks its mutex and finds the entry.
void BM_GetString(benchmark::State& state)
{
	FreshTable const table;
	std::vector<NHashedString> const names = Interned(Names(state.range(0)));
	size_t next = 0;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(names[next].getString());
		next = next + 1 == names.size() ? 0 : next + 1;
	}
	state.SetItemsProcessed(state.iterations());
}

// The peer: texts in a vector indexed by their number.
void BM_VectorIndexGetString(benchmark::State& state)
{
	std::vector<std::string> const names = Names(state.range(0));
	std::vector<char const*> texts;
	for (std::string const& name : names)
		texts.push_back(name.c_str());
	size_t next = 0;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(texts[next]);
		next = next + 1 == texts.size() ? 0 : next + 1;
	}
	state.SetItemsProcessed(state.iterations());
}

// Each name against the one after it, round the list.
template <class Name> void CompareNeighbours(benchmark::State& state, std::vector<Name> const& names)
{
	size_t next = 0;
	for (auto _ : state)
	{
		size_t const other = next + 1 == names.size() ? 0 : next + 1;
		benchmark::DoNotOptimize(names[next] == names[other]);
		next = other;
	}
	state.SetItemsProcessed(state.iterations());
}

void BM_CompareNames(benchmark::State& state)
{
	CompareNeighbours(state, Interned(Names(state.range(0))));
}

void BM_CompareStrings(benchmark::State& state)
{
	CompareNeighbours(state, Names(state.range(0)));
}

// Each name looked up in turn, round the list.
template <class Map, class Name>
void FindEach(benchmark::State& state, Map& map, std::vector<Name> const& names)
{
	size_t next = 0;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(map.find(names[next]));
		next = next + 1 == names.size() ? 0 : next + 1;
	}
	state.SetItemsProcessed(state.iterations());
}

// Looking a value up by name: an NUtilMap keyed by interned names against a hashed string key.
void BM_NameKeyedMapFind(benchmark::State& state)
{
	std::vector<NHashedString> const names = Interned(Names(state.range(0)));
	NUtilMap<int, NHashedString> map;
	for (size_t i = 0; i < names.size(); ++i)
		map.insert(static_cast<int>(i), names[i]);
	FindEach(state, map, names);
}

void BM_UnorderedMapFind(benchmark::State& state)
{
	std::vector<std::string> const names = Names(state.range(0));
	std::unordered_map<std::string, int> map;
	for (size_t i = 0; i < names.size(); ++i)
		map.emplace(names[i], static_cast<int>(i));
	FindEach(state, map, names);
}
} // namespace

BENCHMARK(BM_InternNames)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_InternNamesShuffled)->Arg(1000)->Arg(100000);
BENCHMARK(BM_UnorderedMapInternNames)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_InternNewNames)->Arg(1000)->Arg(100000);
BENCHMARK(BM_UnorderedMapInternNewNames)->Arg(1000)->Arg(100000);
BENCHMARK(BM_GetString)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_VectorIndexGetString)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_CompareNames)->Arg(1000);
BENCHMARK(BM_CompareStrings)->Arg(1000);
BENCHMARK(BM_NameKeyedMapFind)->Arg(1000)->Arg(100000);
BENCHMARK(BM_UnorderedMapFind)->Arg(1000)->Arg(100000);
