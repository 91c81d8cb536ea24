#pragma once

#include "NControllerComponent.h"

// The player's commands: the control registry's answers at threshold 0.5, and nothing
// while the game is paused (a menu or the console has the input then).
class NPlayerControllerComponent : public NControllerComponent
{
	NRTTI_DECLARE(NPlayerControllerComponent, NControllerComponent)

public:
	static constexpr float Threshold = 0.5f;

	float GetValue(NHashedString group, NHashedString control) override;
	bool IsDownEdge(NHashedString group, NHashedString control) override;
	bool IsUpEdge(NHashedString group, NHashedString control) override;
	bool IsDown(NHashedString group, NHashedString control) override;
	bool IsUp(NHashedString group, NHashedString control) override;
	bool IsRepeating(NHashedString group, NHashedString control) override;

	// The application object's answer.
	bool GamePaused();
};
