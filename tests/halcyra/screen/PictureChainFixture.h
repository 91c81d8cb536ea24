#pragma once

#include "HalcyraGameFixture.h"
#include "RecordedMapping.h"

class NMaterial;

// The started game for the tests of the picture chain: what its materials answer, read directly,
// and rectangles drawn into "Clean Frame" in frame pixels.
class PictureChainFixture : public HalcyraGameFixture
{
protected:
	static constexpr int FRAME_WIDTH = 256;
	static constexpr int FRAME_HEIGHT = 224;

	// What the material gives the parameter; it must answer it.
	static RecordedMapping Answer(NMaterial& material, const char* name);
	// A rectangle from frame pixel (x, y), drawn every frame over the room's clear colour. The quads
	// of one group may be drawn in any order, so overlapping ones say nothing of what shows.
	NMesh* FrameRect(int x, int y, int width, int height, NColor8 colour);
};
