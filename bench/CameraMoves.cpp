#include <benchmark/benchmark.h>

#define GLM_FORCE_DEPTH_ZERO_TO_ONE
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include "NCamera.h"

// 1,000 camera moves, each followed by a read of the rebuilt view-projection matrix, as a frame
// of the debug camera or of a scrolling room does: the engine's camera beside the same work
// done with GLM, which a user would pick instead.

namespace
{
const int MOVES = 1000;
const float STEP = 0.05f;
const float TURN = 0.002f;

void BM_NCameraFlyMoves(benchmark::State& state)
{
	NCamera camera(1.3f, 16.0f / 9.0f, 0.01f, 1000.0f);
	for (auto _ : state)
	{
		for (int move = 0; move < MOVES; ++move)
		{
			camera.moveForward(STEP);
			camera.adjustYaw(TURN);
			camera.adjustPitch(move % 2 ? TURN : -TURN);
			benchmark::DoNotOptimize(camera.getViewProjMatrix());
		}
	}
	state.SetItemsProcessed(state.iterations() * MOVES);
}
BENCHMARK(BM_NCameraFlyMoves);

void BM_NCameraRoomScroll(benchmark::State& state)
{
	NCamera camera;
	camera.toggleOrthographic(true, 224.0f);
	camera.toggleOrthoQuantized(true);
	camera.setForward(NVec3(0, 0, -1));
	float x = 0;
	for (auto _ : state)
	{
		for (int move = 0; move < MOVES; ++move)
		{
			x += 0.37f;
			camera.setPos(NVec3(x, 112.0f, 10.0f));
			benchmark::DoNotOptimize(camera.getViewProjMatrix());
		}
	}
	state.SetItemsProcessed(state.iterations() * MOVES);
}
BENCHMARK(BM_NCameraRoomScroll);

void BM_GlmFlyMoves(benchmark::State& state)
{
	const glm::vec3 worldUp(0, 0, 1);
	glm::vec3 pos(0);
	glm::vec3 forward(1, 0, 0);
	for (auto _ : state)
	{
		for (int move = 0; move < MOVES; ++move)
		{
			pos += forward * STEP;
			forward = glm::normalize(glm::rotate(forward, TURN, worldUp));
			const glm::vec3 left = glm::normalize(glm::cross(worldUp, forward));
			forward = glm::normalize(glm::rotate(forward, move % 2 ? -TURN : TURN, left));
			// The engine's camera rebuilds its projection with its view; so does this one.
			const glm::mat4 projection = glm::perspectiveRH_ZO(1.3f, 16.0f / 9.0f, 0.01f, 1000.0f);
			const glm::mat4 view = glm::lookAtRH(pos, pos + forward, worldUp);
			benchmark::DoNotOptimize(projection * view);
		}
	}
	state.SetItemsProcessed(state.iterations() * MOVES);
}
BENCHMARK(BM_GlmFlyMoves);
} // namespace
