#pragma once

#include <SDL_gamecontroller.h>

#include "AvailableEnumedJoystick.h"
#include "CompleteInputState.h"
#include "EHighLevelDevice.h"
#include "NHashedString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

class NDefinedInput;
struct SDL_Window;

// The one object that reads the keyboard, the mouse and the single joystick or game
// controller. Once per frame it takes a snapshot of every device and keeps the one of
// the frame before, so that readers tell an input that began this frame from one held
// since earlier. It lists the attached joysticks and opens one, as a game controller
// when SDL knows it as one, else as a plain joystick.
class NInputHandler
{
public:
	// A rumble of the two motors; times are on the rumble clock. Waves are only stored:
	// no rumble reaches a device.
	struct NRumbleWave
	{
		float startTime = 0.0f;
		float lowStrength = 0.0f;
		float lowAttackEnd = 0.0f;
		float lowSustainEnd = 0.0f;
		float lowReleaseEnd = 0.0f;
		float highStrength = 0.0f;
		float highAttackEnd = 0.0f;
		float highSustainEnd = 0.0f;
		float highReleaseEnd = 0.0f;
	};

	static NInputHandler* GetInstance();
	// Closes the open device too, so that a handler created again reads only what it selects.
	static void DestroyInstance();
	static NInputHandler* Instance;

	// Sets the mouse mode, closes any open device, lists the attached joysticks and, when
	// asked, opens the first. The native handle and the fourth flag do nothing here.
	bool InitInputDevices(SDL_Window* window, void* nativeHandle, bool relativeMouse, bool unused,
	                      bool openFirst);
	JoystickEnumResult EnumJoysticks();
	// Opens the listed device at the index and selects it; an index outside the list, or
	// a device that no longer opens, closes the device and selects none. The window
	// does nothing here.
	void CreateAvailableEnumedJoystick(SDL_Window* window, int index);
	// Opens the first listed device of that name, ignoring case; an empty name or one
	// that matches nothing keeps the selection.
	void SelectJoystickByName(SDL_Window* window, const char* name);
	void UnassignJoystick();
	// The selected device's name, or the empty name.
	NHashedString GetSelectedJoystickName() const;
	// The multiplier of mouse motion for the mouse speed preference: s + 1 from 0 up, 1 / (1 - s)
	// below.
	static float MouseSpeedFactor(float scalar);

	// Takes the frame's snapshot; the previous snapshot becomes the current one's copy.
	// The device does nothing here.
	void poll(float seconds, EHighLevelDevice device);
	// Relative mouse mode and cursor visibility; the third flag does nothing here.
	void ChangeCooperativeLevel(SDL_Window* window, bool relativeMouse, bool unused, bool hideCursor);
	// The first input that began this frame, scanned in a fixed order; false, leaving
	// out as it is, when nothing began.
	bool GetAnyChangedInput(NDefinedInput& out) const;
	// Raw keys by SDL scancode (below 256): held in this frame's snapshot, and pressed since the
	// previous one.
	bool IsKeyDown(int scancode) const { return current.keys[scancode] != 0; }
	bool IsKeyDownEdge(int scancode) const { return IsKeyDown(scancode) && previous.keys[scancode] == 0; }
	// A text field's key acts this frame: pressed now, or, when it repeats, held and due again
	// through the one repeat register, which the key pressed last takes.
	bool KeyActs(int scancode, bool repeats);
	// Either Alt key held.
	bool IsAltDown() const;
	// Either Ctrl key held.
	bool IsCtrlDown() const;
	// Either Shift key held.
	bool IsShiftDown() const;

	// The character a key types with shift and alt; no table is filled on this platform.
	char GetTranslatedChar(int scancode, bool shift, bool alt) const;

	// Platform hooks with nothing to do on this platform.
	void UpdateControllerAttachedState() {}
	void toggleXInput(bool) {}
	void Unacquire() {}
	void ReacquireIfNeeded(bool) {}
	void InitTransChars() {}

	// Rumble, stored on the rumble clock and never sent to a device.
	void playRumble(float lowStrength, float lowAttack, float lowSustain, float lowRelease,
	                float highStrength, float highAttack, float highSustain, float highRelease);
	void holdRumble(NHashedString name, float lowStrength, float lowAttack, float highStrength,
	                float highAttack);
	void releaseRumble(NHashedString name, float lowSustain, float lowRelease, float highSustain,
	                   float highRelease);
	// Drops the waves that have ended, while a game controller is open.
	void updateRumble();
	void stopRumble();
	void pauseRumble(bool paused);

	// The selected device was opened as a game controller.
	bool controllerMode = false;
	JoystickEnumResult availableJoysticks;
	// Index into availableJoysticks of the open device, -1 for none.
	int selectedJoystick = -1;
	CompleteInputState current;
	CompleteInputState previous;
	NUtilVector<NRumbleWave> rumbleWaves;
	NUtilMap<NRumbleWave, NHashedString> namedRumbleWaves;
	// Nothing advances the rumble clock.
	float rumbleClock = 0.0f;
	bool rumblePaused = false;
	// Multiplier of mouse motion, set from the mouse speed preference.
	float mouseScale = 1.0f;
	float frameDelta = 0.0f;
	// 1 / frameDelta, or 0 for a frame of no time.
	float inverseFrameDelta = 0.0f;
	// Per scancode: plain, shift, alt, shift with alt.
	char transChars[256][4] = {};

	// A held repeating key acts again this long after its press, then at the shorter interval.
	static constexpr float FirstRepeatDelay = 0.25f;
	static constexpr float RepeatInterval = 0.05f;

	// The open device; at most one of them is set.
	static SDL_Joystick* sJoystick;
	static SDL_GameController* sGameController;

private:
	static void CloseDevices();
	void PollJoystick();
	void PollGameController();
	// The SDL device index of a listed device now, or -1 when it is gone.
	static int DeviceIndexOf(const AvailableEnumedJoystick& entry);
	bool FindKeyboardMouseChange(NDefinedInput& out) const;
	bool FindPadAxisChange(NDefinedInput& out) const;
	bool FindPadButtonChange(NDefinedInput& out) const;
	bool FindJoystickAxisChange(NDefinedInput& out) const;
	bool FindHatChange(NDefinedInput& out) const;
	bool FindJoystickButtonChange(NDefinedInput& out) const;
	// A named wave whose motors have both released, or null.
	const NHashedString* FindEndedNamedWave() const;
	bool HasEnded(const NRumbleWave& wave) const;
};
