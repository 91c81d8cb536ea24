#pragma once

#include <memory>
#include <vector>

#include "NMesh.h"
#include "RECT.h"

class HalcyraWorld;

// The plain and custom tiles of one layer of a rectangle of rooms, built once per room compilation
// from the tile atlas. Its parameters go to the informant it defers to (its entity). 16-bit indices
// reach 16384 quads: a layer with more is split into chunks of that many, each with its own buffers,
// drawn in order; the mesh's own buffers hold the first.
class WorldMesh : public NMesh
{
public:
	static constexpr float BACKGROUND_Z = 15.0f;
	static constexpr float FOREGROUND_Z = -5.0f;

	WorldMesh() = default;
	~WorldMesh() override;
	WorldMesh(const WorldMesh&) = delete;
	WorldMesh& operator=(const WorldMesh&) = delete;

	void RenderWith(NRenderer* renderer, NRenderableInst* instance) override;

	// Rebuilds the layer's quads; a layer without plain or custom tiles leaves the mesh without buffers.
	void ConstructWorldMesh(const HalcyraWorld& world, RECT rooms, bool foreground);

	// The chunks after the first.
	const std::vector<std::unique_ptr<NMesh>>& ExtraChunks() const { return extraChunks; }

private:
	void FreeBuffers();

	std::vector<std::unique_ptr<NMesh>> extraChunks;
};
