#pragma once

#include <cstdlib>

#include "NMaterial.h"

// The TV static behind the title screen, drawn on the full-frame static quad: every 15-second
// cycle of the engine clock (which runs while the game is paused) the static fades out to one of
// seven attract pictures and back in, each cycle showing the next picture.
//
// Seconds into a cycle: 0 to 5.5 full static; to 7.5 it fades to the picture; to 13 the picture
// alone; to 15 it fades back. The static opacity also weighs the NTSC look-up (see NTSCMaterial).
class StaticMaterial : public NMaterial
{
public:
	static constexpr int ATTRACT_IMAGES = 7;

	// Starts the loop now, on a random first picture; loads the effect and its ten textures.
	StaticMaterial();
	~StaticMaterial() override;
	StaticMaterial(const StaticMaterial&) = delete;
	StaticMaterial& operator=(const StaticMaterial&) = delete;

	// Restarts the loop at full static now, on a new random first picture.
	void Initialize();
	// The static opacity (0 to 1) now; secondHalf tells whether the cycle is past 7.5 s. Moves the
	// current picture on to this cycle's. An engine time before the loop's start counts as the
	// start.
	float GetAlpha(bool& secondHalf);

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The picture shown, 0 to 6 ("Texture_Attract_1" to "_7").
	int currentImage = 0;
	// Which picture the first cycle after a restart shows, less one: 0 to 6.
	int imageOffset = 0;
	// The engine time of the last (re)start.
	float loopStart = 0.0f;

	// trunc((value + 0.5) / 2^31 x 7) for a value of rand(): 0 to 6, also for rand() at its largest.
	static int ImageOffsetFor(int value);
	// value / 2^31 for a value of rand(): 0 to below 1.
	static float UnitFor(int value);
	// The same of a new rand() value each call.
	static int RandomImageOffset() { return ImageOffsetFor(rand()); }
	static float Random() { return UnitFor(rand()); }
};
