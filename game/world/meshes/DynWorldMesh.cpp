/*
 * Keeps a list of placed animated tiles and turns it into quads at each draw. ConstructWorldMesh
 * fills the list; RenderWith locks the vertex streams, has WriteTile pick each tile's current
 * frame, and draws whenever a batch is full. Tiles hold indices into the world's sheets, which
 * Resolve checks both when placing and when drawing. RenewDynamic must have made the buffers
 * before anything is drawn.
 */
#include "DynWorldMesh.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "HalcyraWorld.h"
#include "MeshBuffers.h"
#include "NBaseGame.h"
#include "NIndBuf.h"
#include "NRenderer.h"
#include "NVertBuf.h"
#include "WorldMaterial.h"
#include "WorldQuads.h"

namespace
{
// The animated tile a placed tile names, or null once its sheet, its tile or its frames are gone.
const AnimatedTile* Resolve(const HalcyraWorld& world, const AnimatedTileInst& inst)
{
	// Sheet, tile and frames are checked in this order because each lookup relies on the index
	// before it. Negative values are ruled out before the casts to unsigned.
	if (inst.sheet < 0 || (unsigned int)inst.sheet >= world.sheets.count)
		return nullptr;
	const PerPaletteDatum& sheet = world.sheets[(unsigned int)inst.sheet];
	if (inst.tile < 0 || (unsigned int)inst.tile >= sheet.animatedTiles.count)
		return nullptr;
	const AnimatedTile& tile = sheet.animatedTiles[(unsigned int)inst.tile];
	return tile.frames.count > 0 ? &tile : nullptr;
}

float GameTime()
{
	const NBaseGame* const game = NBaseGame::GetRunningInstance();
	return game ? game->gameTime : 0.0f;
}
} // namespace

DynWorldMesh::DynWorldMesh()
{
	// Called from a constructor, this runs the class's own version even if a class is derived from
	// it.
	RenewDynamic();
	NRenderer::GetInstance()->RegisterDynamicResource(this);
}

DynWorldMesh::~DynWorldMesh()
{
	ReleaseDynamic();
	NRenderer::GetInstance()->UnregisterDynamicResource(this);
}

void DynWorldMesh::ReleaseDynamic()
{
	FreeMeshBuffers(*this);
	phases.reset();
}

void DynWorldMesh::RenewDynamic()
{
	// Drops what an earlier call made, so renewing twice does not leak buffers.
	ReleaseDynamic();
	const int vertices = BATCH_QUADS * WorldQuads::VERTICES;
	// One array of zeros is the starting content of all three streams; WriteTile puts in the real
	// values before a quad is drawn.
	std::vector<float> zeros((size_t)vertices * 3, 0.0f);
	NVertStr streams[WorldQuads::STREAMS];
	WorldQuads::Describe(streams, zeros.data(), zeros.data(), zeros.data(), true);
	std::vector<unsigned short> indices((size_t)BATCH_QUADS * WorldQuads::INDICES);
	// The indices never change afterwards: place n in a batch uses the same vertices whichever
	// tile is written there, so a partly filled batch only needs a smaller count.
	WriteQuadIndices(indices.data(), BATCH_QUADS);
	vertexBuffer = new NVertBuf(streams, WorldQuads::STREAMS, vertices, false);
	indexBuffer = new NIndBuf(indices.data(), (int)indices.size(), false);
	phases = std::make_unique<float[]>(PHASES);
	for (int i = 0; i < PHASES; ++i)
		phases[i] = (float)std::ldexp((double)rand(), -31);
}

void DynWorldMesh::ConstructWorldMesh(const HalcyraWorld& source, RECT rooms, bool foreground)
{
	tiles.clear();
	// Kept by address, so the world has to outlive the draws made from this list.
	world = &source;
	overworld = source.overworld;
	const float z = foreground ? FOREGROUND_Z : BACKGROUND_Z;
	WorldQuads::ForEachCell(source, rooms, foreground,
	                        [&](POINT, POINT, const HalcyraTile& tile, float x, float y)
	                        {
		                        if (tile.kind != HalcyraTile::KIND_ANIMATED || tile.IsEmpty() ||
		                            tile.sheet < 0 || (unsigned int)tile.sheet >= source.sheets.count)
			                        return;
		                        const PerPaletteDatum& sheet = source.sheets[(unsigned int)tile.sheet];
		                        AnimatedTileInst inst;
		                        inst.x = x;
		                        inst.y = y;
		                        inst.z = z;
		                        inst.sheet = tile.sheet;
		                        // For an animated tile, column is the index into the sheet's
		                        // animated tiles, not a place in the sheet image.
		                        inst.tile = tile.column;
		                        inst.uScale = sheet.uScale;
		                        inst.vScale = sheet.vScale;
		                        inst.uOrigin = sheet.uOrigin;
		                        inst.vOrigin = sheet.vOrigin;
		                        inst.foreground = foreground;
		                        if (sheet.InAtlas() && Resolve(source, inst))
			                        tiles.push(inst);
	                        });
}

// With period 2, phase 0 and 4 frames, time 5 gives t = 2.5 and 10 steps, and 10 mod 4 shows frame
// 2.
int DynWorldMesh::FrameAt(float gameTime, float period, float phase, int frames)
{
	// Written as a negated comparison so that a NaN period is caught too.
	if (frames < 1 || !(period > 0.0f) || !std::isfinite(period))
		return 0;
	float t = gameTime / period;
	t += phase;
	// The remainder is taken in double, before the cast to int, so a very large step count cannot
	// overflow the int.
	const double step = std::fmod(std::trunc((double)(t * (float)frames)), (double)frames);
	if (!std::isfinite(step))
		return 0;
	// fmod keeps the sign of the step: time -0.5 with period 2 and 4 frames gives -1, which
	// becomes frame 3.
	return step < 0.0 ? (int)(step + frames) : (int)step;
}

float DynWorldMesh::PhaseOf(unsigned int position) const
{
	// The table repeats: position 130 shares the phase of position 2.
	return phases ? phases[position % PHASES] : 0.0f;
}

void DynWorldMesh::RenderWith(NRenderer* renderer, NRenderableInst*)
{
	float* streams[WorldQuads::STREAMS] = {};
	// The lock comes last, so that a failed check returns with no stream left locked.
	if (tiles.count == 0 || !world || !vertexBuffer || !indexBuffer || !WorldMaterial::AtlasLoaded() ||
	    !LockStreams(streams))
		return;
	int written = 0;
	for (unsigned int i = 0; i < tiles.count; ++i)
	{
		// A skipped tile does not advance written, so the batch has no gaps. 300 drawable tiles
		// make batches of 128, 128 and 44.
		if (!WriteTile(i, written, streams))
			continue;
		if (++written < BATCH_QUADS)
			continue;
		// The streams are unlocked for the draw and locked again for the next batch, which starts
		// over at place 0.
		UnlockStreams();
		DrawBatch(renderer, written);
		written = 0;
		if (!LockStreams(streams))
			return;
	}
	UnlockStreams();
	// Nothing is left to draw when the tiles filled the last batch exactly.
	if (written > 0)
		DrawBatch(renderer, written);
}

bool DynWorldMesh::WriteTile(unsigned int position, int place, float** streams) const
{
	const AnimatedTileInst& inst = tiles[position];
	const AnimatedTile* tile = Resolve(*world, inst);
	if (!tile)
		return false;
	const PerPaletteDatum& sheet = world->sheets[(unsigned int)inst.sheet];
	// The phase follows the list position, not the place in the batch, so a tile keeps its phase
	// when others are skipped.
	const float phase = tile->randomPhase ? PhaseOf(position) : 0.0f;
	const AnimatedTileFrame& frame =
	    tile->frames[(unsigned int)FrameAt(GameTime(), tile->period, phase, (int)tile->frames.count)];
	const AnimatedTileFrame& first = tile->frames[0];
	const HalcyraTile shown{frame.column, frame.row, HalcyraTile::KIND_PLAIN, inst.sheet};
	// The cell type comes from the first frame, so it stays the same while the animation runs;
	// only the shown tile changes.
	const float depth = WorldQuads::StereoDepth(*world, sheet, sheet.CellType(first.column, first.row), shown,
	                                            inst.foreground, overworld, true);
	WorldQuads::WritePositions(streams[0] + place * WorldQuads::POSITION_FLOATS, inst.x, inst.y, inst.z);
	WorldQuads::WriteTexCoords(streams[1] + place * WorldQuads::TEXCOORD_FLOATS, inst.uScale, inst.vScale,
	                           inst.uOrigin, inst.vOrigin, frame.column, frame.row);
	WorldQuads::WriteDepth(streams[2] + place * WorldQuads::DEPTH_FLOATS, depth);
	return true;
}

// All three streams or none: a stream that cannot be written leaves the others unlocked.
bool DynWorldMesh::LockStreams(float** streams)
{
	for (int i = 0; i < WorldQuads::STREAMS; ++i)
	{
		streams[i] = static_cast<float*>(vertexBuffer->lockStream(i, true, false));
		if (!streams[i])
		{
			for (int locked = 0; locked < i; ++locked)
				vertexBuffer->unlockStream(locked);
			return false;
		}
	}
	return true;
}

void DynWorldMesh::UnlockStreams()
{
	for (int i = 0; i < WorldQuads::STREAMS; ++i)
		vertexBuffer->unlockStream(i);
}

void DynWorldMesh::DrawBatch(NRenderer* renderer, int quads)
{
	renderer->setVertexBuffer(vertexBuffer);
	renderer->setIndexBuffer(indexBuffer);
	renderer->render(quads * 2);
}

void DynWorldMesh::OnPaletteDataClearedForMesh()
{
	// An empty list also makes RenderWith return before it uses the world.
	tiles.clear();
}
