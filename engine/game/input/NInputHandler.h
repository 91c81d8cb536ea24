#pragma once

#include "CompleteInputState.h"
#include "EHighLevelDevice.h"

struct SDL_Window;

// The one object that reads the input devices. Once per frame it takes a snapshot
// and keeps the one of the frame before, so that readers tell a key pressed this
// frame from one held since earlier. Only the keyboard is read so far.
class NInputHandler
{
public:
	static NInputHandler* GetInstance();
	static void DestroyInstance();
	static NInputHandler* Instance;

	// Sets the mouse mode; the native handle and the fourth flag do nothing here.
	bool InitInputDevices(SDL_Window* window, void* nativeHandle, bool relativeMouse, bool unused,
	                      bool openFirst);
	// Platform hooks with nothing to do on this platform.
	void UpdateControllerAttachedState() {}
	void toggleXInput(bool) {}
	// Opens the listed joystick of that name; no joysticks are listed yet.
	void SelectJoystickByName(SDL_Window* window, const char* name);
	// The previous snapshot becomes the current one's copy, then the devices are read.
	void poll(float seconds, EHighLevelDevice device);
	// Relative mouse mode and cursor visibility; the third flag does nothing here.
	void ChangeCooperativeLevel(SDL_Window* window, bool relativeMouse, bool unused, bool hideCursor);

	bool controllerMode = false;
	CompleteInputState current;
	CompleteInputState previous;
	// Multiplier of mouse motion, set from the mouse speed preference.
	float mouseScale = 1.0f;
};
