/*
 * Builds the unmoving tiles of one layer into static buffers that are drawn unchanged until the
 * next construction. ConstructWorldMesh walks the cells, gathers quads in QuadArrays and uploads
 * them in chunks of at most MAX_QUADS. The first chunk goes into the mesh itself and the rest into
 * extraChunks, so drawing and freeing have to cover both.
 */
#include "WorldMesh.h"

#include <algorithm>

#include "HalcyraWorld.h"
#include "MeshBuffers.h"
#include "WorldMaterial.h"
#include "WorldQuads.h"

namespace
{
// The quads of a layer as they are made, one array per stream.
struct QuadArrays
{
	std::vector<float> positions;
	std::vector<float> texCoords;
	std::vector<float> depths;

	// Any of the three arrays would do, since Append grows them together by one quad.
	int Quads() const { return (int)(depths.size() / WorldQuads::DEPTH_FLOATS); }

	void Reserve(size_t quads)
	{
		positions.reserve(quads * WorldQuads::POSITION_FLOATS);
		texCoords.reserve(quads * WorldQuads::TEXCOORD_FLOATS);
		depths.reserve(quads * WorldQuads::DEPTH_FLOATS);
	}

	void Append(float x, float y, float z, const PerPaletteDatum& sheet, POINT cell, float depth)
	{
		positions.resize(positions.size() + WorldQuads::POSITION_FLOATS);
		texCoords.resize(texCoords.size() + WorldQuads::TEXCOORD_FLOATS);
		depths.resize(depths.size() + WorldQuads::DEPTH_FLOATS);
		// The addresses are taken after the resizing, which can move the arrays.
		WorldQuads::WritePositions(&positions[positions.size() - WorldQuads::POSITION_FLOATS], x, y, z);
		WorldQuads::WriteTexCoords(&texCoords[texCoords.size() - WorldQuads::TEXCOORD_FLOATS], sheet.uScale,
		                           sheet.vScale, sheet.uOrigin, sheet.vOrigin, cell.x, cell.y);
		WorldQuads::WriteDepth(&depths[depths.size() - WorldQuads::DEPTH_FLOATS], depth);
	}

	// Quads first .. first + count - 1 as the mesh's static buffers.
	void Upload(NMesh& mesh, int first, int count)
	{
		NVertStr streams[WorldQuads::STREAMS];
		WorldQuads::Describe(streams, &positions[(size_t)first * WorldQuads::POSITION_FLOATS],
		                     &texCoords[(size_t)first * WorldQuads::TEXCOORD_FLOATS],
		                     &depths[(size_t)first * WorldQuads::DEPTH_FLOATS], false);
		// Indices start at 0 in every chunk, because the stream pointers already begin at quad
		// first. Being 16-bit, they also limit how many quads a chunk can hold.
		std::vector<unsigned short> indices((size_t)count * WorldQuads::INDICES);
		WriteQuadIndices(indices.data(), count);
		SetMeshBuffers(mesh, streams, WorldQuads::STREAMS, count * WorldQuads::VERTICES, indices.data(),
		               (int)indices.size());
	}
};

// Quads of one room: a region's arrays start at this size and grow room by room.
const size_t QUADS_PER_ROOM = 896;
} // namespace

WorldMesh::~WorldMesh()
{
	FreeBuffers();
}

void WorldMesh::RenderWith(NRenderer* renderer, NRenderableInst* instance)
{
	if (!WorldMaterial::AtlasLoaded())
		return;
	NMesh::RenderWith(renderer, instance);
	for (const std::unique_ptr<NMesh>& chunk : extraChunks)
		chunk->RenderWith(renderer, instance);
}

void WorldMesh::ConstructWorldMesh(const HalcyraWorld& world, RECT rooms, bool foreground)
{
	// Freed first, so a region without drawable tiles ends up with no buffers instead of the old
	// ones.
	FreeBuffers();
	const bool overworld = world.overworld;
	const float z = foreground ? FOREGROUND_Z : BACKGROUND_Z;
	QuadArrays quads;
	quads.Reserve(QUADS_PER_ROOM);
	WorldQuads::ForEachCell(
	    world, rooms, foreground,
	    [&](POINT room, POINT cell, const HalcyraTile& tile, float x, float y)
	    {
		    // Animated tiles are passed over here; DynWorldMesh places those.
		    if ((tile.kind != HalcyraTile::KIND_PLAIN && tile.kind != HalcyraTile::KIND_CUSTOM) ||
		        tile.IsEmpty() || tile.sheet < 0 || (unsigned int)tile.sheet >= world.sheets.count)
			    return;
		    const PerPaletteDatum& sheet = world.sheets[(unsigned int)tile.sheet];
		    const POINT sheetCell = HalcyraWorld::SheetCellOf(tile, sheet);
		    // A negative sheet cell means there is no picture to show, so the tile gets no quad.
		    if (!sheet.InAtlas() || sheetCell.x < 0 || sheetCell.y < 0)
			    return;
		    // The type is asked for by room and cell, unlike in DynWorldMesh, which takes it from
		    // the sheet cell of the first frame.
		    const int type = world.GetCellTypeForAnaglyph(room, cell, foreground);
		    quads.Append(x, y, z, sheet, sheetCell,
		                 WorldQuads::StereoDepth(world, sheet, type, tile, foreground, overworld, false));
	    });
	const int total = quads.Quads();
	// With MAX_QUADS + 5 quads, the first pass uploads MAX_QUADS into this mesh and the second
	// puts 5 into an extra one. With none, the loop does not run.
	for (int first = 0; first < total; first += WorldQuads::MAX_QUADS)
	{
		const int count = std::min(WorldQuads::MAX_QUADS, total - first);
		if (first == 0)
			quads.Upload(*this, first, count);
		else
		{
			extraChunks.push_back(std::make_unique<NMesh>());
			quads.Upload(*extraChunks.back(), first, count);
		}
	}
}

void WorldMesh::FreeBuffers()
{
	FreeMeshBuffers(*this);
	// The chunks' buffers are released before clear destroys the meshes that point to them.
	for (const std::unique_ptr<NMesh>& chunk : extraChunks)
		FreeMeshBuffers(*chunk);
	extraChunks.clear();
}
