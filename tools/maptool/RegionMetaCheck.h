#pragma once

#include <string>
#include <vector>

class NDefFileNode;

// What room compilation makes of a region's metadata, which it reads only by its top-level setting
// elements (RoomSettings::REGION_SETTINGS), read as the map reader reads it: a lone element around
// the settings leaves the region without any, and other elements are dropped.
class RegionMetaCheck
{
public:
	// Why the metadata is refused: its one top-level element is no setting and holds elements, which
	// the compiler never reaches. Empty for metadata the compiler reads.
	static std::string Refusal(const NDefFileNode& metadata);
	// One line for each element the compiler drops: a top-level one that is no setting, or one
	// inside a setting.
	static std::vector<std::string> Dropped(const NDefFileNode& metadata);

private:
	// "BGMusic, Sprite, ..., Minimap".
	static std::string SettingNames();
};
