#include <benchmark/benchmark.h>

#define GLM_FORCE_DEPTH_ZERO_TO_ONE
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "NCamera.h"
#include "NCameraComponent.h"

// A frame of a busy room: every world entity and sprite asks its camera component for the
// shaken view-projection when it fills its shader parameters, 1,000 of them a frame. Beside it
// the same frame without a shake (the camera's own matrix) and the shaken matrix built with GLM,
// which a user would pick instead.

namespace
{
const int CALLS = 1000;

// The game's room camera: orthographic over a 256 x 224 room, looking down -z.
void RoomCamera(NCamera& camera)
{
	camera.toggleOrthographic(true, 224.0f);
	camera.setAspectRatio(256.0f / 224.0f);
	camera.setForward(NVec3(0, 0, -1));
	camera.setUp(NVec3(0, 1, 0));
	camera.setPos(NVec3(128.0f, 112.0f, 10.0f));
}

void ComponentFrames(benchmark::State& state, float amount)
{
	NCamera camera;
	RoomCamera(camera);
	NCameraComponent component;
	component.camera = &camera;
	NCameraComponent::Shake.amount = amount;
	NCameraComponent::Shake.offset = NVec3(0.6f, 0.8f, 0.0f);
	for (auto _ : state)
	{
		for (int call = 0; call < CALLS; ++call)
		{
			benchmark::DoNotOptimize(component.GetModifiedViewProj());
		}
	}
	NCameraComponent::Shake = NCameraShake();
	state.SetItemsProcessed(state.iterations() * CALLS);
}

void BM_ShakenViewProj(benchmark::State& state)
{
	ComponentFrames(state, 4.0f);
}
BENCHMARK(BM_ShakenViewProj);

void BM_SteadyViewProj(benchmark::State& state)
{
	ComponentFrames(state, 0.0f);
}
BENCHMARK(BM_SteadyViewProj);

void BM_GlmShakenViewProj(benchmark::State& state)
{
	glm::mat4 view = glm::lookAtRH(glm::vec3(128, 112, 10), glm::vec3(128, 112, 9), glm::vec3(0, 1, 0));
	glm::mat4 projection = glm::orthoRH_ZO(-128.0f, 128.0f, -112.0f, 112.0f, 0.1f, 100.0f);
	glm::vec3 shift(-4.0f * 0.6f, 4.0f * 0.8f, 0.0f);
	for (auto _ : state)
	{
		for (int call = 0; call < CALLS; ++call)
		{
			// Kept opaque so the product is made at every call, as the component's is.
			benchmark::DoNotOptimize(view);
			benchmark::DoNotOptimize(projection);
			benchmark::DoNotOptimize(shift);
			benchmark::DoNotOptimize(projection * glm::translate(glm::mat4(1.0f), shift) * view);
		}
	}
	state.SetItemsProcessed(state.iterations() * CALLS);
}
BENCHMARK(BM_GlmShakenViewProj);
} // namespace
