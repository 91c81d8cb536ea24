/*
 * Picks the minimap definition whose name matches the given one, initialises the player's minimap
 * component from it and switches the game's minimap quads on. SetBuildMinimap first hides the
 * quads and invalidates the component, so a name without a usable definition leaves no minimap
 * behind. The quads are handled as a set: unless the game has all three, neither their visibility
 * nor minimapActive changes.
 */
#include "Player.h"

#include "FrameQuad.h"
#include "HalcyraGame.h"
#include "MinimapComponent.h"
#include "NDefMgr.h"

// The minimap of the room being compiled: chosen by name from the minimap definitions. The name
// comes from the map file and is only compared; the pictures are content names.

namespace
{
const NHashedString MINIMAPS("Minimaps");
const NHashedString MINIMAP("Minimap");
const NHashedString NAME("Name");
const NHashedString OX("OX");
const NHashedString OY("OY");
const NHashedString BASE("Base");
const NHashedString OVERLAY("Overlay");
const NHashedString W("W");
const NHashedString H("H");
const NHashedString PX("PX");
const NHashedString PY("PY");

bool HasAll(const NDefFileNode& node, std::initializer_list<NHashedString> keys)
{
	for (const NHashedString& key : keys)
	{
		if (!node.Pairs.exists(key))
			return false;
	}
	return true;
}

int Int(const NDefFileNode& node, NHashedString key)
{
	return node.GetKeyValue(key).GetInt();
}

// The game's three minimap quads, when it has all of them.
bool MinimapQuads(HalcyraGame* game, FrameQuad* (&quads)[3])
{
	if (!game)
		return false;
	quads[0] = game->featureQuads[HalcyraGame::MINIMAP_BACK_QUAD];
	quads[1] = game->featureQuads[HalcyraGame::MINIMAP_CONTENT_QUAD];
	quads[2] = game->featureQuads[HalcyraGame::MINIMAP_INDICATOR_QUAD];
	// On false the array may be partly filled or untouched, so callers must not read it.
	return quads[0] && quads[1] && quads[2];
}

void SetMinimapShown(HalcyraGame* game, bool active, bool visible)
{
	FrameQuad* quads[3];
	if (!MinimapQuads(game, quads))
		return;
	for (FrameQuad* quad : quads)
		quad->visible = visible;
	game->minimapActive = active;
}
} // namespace

void Player::SetBuildMinimap(bool, NString const& minimap)
{
	MinimapComponent* component = GetComponent<MinimapComponent>();
	if (!component)
		return;
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	SetMinimapShown(game, false, false);
	component->InvalidateID();
	const NDefFileNode& root = NDefMgr::GetInstance()->GetDefMapRef(NHashedString("Minimaps.ndd")).Root;
	if (root.isDummy)
		return;
	const NDefFileNode& minimaps = root.GetChildByName(MINIMAPS);
	// The loop does not stop at a match: if several definitions fit, each initialises the
	// component again and the last one stays.
	for (const NDefFileNode& node : minimaps.Children)
	{
		if (node.Name != MINIMAP || !HasAll(node, {NAME, OX, OY, BASE, OVERLAY}) ||
		    !(node.GetKeyValue(NAME) ^ minimap))
			continue;
		// Size and position count only together: if one of the four keys is absent, Init receives
		// -1 for all four.
		const bool sized = HasAll(node, {W, H, PX, PY});
		component->Init(node.GetKeyValue(BASE), node.GetKeyValue(OVERLAY), Int(node, OX), Int(node, OY),
		                sized ? Int(node, W) : -1, sized ? Int(node, H) : -1, sized ? Int(node, PX) : -1,
		                sized ? Int(node, PY) : -1, NHashedString(minimap.GetText()));
		// The minimap becomes active even when ShowMinimap is off; that setting decides only
		// whether the quads are visible.
		SetMinimapShown(game, true, game && game->ShowMinimap);
	}
}
