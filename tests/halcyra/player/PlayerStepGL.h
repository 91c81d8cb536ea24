#pragma once

#include <X11/keysym.h>

#include <SDL2/SDL_mutex.h>

#include "NStreamingAudioMgr.h"
#include "NVec2.h"
#include "NVec3.h"
#include "PlayerRoomsGL.h"
#include "XInputWindow.h"

// Keeps the music thread from its next pass while it lives: a pass writes more sound than a short
// effect tune lasts, so on a slow, busy machine one tune could start and end between a step and the
// look at what plays.
class MusicHeld
{
public:
	MusicHeld() { SDL_LockMutex(NStreamingAudioMgr::hStreamingMgrMutex); }
	~MusicHeld() { SDL_UnlockMutex(NStreamingAudioMgr::hStreamingMgrMutex); }
	MusicHeld(const MusicHeld&) = delete;
	MusicHeld& operator=(const MusicHeld&) = delete;
};

// The started game's player stepped through whole frames of one 1/60 s game step each, with real
// keys, in rooms with a floor (row 20, top at y = 160): solid between walls (columns 0 and 31) in
// room 0, of type 8 in room 1, and as room 0 with a one-way platform (row 14, columns 8 to 23, top
// at y = 112) in room 2.
class PlayerStepGL : public PlayerRoomsGL
{
protected:
	static constexpr float STEP = 1.0f / 60.0f;
	static constexpr float FLOOR_TOP = 160.0f;
	static constexpr float PLATFORM_TOP = 112.0f;

	void SetUp() override;
	void Furnish(HalcyraRoom& room, int x) override;

	// Enters the room and stands the player still on the ground below (x, y).
	void StandAt(int room, float x, float y);
	void Steps(int count);
	NVec3 Position() const;
	NVec3 Velocity() const;
	// A sound effect of that priority is among the synthesizer's tunes.
	bool EffectPlaying(int priority) const;
	// A point of the 1024 x 768 menu area in the game window's pixels.
	NVec2 MenuPixel(NVec2 menuPoint) const;
	// The pointer over the menu point, then the left button pressed and let go, a step each.
	void ClickMenuPoint(XInputWindow& pointer, NVec2 menuPoint);

	XInputWindow keys;
};
