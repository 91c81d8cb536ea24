#pragma once

#include "EHighLevelDevice.h"
#include "NHashedString.h"

// The registry through which gameplay, menus and prompts read input by group and
// control name. No controls are registered yet: every control reads as released,
// and the player uses the keyboard and mouse.
class NControlConfig
{
public:
	static NControlConfig* GetInstance();
	static NControlConfig* Instance;

	~NControlConfig();

	void SetDefaultPrimaryDevice();

	float GetValue(NHashedString group, NHashedString control);
	bool IsDown(NHashedString group, NHashedString control, float threshold);
	bool IsUp(NHashedString group, NHashedString control, float threshold);
	bool IsDownEdge(NHashedString group, NHashedString control, float threshold);
	bool IsUpEdge(NHashedString group, NHashedString control, float threshold);
	bool IsRepeating(NHashedString group, NHashedString control);

	// The bindings file; there are no bindings to keep yet.
	void SaveControlFile(const char* path);
	void LoadControlFile(const char* path);

	EHighLevelDevice primaryDevice = HLD_KeyboardMouse;
};
