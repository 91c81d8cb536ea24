/*
 * Keeps the minimap texture in step with the discovered rooms. A change of minimap blackens the
 * whole texture and repaints each recorded room, while a single room goes through FillRoom, which
 * copies its cell from baseImage and then puts the marker on top. baseImage is shared state:
 * MergeOverlay may rewrite a cell of it, so the merge has to come before the copy. The caller
 * holds the texture lock and passes its rectangle down.
 */
#include "MinimapComponent.h"

#include "ForEachRoom.h"
#include "HalcyraGame.h"
#include "MinimapCell.h"
#include "NExceptionContext.h"
#include "NTextureLock.h"

// The texture "MINIMAP_TEXTURE": black where the player has not been, a cell of the current
// minimap's base picture for every discovered room, and a plus-shaped marker on cells whose room
// still holds gems.

namespace
{
const NColor8 UNEXPLORED(0, 0, 0, 255);

// Which texel of the marker picture lands on which texel around the cell's centre.
struct MarkerTexel
{
	int pictureX;
	int pictureY;
	int dx;
	int dy;
};
// The picture is read transposed: the offset in its rows becomes dx and the offset in its columns
// dy, so texel (5, 0), one row before the centre (5, 1), lands at dx -1.
const MarkerTexel MARKER[] = {
    {5, 0, -1, 0}, {4, 1, 0, -1}, {5, 1, 0, 0}, {6, 1, 0, 1}, {5, 2, 1, 0},
};

// Compared in 64 bits, before the callers narrow to int, so that a far-off cell cannot wrap round
// into the picture.
bool Inside(const NImage& picture, int64_t x, int64_t y)
{
	return x >= 0 && y >= 0 && x < picture.width && y < picture.height;
}

// Transparent black outside the picture, as the picture itself answers.
NColor8 PixelOf(const NImage& picture, int64_t x, int64_t y)
{
	return Inside(picture, x, y) ? picture.getPixel((int)x, (int)y) : NColor8(0, 0, 0, 0);
}

} // namespace

void MinimapComponent::FillRoom(NHashedString, int x, int y, int collected, int total, NLockRect<NColor8>* rect)
{
	static const NHashedString Context("FillRoom");
	const NExceptionContext context(Context);
	// Callers may pass on the result of a lock unchecked; a null rect paints nothing.
	if (!minimapTexture || !rect)
		return;
	const MinimapCell cell(x, y, originX, originY);
	MergeOverlay(cell.left, cell.top, cell.CentreX(), cell.CentreY());
	for (int64_t j = cell.top; j < cell.top + MinimapCell::SIDE; ++j)
	{
		for (int64_t i = cell.left; i < cell.left + MinimapCell::SIDE; ++i)
		{
			if (rect->Contains(i, j))
				rect->At((int)i, (int)j) = PixelOf(baseImage, i, j);
		}
	}
	// 1 of 3 gems gets the marker; 3 of 3, or the 0 of 0 that Reveal passes, leaves the plain
	// cell.
	if (collected < total)
		PaintMarker(cell.CentreX(), cell.CentreY(), *rect);
}

void MinimapComponent::MergeOverlay(int64_t left, int64_t top, int64_t centreX, int64_t centreY)
{
	// The blue of the centre texel decides for the whole cell: the overlay must have some and the
	// base none. A centre outside the overlay reads as 0 and merges nothing.
	if (PixelOf(overlayImage, centreX, centreY).b == 0 || PixelOf(baseImage, centreX, centreY).b != 0)
		return;
	for (int64_t j = top; j < top + MinimapCell::SIDE; ++j)
	{
		for (int64_t i = left; i < left + MinimapCell::SIDE; ++i)
		{
			if (Inside(baseImage, i, j) && Inside(overlayImage, i, j))
				baseImage.setPixel((int)i, (int)j, overlayImage.getPixel((int)i, (int)j));
		}
	}
}

void MinimapComponent::PaintMarker(int64_t centreX, int64_t centreY, NLockRect<NColor8>& rect) const
{
	for (const MarkerTexel& texel : MARKER)
	{
		const int64_t x = centreX + texel.dx;
		const int64_t y = centreY + texel.dy;
		if (rect.Contains(x, y))
			rect.At((int)x, (int)y) = markerImage.getPixel(texel.pictureX, texel.pictureY);
	}
}

void MinimapComponent::OnChange(NHashedString minimap)
{
	if (minimap == currentMinimap)
		return;
	currentMinimap = minimap;
	NTextureLock lock(minimapTexture);
	NLockRect<NColor8>* rect = lock.Rect();
	if (!rect)
		return;
	// The texel count is multiplied as long long, so large dimensions do not overflow int.
	for (long long i = 0, texels = (long long)rect->width * rect->height; i < texels; ++i)
		rect->pixels[i] = UNEXPLORED;
	// Looked up with find, so a minimap without records stays black and gains no empty entry.
	const auto* records = discoveredRooms.find(minimap);
	if (!records)
		return;
	ForEachRoom(records->entry.value, [&](int x, int y, const MinimapCellDeets& record) {
		FillRoom(minimap, x, y, record.collected, record.total, rect);
	});
}

void MinimapComponent::Reveal()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (currentMinimap == NHashedString() || !minimapTexture || !game)
		return;
	NTextureLock lock(minimapTexture);
	// The rooms are painted but not added to discoveredRooms, so a later change of minimap clears
	// those that have no record.
	ForEachRoom(game->world.rooms,
	            [&](int x, int y, const HalcyraRoom&) { FillRoom(currentMinimap, x, y, 0, 0, lock.Rect()); });
}
