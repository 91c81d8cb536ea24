/*
 * Times the engine's random generator and its 4x4 matrix operations, handing every result to
 * DoNotOptimize so the compiler cannot drop the work. Raw extraction runs beside std::mt19937 from
 * the same seed, and the two derived draws show what they cost on top of it.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "NMat4.h"
#include "NMersenne.h"

static void BM_NMersenneExtract(benchmark::State& state)
{
	NMersenne generator(5489);
	for (auto _ : state)
		benchmark::DoNotOptimize(generator.Extract());
}
BENCHMARK(BM_NMersenneExtract);

static void BM_StdMt19937(benchmark::State& state)
{
	std::mt19937 generator(5489);
	for (auto _ : state)
		benchmark::DoNotOptimize(generator());
}
BENCHMARK(BM_StdMt19937);

static void BM_NMersenneGetRand(benchmark::State& state)
{
	NMersenne generator(5489);
	for (auto _ : state)
		benchmark::DoNotOptimize(generator.GetRand(8, 0));
}
BENCHMARK(BM_NMersenneGetRand);

static void BM_NMersenneGetRandomNormal(benchmark::State& state)
{
	NMersenne generator(5489);
	for (auto _ : state)
		benchmark::DoNotOptimize(generator.GetRandomNormal(0.0f, 6.0f, true));
}
BENCHMARK(BM_NMersenneGetRandomNormal);

static NMat4 SampleMatrix()
{
	return CreateScaleMatrix(NVec3(2, 0.5f, 4)) * CreateRotationMatrix(NVec3(1, 2, 3), 0.7f) *
	       CreateTranslationMatrix(NVec3(-3, 4, 10));
}

static void BM_NMat4Product(benchmark::State& state)
{
	NMat4 a = SampleMatrix();
	const NMat4 b = CreateRotationMatrixZ(0.3f);
	for (auto _ : state)
	{
		// Passing the non-const matrix by reference makes the compiler assume it changed, so the
		// product is computed anew on each pass instead of once before the loop.
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(a * b);
	}
}
BENCHMARK(BM_NMat4Product);

static void BM_NMat4Inverse(benchmark::State& state)
{
	NMat4 a = SampleMatrix();
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(a.getInverse());
	}
}
BENCHMARK(BM_NMat4Inverse);
