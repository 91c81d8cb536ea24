#include "AtlasLayout.h"

#include <algorithm>

int32_t AtlasLayout::SideFor(int64_t area)
{
	if (area <= 1)
		return 1;
	// No texture is larger than 2^30 on a side, and stopping there keeps side * side in range.
	constexpr int64_t LARGEST = (int64_t)1 << 30;
	int64_t side = 2;
	while (side < LARGEST && side * side < area)
		side *= 2;
	return (int32_t)side;
}

AtlasLayout::AtlasLayout(const std::vector<Size>& sheets, int32_t maxSide)
{
	maxSide = std::max(maxSide, 1);
	int64_t area = 0;
	for (const Size& sheet : sheets)
		area += (int64_t)std::max(sheet.width, 0) * std::max(sheet.height, 0);
	side = std::min(SideFor(area), maxSide);
	while (!Pack(sheets, maxSide) && side < maxSide)
		side = (int32_t)std::min<int64_t>((int64_t)side * 2, maxSide);
}

bool AtlasLayout::Overflowed() const
{
	return std::any_of(placements.begin(), placements.end(), [](const Placement& p) { return !p.placed; });
}

bool AtlasLayout::Pack(const std::vector<Size>& sheets, int32_t maxSide)
{
	placements.assign(sheets.size(), Placement());
	int64_t x = 0;
	int64_t y = 0;
	int64_t shelf = 0;
	bool fitted = true;
	for (size_t i = 0; i < sheets.size(); ++i)
	{
		const int64_t width = std::max(sheets[i].width, 0);
		const int64_t height = std::max(sheets[i].height, 0);
		const bool newShelf = x + width > side;
		const int64_t left = newShelf ? 0 : x;
		const int64_t top = newShelf ? y + shelf : y;
		if (left + width > side || top + height > side)
		{
			// Left out at the corner it would have had; the shelves stay as they were for the next
			// sheet. One larger than the largest side is no reason to grow the atlas.
			placements[i] = Placement{(int32_t)std::min<int64_t>(left, side),
			                          (int32_t)std::min<int64_t>(top, side), false};
			fitted = fitted && (width > maxSide || height > maxSide);
			continue;
		}
		if (newShelf)
		{
			y = top;
			shelf = 0;
		}
		placements[i] = Placement{(int32_t)left, (int32_t)top, true};
		shelf = std::max(shelf, height);
		x = left + width;
	}
	return fitted;
}
