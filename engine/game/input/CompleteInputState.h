#pragma once

#include <cstdint>

#include "NUtilVector.h"
#include "QELTJoyBallState.h"

// One axis reading as SDL reports it (-32768..32767; controller triggers 0..32767).
using QELTJoyAxisState = int16_t;
// One button reading, 0 or 1.
using QELTJoyButtonState = uint8_t;
// One hat's SDL bit set: 1 up, 2 right, 4 down, 8 left, 0 centred.
using QELTJoyHatState = uint8_t;

// One frame's snapshot of every input device. The joystick lists are filled only while
// a plain joystick is open, the pad lists only while a game controller is.
struct CompleteInputState
{
	// SDL scancodes 0..255, non-zero while down.
	unsigned char keys[256] = {};
	// The key a text consumer is auto-repeating and the seconds until it repeats next;
	// the consumers set them, every poll counts the delay down to 0.
	unsigned char repeatKey = 0;
	float repeatDelay = 0.0f;
	// Relative motion in pixels since the previous poll.
	int32_t mouseDX = 0;
	int32_t mouseDY = 0;
	// SDL's button mask: bit n-1 while SDL button n is down (1 left, 2 middle, 4 right).
	uint32_t mouseButtons = 0;
	NUtilVector<QELTJoyAxisState> joyAxes;
	NUtilVector<QELTJoyButtonState> joyButtons;
	NUtilVector<QELTJoyHatState> joyHats;
	NUtilVector<QELTJoyBallState> joyBalls;
	// SDL controller order: left x, left y, right x, right y, left trigger, right trigger.
	NUtilVector<QELTJoyAxisState> padAxes;
	// SDL controller order: A, B, X, Y, Back, Guide, Start, the two sticks, the two
	// shoulders, d-pad up, down, left, right.
	NUtilVector<QELTJoyButtonState> padButtons;
};
