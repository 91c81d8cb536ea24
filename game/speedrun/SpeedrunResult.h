#pragma once

#include <cstdint>

// What is known of one course: the time of its last committed run and what the save gave for the
// rest.
struct SpeedrunResult
{
	float time = 0.0f;
	int32_t deaths = 0;
	int32_t collectables = 0;
};
