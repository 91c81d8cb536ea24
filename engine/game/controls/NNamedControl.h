#pragma once

#include "EHighLevelDevice.h"
#include "NControlResponse.h"
#include "NHashedString.h"
#include "NInputControl.h"

// One named control of a group: the inputs bound to it and what they read, shaped, on the
// last two ticks of its group's pass, with an auto-repeat countdown.
class NNamedControl : public NControlResponse
{
public:
	NNamedControl(NHashedString name, bool hidden);

	// The raw reading of the current snapshot; an input that changed reports its family
	// into device. The repeat countdown runs down by delta.
	void Read(float delta, float time, EHighLevelDevice& device);
	// The value from the raw reading; the old value becomes the previous one.
	void Shape(float delta, float time);

	bool IsDown(float threshold) const;
	// Reads the previous tick's value, so it is true on the tick the control goes down.
	bool IsUp(float threshold) const;
	bool IsDownEdge(float threshold) const;
	bool IsUpEdge(float threshold) const;
	// True on the down edge, then after RepeatDelay and every RepeatInterval while held;
	// each true answer rearms the countdown.
	bool IsRepeating();

	static constexpr float RepeatThreshold = 0.5f;
	static constexpr float RepeatDelay = 0.35f;
	static constexpr float RepeatInterval = 0.075f;

	// Not counted among the group's visible controls.
	bool hidden;
	NHashedString name;
	NInputControl input;
	// Multiplier of the raw value when idle or moved by the mouse.
	float directScale = 1.0f;
	// Multiplier of the shaped value.
	float scale = 1.0f;
	float value = 0.0f;
	float previousValue = 0.0f;
	float rawValue = 0.0f;
	bool active = false;
	bool fromMouseMotion = false;
	float repeatTimer = 0.0f;
};
