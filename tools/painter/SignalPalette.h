#pragma once

#include "Palette.h"

// The console's 64-colour palette, made from composite-signal voltages through the YIQ colour
// space: four luma rows of sixteen columns (the bright grey, twelve hues, the dark grey and two
// blacks), entries 64 to 254 black and entry 255 magenta, the transparent colour. At the default
// settings it is the reference palette that the NTSC pass maps every picture through. The game's
// picture code will make the same palette at run time; once it can be linked here, this copy goes.
class SignalPalette
{
public:
	// Hue offset in radians and the weights of the sine (I) and cosine (Q) hue axes.
	static constexpr float DEFAULT_TINT = 5.1831856f;
	static constexpr float DEFAULT_I_SCALAR = 1.75f;
	static constexpr float DEFAULT_Q_SCALAR = 1.0f;

	// The display colour of one signal value, alpha 255.
	static NColor8 FromYIQ(float y, float i, float q);
	// The scalars only bend the direction of each hue and must be above 0.
	static Palette Make(float hue, float iScalar, float qScalar);
	static Palette Reference();
};
