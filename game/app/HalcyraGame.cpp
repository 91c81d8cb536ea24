#include "HalcyraGame.h"

#include "CustomTile.h"
#include "NHashedString.h"

namespace
{
// The colours a ghost tile's Aura may name, in the order they are tried, with their aura powerups
// ((category 1 << 16) | index).
struct AuraColour
{
	const char* name;
	uint32_t powerup;
};
constexpr AuraColour AURA_COLOURS[] = {
    {"red", 0x10001}, {"blue", 0x10002}, {"green", 0x10003}, {"yellow", 0x10004}};

// The aura powerup named by the tile's Ghost child, compared ignoring case; 0 for none.
uint32_t GhostAura(const NDefFileNode& properties)
{
	static const NHashedString ghost("Ghost");
	static const NHashedString aura("Aura");
	const NString& colour = properties.GetChildByName(ghost).GetKeyValue(aura);
	for (const AuraColour& candidate : AURA_COLOURS)
	{
		if (colour ^ candidate.name)
			return candidate.powerup;
	}
	return 0;
}

bool HasChild(const NDefFileNode& node, const NHashedString& name)
{
	return !node.GetChildByName(name).isDummy;
}
} // namespace

const char* HalcyraGame::GetLocalAppDataPathName()
{
	return "Quintarra";
}

void HalcyraGame::preinit()
{
	NBaseGame::preinit();
}

void HalcyraGame::init()
{
	NBaseGame::init();
}

void HalcyraGame::postinit()
{
	NBaseGame::postinit();
}

POINT HalcyraGame::ChooseCustomTileState(const CustomTile& tile)
{
	static const NHashedString noClimb("NoClimb");
	static const NHashedString noEffects("NoEffects");
	const NDefFileNode& properties = tile.propertyNode;
	const uint32_t aura = GhostAura(properties);
	const bool alternative = (aura != 0 && PlayerHasPowerup(aura)) || HasChild(properties, noClimb) ||
	                         HasChild(properties, noEffects);
	return tile.StateCell(alternative ? 1 : 0);
}

// Until the game makes its player there is no one to hold a powerup: no player, no aura.
bool HalcyraGame::PlayerHasPowerup(uint32_t) const
{
	return false;
}
