/*
 * Works out the settings a room is entered with by layering. OfMap copies the world's map-level
 * values, then Apply is called for one region after another, each writing over what the earlier
 * ones left. An element or key a region lacks leaves its setting alone, so the order of the Apply
 * calls decides which text or colour wins.
 */
#include "RoomSettings.h"

#include "HalcyraWorld.h"
#include "NDefFileNode.h"
#include "NHashedString.h"
#include "ScrollRegion.h"

namespace
{
// The key's value when the node has the key; null when it has not.
const NString* KeyOf(const NDefFileNode& node, const char* key)
{
	const auto* const pair = node.Pairs.find(NHashedString(key));
	return pair ? &pair->entry.value : nullptr;
}

// The child's node, or null when the metadata has no such child.
const NDefFileNode* ChildOf(const NDefFileNode& node, const char* name)
{
	const NDefFileNode& child = node.GetChildByName(NHashedString(name));
	return child.isDummy ? nullptr : &child;
}

void ApplyNamedText(const NDefFileNode& metadata, const char* child, NString& setting)
{
	if (const NDefFileNode* const node = ChildOf(metadata, child))
	{
		if (const NString* const name = KeyOf(*node, "Name"))
			setting = *name;
	}
}
} // namespace

// Apply indexes this table with RegionSetting, so the names must stay in the order of the enum.
const char* const RoomSettings::REGION_SETTINGS[REGION_SETTING_COUNT] = {"BGMusic",    "Sprite",   "Safe",
                                                                         "Underwater", "Speedrun", "Minimap"};

bool RoomSettings::IsRegionSetting(NHashedString name)
{
	for (const char* setting : REGION_SETTINGS)
	{
		if (NHashedString(setting) == name)
			return true;
	}
	return false;
}

RoomSettings RoomSettings::OfMap(const HalcyraWorld& world)
{
	RoomSettings settings;
	settings.music = world.backgroundMusic;
	settings.sprite = world.playerSprite;
	settings.safe = world.safe;
	settings.underwater = world.underwater;
	settings.toxic = world.toxic;
	settings.speedrunRegion = world.speedrunCourse;
	settings.speedrunActive = world.speedrunActive;
	settings.speedrunName = world.speedrunCourseName;
	settings.buildMinimap = world.buildMinimap;
	settings.minimapName = world.minimapName;
	settings.clearColour = world.mapBackColour;
	return settings;
}

void RoomSettings::Apply(const ScrollRegion& region)
{
	if (region.hasColour)
		clearColour = region.colour;
	const NDefFileNode& metadata = region.metadataNode;
	ApplyNamedText(metadata, REGION_SETTINGS[BG_MUSIC], music);
	ApplyNamedText(metadata, REGION_SETTINGS[SPRITE], sprite);
	// The element's presence is enough; its keys are not read.
	if (ChildOf(metadata, REGION_SETTINGS[SAFE]))
		safe = true;
	if (const NDefFileNode* const water = ChildOf(metadata, REGION_SETTINGS[UNDERWATER]))
	{
		underwater = true;
		// Toxic is looked for only inside the Underwater element and can only raise the flag, so a
		// toxic setting from the map or an earlier region stays.
		const NString* const toxicKey = KeyOf(*water, "Toxic");
		if (toxicKey && (*toxicKey ^ "true"))
			toxic = true;
	}
	if (const NDefFileNode* const speedrun = ChildOf(metadata, REGION_SETTINGS[SPEEDRUN]))
	{
		speedrunRegion = true;
		// Without the key, the region still counts as a speedrun region but keeps the active state
		// it inherited.
		if (const NString* const active = KeyOf(*speedrun, "Active"))
			speedrunActive = active->GetBool();
		if (const NString* const name = KeyOf(*speedrun, "Name"))
			speedrunName = *name;
	}
	if (const NDefFileNode* const minimap = ChildOf(metadata, REGION_SETTINGS[MINIMAP]))
	{
		if (const NString* const build = KeyOf(*minimap, "Build"))
			buildMinimap = build->GetBool();
		// Read after Build because a name switches building on: Build false together with a Name
		// ends with buildMinimap true.
		if (const NString* const name = KeyOf(*minimap, "Name"))
		{
			minimapName = *name;
			buildMinimap = true;
		}
	}
}
