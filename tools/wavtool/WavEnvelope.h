#pragma once

// The level shape of one step of a recipe: a rise from silence over the attack, a fall to the
// sustain level over the decay, and a fade to silence over the release at the step's end.
struct WavEnvelope
{
	float attack = 0.0f;
	float decay = 0.0f;
	float sustain = 1.0f;
	float release = 0.0f;

	// The level at a time into a step of the given length.
	float LevelAt(float time, float length) const;
};
