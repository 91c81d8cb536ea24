#pragma once

// One frame's snapshot of the input devices: the state of SDL scancodes 0..255
// (non-zero while down).
struct CompleteInputState
{
	unsigned char keys[256] = {};
};
