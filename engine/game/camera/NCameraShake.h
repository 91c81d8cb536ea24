#pragma once

#include "NVec3.h"

// The engine's screen shake: one strength that decays over game time and a direction drawn
// afresh at every update. Gameplay kicks it by setting amount, decay and interval; the camera
// components advance it in the game step and read it when they build their matrices.
struct NCameraShake
{
	// Strengths below this count as no shake.
	static constexpr float MinAmount = 0.5f;

	// Game time of the last update.
	float lastUpdate = -1.0f;
	// Seconds of game time between updates.
	float interval = 0.0f;
	// The current direction; updates set x and y and leave z.
	NVec3 offset;
	// The strength in world units.
	float amount = 0.0f;
	// The part of the strength lost per second.
	float decay = 3.0f;

	bool IsShaking() const { return amount >= MinAmount; }
	// How far the shake moves the camera now, in world units.
	NVec3 Displacement() const { return offset * amount; }

	// Decays the strength by the time since the last update and draws a new direction from the
	// C library's generator, once the interval has passed. A game time that stands still (a
	// paused game) never passes it, so the shake freezes.
	void Update(float gameTime);
};
