/*
 * Paints cells of the player's minimap through MinimapComponent and compares the texels with what
 * the pictures should give. A test sets the pictures, origin and records, then Fill, OnChange or
 * Reveal paints. ReadBack copies the texture into the fixture's texels, which Texel, Unlike and
 * Painted inspect, so a painting has to be followed by a ReadBack before it can be checked. The
 * expected coordinates follow one rule: a room's cell is 7 by 7 texels and starts at 6 + 6 * (room
 * - origin) on each axis.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "MinimapComponent.h"
#include "NEntity.h"
#include "NImage.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "NTextureLock.h"
#include "Player.h"
#include "PlayerMinimapFixture.h"
#include "TextureReadback.h"

// The player's minimap texture painted from pictures in known colours, read back from GL.

namespace
{
const NColor8 BLACK(0, 0, 0, 255);
const NColor8 WHITE(255, 255, 255, 255);

// Each pixel tells where it lies: red 4x, green 4y, no blue.
NColor8 Where(int x, int y)
{
	// The 60-pixel pictures reach 4 * 59 = 236, while a coordinate of 64 would wrap to 0. Pixel
	// (0, 0) comes out as opaque black, which Painted takes for unpainted, but the origin room's
	// cell starts at 6.
	return NColor8((uint8_t)(4 * x), (uint8_t)(4 * y), 0, 255);
}

NImage Drawn(int width, int height, NColor8 (*colour)(int x, int y))
{
	NImage picture;
	picture.init(width, height, 4, -1);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			picture.setPixel(x, y, colour(x, y));
	return picture;
}

NImage Plain(int width, int height, NColor8 colour)
{
	NImage picture;
	picture.init(width, height, 4, -1);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			picture.setPixel(x, y, colour);
	return picture;
}

class MinimapPaintingGL : public PlayerMinimapFixture
{
protected:
	void SetUp() override
	{
		PlayerMinimapFixture::SetUp();
		ASSERT_NE(minimap->minimapTexture, nullptr);
		minimap->OnChange(NHashedString("Painted"));
		minimap->baseImage = Drawn(60, 60, Where);
		// Where has no blue, and an overlay pixel with blue replaces such a base pixel. The empty
		// picture keeps that merge out of the tests that expect the colours of Where.
		minimap->overlayImage = NImage();
	}

	// Room (x, y) painted as the room discovery paints it: one lock.
	void Fill(int x, int y, int collected = 0, int total = 0)
	{
		// The lock lasts until Fill returns, so no test reads the texture back while it is held.
		NTextureLock lock(minimap->minimapTexture);
		minimap->FillRoom(minimap->currentMinimap, x, y, collected, total, lock.Rect());
	}

	// The texture as GL holds it.
	void ReadBack() { texels = ReadRGBA(minimap->minimapTexture, 256, 256); }
	// Reads the copy of the last ReadBack, row by row at four bytes a texel: (15, 15) starts at
	// byte (15 * 256 + 15) * 4 = 15420.
	NColor8 Texel(int x, int y) const
	{
		const uint8_t* t = &texels[((size_t)y * 256 + x) * 4];
		return NColor8(t[0], t[1], t[2], t[3]);
	}
	// The texels of the rectangle that do not hold the colour, as "x,y".
	std::string Unlike(int left, int top, int right, int bottom, NColor8 (*expected)(int x, int y)) const
	{
		// All four bounds are inclusive: 6 to 12 on both axes covers 49 texels. An empty result
		// means they all match.
		std::string wrong;
		for (int y = top; y <= bottom; ++y)
			for (int x = left; x <= right; ++x)
				if (!(Texel(x, y) == expected(x, y)))
					wrong += std::to_string(x) + "," + std::to_string(y) + " ";
		return wrong;
	}
	// Texels that two cells share count once. A picture must not hold opaque black where a cell
	// copies it, or the count falls short.
	int Painted() const
	{
		int painted = 0;
		for (int y = 0; y < 256; ++y)
			for (int x = 0; x < 256; ++x)
				painted += Texel(x, y) == BLACK ? 0 : 1;
		return painted;
	}

	std::vector<uint8_t> texels;
};

NColor8 Black(int, int)
{
	return BLACK;
}

TEST_F(MinimapPaintingGL, ACellCopiesItsBlockOfTheBasePictureNeighboursSharingAnEdge)
{
	minimap->originX = 2;
	minimap->originY = -1;
	Fill(2, -1);
	ReadBack();
	EXPECT_EQ(Unlike(6, 6, 12, 12, Where), "") << "the origin room";
	EXPECT_EQ(Painted(), 49);

	// The right neighbour covers column 12 again with what the picture holds then.
	for (int y = 0; y < 60; ++y)
		minimap->baseImage.setPixel(12, y, WHITE);
	// At offset 1 from the origin the block spans columns 12 to 18. Column 12 was painted before
	// and only changes colour, which leaves six new columns of seven texels, the 42 added below.
	Fill(3, -1);
	ReadBack();
	EXPECT_EQ(Describe(Texel(12, 9)), Describe(WHITE));
	EXPECT_EQ(Unlike(6, 6, 11, 12, Where), "");
	EXPECT_EQ(Unlike(13, 6, 18, 12, Where), "");
	EXPECT_EQ(Painted(), 49 + 42);
}

TEST_F(MinimapPaintingGL, CellsOffTheTextureAreClippedTexelByTexel)
{
	// Room -2 spans columns -6 to 0, so one column of 7 texels is left; room 41 spans 252 to 258,
	// so four columns are left, 28 texels.
	const struct
	{
		const char* what;
		int x;
		int y;
		int originX;
		int originY;
		int painted;
	} cases[] = {
	    {"left of the origin: the whole cell still", -1, 0, 0, 0, 49},
	    {"two columns left: its last column", -2, 0, 0, 0, 7},
	    {"three columns left: nothing", -3, 0, 0, 0, 0},
	    {"two rows above: its last row", 0, -2, 0, 0, 7},
	    {"at the far edge: its first four columns", 41, 0, 0, 0, 28},
	    {"one past it: nothing", 42, 5, 0, 0, 0},
	    {"the origin far off", 0, 0, 100, 100, 0},
	    {"as far as ints go", INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0},
	    {"as far the other way", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0},
	};
	// White out to the texture's full size makes a lower count come from clipping, not from the
	// picture's edge.
	minimap->baseImage = Plain(256, 256, WHITE);
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A new name for each case makes OnChange clear the texture; under an unchanged name the
		// earlier cells would stay and be counted.
		minimap->OnChange(NHashedString(c.what));
		// The distance to the origin must not wrap: in 32 bits INT_MAX - INT_MIN would become -1,
		// the offset of the first case, and paint a whole cell where none is expected.
		minimap->originX = c.originX;
		minimap->originY = c.originY;
		Fill(c.x, c.y);
		ReadBack();
		EXPECT_EQ(Painted(), c.painted);
	}
}

TEST_F(MinimapPaintingGL, TheMarkerShowsWhileTheRoomHoldsGemsLeft)
{
	// Five pixels of their own around the marker picture's centre (5, 1).
	minimap->markerImage = Plain(8, 3, WHITE);
	const struct
	{
		int x;
		int y;
		NColor8 colour;
	} marker[] = {{5, 0, NColor8(10, 0, 0, 255)},
	              {4, 1, NColor8(20, 0, 0, 255)},
	              {5, 1, NColor8(30, 0, 0, 255)},
	              {6, 1, NColor8(40, 0, 0, 255)},
	              {5, 2, NColor8(50, 0, 0, 255)}};
	for (const auto& m : marker)
		minimap->markerImage.setPixel(m.x, m.y, m.colour);
	const struct
	{
		int collected;
		int total;
		bool marked;
	} cases[] = {{0, 1, true}, {2, 3, true}, {1, 1, false}, {0, 0, false}, {4, 3, false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.collected) + " of " + std::to_string(c.total));
		// Fill copies the base block again, so a marker does not outlast its case: 1 of 1, painted
		// after 2 of 3, has to show the plain cell.
		Fill(1, 1, c.collected, c.total);
		ReadBack();
		// Room (1, 1)'s centre is texel (15, 15); the picture's rows land on the texture's columns.
		const std::string expected = c.marked ? "10,0,0,255 20,0,0,255 30,0,0,255 40,0,0,255 50,0,0,255"
		                                      : Describe(Where(14, 15)) + " " + Describe(Where(15, 14)) + " " +
		                                            Describe(Where(15, 15)) + " " + Describe(Where(15, 16)) +
		                                            " " + Describe(Where(16, 15));
		// Marker pixel (x, y) lands on texel (14 + y, 10 + x): (4, 1) goes to (15, 14) and (5, 0)
		// to (14, 15).
		EXPECT_EQ(Describe(Texel(14, 15)) + " " + Describe(Texel(15, 14)) + " " + Describe(Texel(15, 15)) + " " +
		              Describe(Texel(15, 16)) + " " + Describe(Texel(16, 15)),
		          expected);
		EXPECT_EQ(Unlike(12, 12, 18, 13, Where), "") << "the rest of the cell";
	}
}

TEST_F(MinimapPaintingGL, AnOverlayCellMergesIntoTheBasePictureOnce)
{
	const NColor8 GREEN(0, 200, 0, 255);
	const NColor8 BLUE(0, 0, 200, 255);
	const NColor8 CYAN(0, 200, 200, 255);
	// Blue decides pixel by pixel: an overlay pixel with blue replaces a base pixel without any,
	// and in the other cases the base pixel stays.
	const struct
	{
		const char* what;
		NColor8 base;
		NColor8 overlay;
		NColor8 painted;
	} cases[] = {
	    {"blue over a base without blue", GREEN, BLUE, BLUE},
	    {"a base with blue keeps its look", CYAN, BLUE, CYAN},
	    {"an overlay without blue does nothing", GREEN, NColor8(200, 200, 0, 255), GREEN},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		minimap->baseImage = Plain(30, 30, c.base);
		minimap->overlayImage = Plain(30, 30, c.overlay);
		Fill(0, 0);
		ReadBack();
		EXPECT_EQ(Describe(Texel(9, 9)), Describe(c.painted));
		EXPECT_EQ(Describe(Texel(6, 12)), Describe(c.painted));
		EXPECT_EQ(Describe(minimap->baseImage.getPixel(9, 9)), Describe(c.painted)) << "kept by the picture";
		EXPECT_EQ(Describe(minimap->baseImage.getPixel(20, 20)), Describe(c.base)) << "only the cell merges";
	}
	// Painted again, the merged cell copies what it holds now, without merging again.
	minimap->baseImage = Plain(30, 30, GREEN);
	minimap->overlayImage = Plain(30, 30, BLUE);
	Fill(0, 0);
	// The merged pixels now have blue, so this overlay is ignored; a second merge would give 90
	// instead of 200.
	minimap->overlayImage = Plain(30, 30, NColor8(0, 0, 90, 255));
	Fill(0, 0);
	ReadBack();
	EXPECT_EQ(Describe(Texel(9, 9)), Describe(BLUE));
}

TEST_F(MinimapPaintingGL, ChangingTheMinimapRepaintsItsRecordsOnBlack)
{
	minimap->discoveredRooms[NHashedString("Other")][0][0] = MinimapCellDeets{0, 0};
	minimap->discoveredRooms[NHashedString("Other")][2][1] = MinimapCellDeets{0, 0};
	minimap->discoveredRooms[NHashedString("Painted")][1][1] = MinimapCellDeets{0, 0};
	// Fill records nothing, so this cell tells the outcomes apart: a clear would remove it, and a
	// repaint would add room (1, 1) and make 98 texels.
	Fill(5, 5);
	minimap->OnChange(NHashedString("Painted"));
	ReadBack();
	EXPECT_EQ(Painted(), 49) << "the current minimap again neither clears nor repaints";
	EXPECT_EQ(Unlike(36, 36, 42, 42, Where), "");

	minimap->OnChange(NHashedString("Other"));
	ReadBack();
	EXPECT_EQ(minimap->currentMinimap, NHashedString("Other"));
	EXPECT_EQ(Painted(), 98);
	EXPECT_EQ(Unlike(6, 6, 12, 12, Where), "");
	EXPECT_EQ(Unlike(18, 12, 24, 18, Where), "");
	EXPECT_EQ(Unlike(0, 0, 5, 255, Black), "") << "opaque black where nothing is recorded";

	minimap->OnChange(NHashedString("Empty"));
	ReadBack();
	EXPECT_EQ(Painted(), 0);
}

TEST_F(MinimapPaintingGL, RevealPaintsTheLoadedRoomsWithoutMarkersUntilTheNextMinimap)
{
	minimap->discoveredRooms[NHashedString("Painted")][0][0] = MinimapCellDeets{0, 3};
	halcyra->world.rooms[0][0];
	halcyra->world.rooms[3][2];
	minimap->Reveal();
	ReadBack();
	EXPECT_EQ(Unlike(6, 6, 12, 12, Where), "") << "no marker on a revealed cell";
	EXPECT_EQ(Unlike(24, 18, 30, 24, Where), "");
	EXPECT_EQ(Painted(), 98);
	// The count is that of the columns, the outer index: recording room (3, 2) would add column 3
	// and make it 2.
	EXPECT_EQ(minimap->discoveredRooms[NHashedString("Painted")].count, 1u) << "nothing recorded";

	// The detour over another name is needed because OnChange to the current one does nothing.
	minimap->OnChange(NHashedString("Other"));
	minimap->OnChange(NHashedString("Painted"));
	ReadBack();
	EXPECT_EQ(Painted(), 49) << "only the recorded room is back";

	minimap->OnChange(NHashedString());
	minimap->Reveal();
	ReadBack();
	EXPECT_EQ(Painted(), 0) << "no minimap, nothing revealed";
}

// The shipped pictures are indexed; the texture takes their colours.
TEST_F(MinimapPaintingGL, IndexedPicturesPaintTheirColours)
{
	minimap->Init("iceworld_base.bmp", "iceworld_overlay.bmp", 0, 0, 3, 1, 1, 1, NHashedString("Ice World"));
	NImage shipped;
	ASSERT_TRUE(shipped.loadBMP("iceworld_base.bmp"));
	// Without this the test could pass on a picture that has no palette to look colours up in.
	ASSERT_EQ(shipped.bytesPerPixel, 1);
	Fill(1, 0);
	ReadBack();
	std::string wrong;
	for (int y = 6; y <= 12; ++y)
		for (int x = 12; x <= 18; ++x)
			if (!(Texel(x, y) == shipped.getPixel(x, y)))
				wrong += std::to_string(x) + "," + std::to_string(y) + " ";
	EXPECT_EQ(wrong, "");
}

TEST_F(MinimapPaintingGL, EachComponentHoldsOneReferenceToTheSharedTexture)
{
	const NHashedString name(MinimapComponent::TEXTURE_NAME);
	auto count = [&] {
		const auto* entry = NTexMgr::GetInstance()->textures.find(name);
		return entry ? entry->entry.value.count : 0;
	};
	const int before = count();
	{
		// The end of the inner scope destroys the entity with its component, which gives the
		// reference back before the next count.
		NEntity other;
		MinimapComponent* second = other.AddComponent<MinimapComponent>();
		EXPECT_EQ(second->minimapTexture, minimap->minimapTexture);
		EXPECT_EQ(count(), before + 1);
	}
	EXPECT_EQ(count(), before);
	Fill(0, 0);
	ReadBack();
	EXPECT_EQ(Painted(), 49) << "the player's texture lives on";
}
} // namespace
