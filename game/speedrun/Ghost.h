#pragma once

#include "NActorEntity.h"
#include "NMat4.h"

class SpeedrunComponent;

// The replay ghost of a speedrun: an actor drawn as a 16 x 24 sprite of the ghost sheet where a
// recorded run was at the current course time. The speedrun component that owns it places it in
// every commit phase; without playback samples it stays hidden. It has no identifier, so saving it
// stores nothing.
class Ghost : public NActorEntity
{
	NRTTI_DECLARE(Ghost, NActorEntity)

public:
	// The sheet's frames: a quarter of its width and three eighths of its height, three to a row,
	// the row facing -x half the sheet down; six frame steps a second.
	static constexpr float FRAME_WIDTH = 0.25f;
	static constexpr float FRAME_HEIGHT = 0.375f;
	static constexpr int FRAMES = 3;
	static constexpr float LEFT_ROW = 0.5f;
	static constexpr float FRAMES_PER_SECOND = 6.0f;

	// Its renderable, spatial, physics, camera, facing and anaglyph components in that order, and
	// its sprite in the world's sprite group where the game has a sprite quad; facing +x, depth 0.
	Ghost();
	// The sprite goes (out of every render group) before the components and the tick lists.
	~Ghost() override;

	void Tick_CalcUpdate(float time, unsigned char group) override;
	// In every commit phase of both lists, the owner component places it.
	void Tick_CommitUpdate(float time, unsigned char group) override;
	// The stereo values, "wvpMat" and "uvMat"; every other name goes to the actor's base.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The frame of the sheet at the render time, as scale times translation.
	NMat4 SheetFrame(float renderTime);

	// Not owned: the component that drives it; null until set.
	SpeedrunComponent* ownerComponent = nullptr;
};
