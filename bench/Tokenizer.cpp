/*
 * Times NString::Tokenize first on four separate short lines, with throughput counted in tokens,
 * then on one joined line of growing length whose time is fitted to a linear curve. Both seed the
 * standard symbols and build their input before the timed loop, and pass one token list to every
 * call.
 */
#include <benchmark/benchmark.h>

#include "NString.h"

// Tokenizing action lines of the kind definition files carry.
namespace
{
char const* const ActionLines[] = {
    "SetVar(\"Health\", GetVar(\"Health\") - 1); PlaySound('Hurt');",
    "if (Count >= 3 && !HasPowerup(0x00010002)) { SpawnEntity(\"Cube\", -1.5f, .25); }",
    "x <<= 2; y **= 0.5f; Message(\"Hello there, traveller\") ; &self;.Delete()",
    "Door_04.Open(); Timer.Start( 'Close', 2.0 ) ; Count += 1 ;",
};

void BM_TokenizeActionLines(benchmark::State& state)
{
	NString::SeedStandardSymbols();
	NString lines[4];
	for (int i = 0; i < 4; ++i)
	{
		lines[i] = ActionLines[i];
	}
	NUtilVector<NString> tokens;
	int64_t tokenCount = 0;
	for (auto _ : state)
	{
		for (NString const& line : lines)
		{
			line.Tokenize(tokens);
			tokenCount += tokens.count;
		}
	}
	state.SetItemsProcessed(tokenCount);
	// Each iteration tokenizes all four lines, hence the 4.0: 10 iterations divide the total by
	// 40.
	state.counters["tokens/line"] = static_cast<double>(tokenCount) / (state.iterations() * 4.0);
}
BENCHMARK(BM_TokenizeActionLines);

// A line many times the usual length: the cost per token must not grow with it.
void BM_TokenizeLongLine(benchmark::State& state)
{
	NString::SeedStandardSymbols();
	NString line;
	// The sizes run 4, 16, 64, 256, all multiples of four, so each holds the same mix of text: 256
	// is 64 rounds of the four lines.
	for (int64_t i = 0; i < state.range(0); ++i)
	{
		line += ActionLines[i % 4];
		line += " ";
	}
	NUtilVector<NString> tokens;
	for (auto _ : state)
	{
		line.Tokenize(tokens);
		benchmark::DoNotOptimize(tokens.count);
	}
	state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TokenizeLongLine)->RangeMultiplier(4)->Range(4, 256)->Complexity(benchmark::oN);
} // namespace
