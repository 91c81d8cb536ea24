#pragma once

#include "NString.h"

// The course timer's text: minutes, seconds and milliseconds, each through its own format from the
// string file "General", section "DialogHints" ("Minutes", "Seconds", "Millisecs"). Translators
// write those formats, so each must hold one int conversion; any other text shows the bare number.
class SpeedrunTimer
{
public:
	// The longest text drawn, in bytes, the terminating zero included.
	static constexpr int TEXT_SIZE = 64;

	// The three formats joined, read from the string tables now.
	static NString BuildFormat();
	// The time filled into a format BuildFormat made, in one static buffer that every call
	// reuses (a frame's draw allocates nothing). A time beyond the int range shows its largest.
	static const char* Text(const NString& format, float elapsed);
};
