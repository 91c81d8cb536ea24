#pragma once

#include <memory>

#include "AnimatedTileInst.h"
#include "NMesh.h"
#include "NUtilVector.h"
#include "RECT.h"

class HalcyraWorld;

// The animated tiles of one layer of a rectangle of rooms. Placing keeps a list of tiles; every draw
// writes their quads anew, each showing the frame the game clock selects, through one buffer of 128
// quads reused batch after batch. Buffers and random phases are rebuilt with the renderer's device
// resources, with which the mesh registers for its whole life.
class DynWorldMesh : public NMesh
{
public:
	static constexpr int BATCH_QUADS = 128;
	static constexpr int PHASES = 128;
	static constexpr float BACKGROUND_Z = 14.0f;
	static constexpr float FOREGROUND_Z = -6.0f;

	DynWorldMesh();
	~DynWorldMesh() override;
	DynWorldMesh(const DynWorldMesh&) = delete;
	DynWorldMesh& operator=(const DynWorldMesh&) = delete;

	// Draws nothing without buffers or when a stream cannot be written.
	void RenderWith(NRenderer* renderer, NRenderableInst* instance) override;
	void ReleaseDynamic() override;
	void RenewDynamic() override;

	// Places the layer's animated tiles whose sheet is loaded and in the atlas and whose animated
	// tile exists and has frames.
	void ConstructWorldMesh(const HalcyraWorld& world, RECT rooms, bool foreground);

	// The sheets the tiles were placed from are gone: the mesh forgets its tiles.
	void OnPaletteDataClearedForMesh();

	// The frame shown at the game time: frame 0 for a period that is not a positive finite number,
	// else trunc(t x frames) mod frames with t = time / period + phase, at any time.
	static int FrameAt(float gameTime, float period, float phase, int frames);

	const NUtilVector<AnimatedTileInst>& Tiles() const { return tiles; }
	// The phase of the tile at that list position; 0 while released.
	float PhaseOf(unsigned int position) const;

private:
	// Writes the tile's quad at the batch place; false when its sheet or tile is gone.
	bool WriteTile(unsigned int position, int place, float** streams) const;
	bool LockStreams(float** streams);
	void UnlockStreams();
	void DrawBatch(NRenderer* renderer, int quads);

	NUtilVector<AnimatedTileInst> tiles;
	// The world the tiles were placed from; their sheets are looked up there at each draw.
	const HalcyraWorld* world = nullptr;
	bool overworld = false;
	std::unique_ptr<float[]> phases;
};
