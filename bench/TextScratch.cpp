#include <benchmark/benchmark.h>

#include "NString.h"
#include "NStringMgr.h"

// A frame's scratch text: n Text() calls, then the one update that releases them.
// The time per text must stay flat as n grows.
namespace
{
void BM_TextFrame(benchmark::State& state)
{
	int const texts = static_cast<int>(state.range(0));
	NStringMgr* const manager = NStringMgr::GetInstance();
	for (auto _ : state)
	{
		for (int i = 0; i < texts; ++i)
		{
			benchmark::DoNotOptimize(Text("Entity_%d at %.2f", i, i * 0.5f));
		}
		manager->update();
	}
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextFrame)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

// Case changes and number reads of one line, which used to leave scratch text per byte.
void BM_StringTransforms(benchmark::State& state)
{
	NString const line("  Powerup_0001000A Set:Glyph 12345.678 SomeMixedCaseIdentifier_With_Parts  ");
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(line.GetUpper().byteLength);
		benchmark::DoNotOptimize(line.GetLower().byteLength);
		benchmark::DoNotOptimize(NString(" 12345 ").GetInt());
	}
	NStringMgr::GetInstance()->update();
}
BENCHMARK(BM_StringTransforms);
} // namespace
