#pragma once

#include <cstdint>
#include <vector>

// Where the tile sheets of a map lie in the square tile atlas: shelves filled left to right in
// sheet order, each as tall as its tallest sheet. The side starts as the smallest power of two
// whose square holds the sheets' total area and doubles while the shelves run out, up to the
// largest side the renderer takes; at that side a sheet that still does not fit is left out.
class AtlasLayout
{
public:
	struct Size
	{
		int32_t width = 0;
		int32_t height = 0;
	};

	struct Placement
	{
		int32_t x = 0;
		int32_t y = 0;
		// False for a sheet left out: it has no pixels in the atlas.
		bool placed = true;
	};

	// 1 for a total area up to 1, else the smallest power of two, at least 2, whose square holds it.
	static int32_t SideFor(int64_t area);

	AtlasLayout(const std::vector<Size>& sheets, int32_t maxSide);

	int32_t Side() const { return side; }
	const std::vector<Placement>& Placements() const { return placements; }
	// True when some sheet was left out.
	bool Overflowed() const;

private:
	// Packs at the current side, leaving out the sheets that do not fit; false when one of them would
	// fit a larger atlas.
	bool Pack(const std::vector<Size>& sheets, int32_t maxSide);

	int32_t side = 1;
	std::vector<Placement> placements;
};
