#pragma once

#include "HalcyraGame.h"

// Every tuning of the picture chain at the value that leaves the picture as it is: no colour
// look-up, the composite pass's sharpness, bleed, artefact and persistence 0, and a flat glass
// (no curve, scanlines, dimming or light; saturation 1, the whole picture at a pixel aspect of
// 7/6, which the glass shows unstretched).
inline void UseNeutralSignal(HalcyraGame& game)
{
	game.NTSCLUTBlend = game.Sharp = game.Bleed = game.NTSC = game.Pers = 0.0f;
}

inline void UseNeutralGlass(HalcyraGame& game)
{
	game.ScanOpacity = game.Dim = game.Refl = game.Barrel = 0.0f;
	game.DiffuseLight = game.SpecularLight = game.FresnelLight = 0.0f;
	game.Sat = game.Overscan = 1.0f;
	game.PixelAspectRatio = 7.0f / 6.0f;
}
