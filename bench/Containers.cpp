/*
 * Times insertion, lookup and erasure in two map types, and appending to two vector types, over
 * int values. Overloads of Insert, Find and Erase give both maps the same calls, so each map
 * benchmark is one template, registered once per type. The shuffles use fixed seeds, so both types
 * meet the same keys in the same order.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "NUtilMap.h"
#include "NUtilVector.h"

// NUtilMap beside std::map at 10 thousand and 1 million keys, and NUtilVector::push beside
// std::vector::push_back.

namespace
{
// Holds each of 0 to count - 1 once, so filling a map never meets a duplicate key.
std::vector<int> ShuffledKeys(int64_t count)
{
	std::vector<int> keys(static_cast<size_t>(count));
	for (size_t i = 0; i < keys.size(); ++i)
		keys[i] = static_cast<int>(i);
	std::shuffle(keys.begin(), keys.end(), std::mt19937(12345));
	return keys;
}

void Insert(NUtilMap<int, int>& map, int key)
{
	map.insert(key, key);
}

// insert_or_assign overwrites the value of a key already present, where std::map's insert would
// leave it alone.
void Insert(std::map<int, int>& map, int key)
{
	map.insert_or_assign(key, key);
}

bool Find(NUtilMap<int, int> const& map, int key)
{
	return map.find(key) != nullptr;
}

bool Find(std::map<int, int> const& map, int key)
{
	return map.find(key) != map.end();
}

void Erase(NUtilMap<int, int>& map, int key)
{
	map.remove(key);
}

void Erase(std::map<int, int>& map, int key)
{
	map.erase(key);
}

template <typename Map> void Fill(Map& map, std::vector<int> const& keys)
{
	for (int key : keys)
		Insert(map, key);
}

template <typename Map> void BM_MapInsert(benchmark::State& state)
{
	std::vector<int> const keys = ShuffledKeys(state.range(0));
	for (auto _ : state)
	{
		Map map;
		Fill(map, keys);
		benchmark::DoNotOptimize(map);
		// The filled map is replaced by an empty one while the clock is stopped; otherwise the
		// destructor at the end of the body would add the teardown to the insertion time.
		state.PauseTiming();
		map = Map();
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename Map> void BM_MapFind(benchmark::State& state)
{
	std::vector<int> const keys = ShuffledKeys(state.range(0));
	Map map;
	Fill(map, keys);
	// A second shuffle keeps lookups from following insertion order, which could match the nodes'
	// layout in memory. Every probe is a hit.
	std::vector<int> probes = keys;
	std::shuffle(probes.begin(), probes.end(), std::mt19937(777));
	size_t next = 0;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(Find(map, probes[next]));
		// Wraps by comparison, sparing the timed loop a division: with 10000 probes, 9999 is
		// followed by 0.
		next = next + 1 == probes.size() ? 0 : next + 1;
	}
	state.SetItemsProcessed(state.iterations());
}

template <typename Map> void BM_MapErase(benchmark::State& state)
{
	std::vector<int> const keys = ShuffledKeys(state.range(0));
	std::vector<int> order = keys;
	std::shuffle(order.begin(), order.end(), std::mt19937(999));
	for (auto _ : state)
	{
		// Erasing empties the map, so each iteration needs a full one, built off the clock.
		state.PauseTiming();
		Map map;
		Fill(map, keys);
		state.ResumeTiming();
		for (int key : order)
			Erase(map, key);
		benchmark::DoNotOptimize(map);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NUtilVectorPush(benchmark::State& state)
{
	for (auto _ : state)
	{
		// Starts empty in each iteration, so any growth during the pushes is timed, as is the
		// destruction.
		NUtilVector<int> vector;
		for (int64_t i = 0; i < state.range(0); ++i)
			vector.push(static_cast<int>(i));
		benchmark::DoNotOptimize(vector.array);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdVectorPushBack(benchmark::State& state)
{
	for (auto _ : state)
	{
		std::vector<int> vector;
		for (int64_t i = 0; i < state.range(0); ++i)
			vector.push_back(static_cast<int>(i));
		benchmark::DoNotOptimize(vector.data());
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_MapInsert<NUtilMap<int, int>>)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapInsert<std::map<int, int>>)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFind<NUtilMap<int, int>>)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_MapFind<std::map<int, int>>)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_MapErase<NUtilMap<int, int>>)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapErase<std::map<int, int>>)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NUtilVectorPush)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_StdVectorPushBack)->Arg(1000)->Arg(1000000);
