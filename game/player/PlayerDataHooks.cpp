#include "Player.h"

#include "MinimapComponent.h"
#include "NLocMgr.h"
#include "NStringMgr.h"
#include "SpeedrunComponent.h"

// The hooks of the player's data component: the speedrun course answers first for the powerups
// it replaces; three names that are never stored are computed from the current minimap's gem
// collection, so that dialog and scripts can show them; everything else falls back to the stored
// values.

namespace
{
const NHashedString COLLECTED("smcubes_loc_coll");
const NHashedString TOTAL("smcubes_loc_total");
const NHashedString TITLE("loc_title");
// The title is centred in a line of this many characters.
constexpr int TITLE_WIDTH = 24;

SpeedrunComponent* SpeedrunOf(NHandle owner)
{
	return Resolve<SpeedrunComponent>(static_cast<NRTTIBase*>(owner));
}

NString CentredTitle(MinimapComponent& minimap, NHashedString collection)
{
	static const NHashedString File("HalcyraGame");
	static const NHashedString Section("Collections");
	const NString title =
	    NLocMgr::GetInstance()->GetString(File, Section, minimap.collectionTitleKeys[collection]);
	const int padding = (TITLE_WIDTH - title.charCount) / 2;
	return NString(Text("%*s", padding > 0 ? padding : 0, "")) + title;
}

// The computed values of the current minimap's collection; false for any other name.
bool CollectionValue(NHandle owner, NHashedString name, GenericData& out)
{
	MinimapComponent* minimap = Resolve<MinimapComponent>(static_cast<NRTTIBase*>(owner));
	if (!minimap || (name != COLLECTED && name != TOTAL && name != TITLE))
		return false;
	const NHashedString collection = minimap->minimapCollections[minimap->currentMinimap];
	if (name == TITLE)
	{
		out = GenericData::FromString(CentredTitle(*minimap, collection));
		return true;
	}
	int collected = 0;
	int total = 0;
	minimap->CountGemsInCollection(collected, total, collection);
	out = GenericData::FromInt(name == COLLECTED ? collected : total);
	return true;
}
} // namespace

bool Player::HACK_HasData(NHandle owner, NHashedString name)
{
	const SpeedrunComponent* speedrun = SpeedrunOf(owner);
	return speedrun && speedrun->HasData(name);
}

bool Player::HACK_GetData(NHandle owner, NHashedString name, GenericData& out)
{
	const SpeedrunComponent* speedrun = SpeedrunOf(owner);
	if (!speedrun)
		return false;
	return speedrun->GetData(name, out) || CollectionValue(owner, name, out);
}

bool Player::HACK_SetData(NHandle owner, NHashedString name, const GenericData& value)
{
	const SpeedrunComponent* speedrun = SpeedrunOf(owner);
	return speedrun && speedrun->SetData(name, value);
}

bool Player::HACK_IncData(NHandle owner, NHashedString name, const GenericData& value)
{
	const SpeedrunComponent* speedrun = SpeedrunOf(owner);
	return speedrun && speedrun->IncData(name, value);
}

bool Player::HACK_DecData(NHandle owner, NHashedString name, const GenericData& value)
{
	const SpeedrunComponent* speedrun = SpeedrunOf(owner);
	return speedrun && speedrun->DecData(name, value);
}
