/*
 * Handles the minimap and full-map actions, plus the line spacing of the default in-game font.
 * Taken items are counted in the variable MapHelperInvalidated: CountOneMoreLive raises it on the
 * acting entity's data component, while CountOneMoreForLinked raises it in the saved data of the
 * other linked instances. Act_MapFixPrep and Act_TouchMap work as a pair keyed by self: the first
 * stores a position in the minimap component, the second looks it up when it touches the room.
 */
#include "HalcyraActionCallbacks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "ActionTargets.h"
#include "FrameQuad.h"
#include "GenericData.h"
#include "HalcyraGame.h"
#include "MinimapComponent.h"
#include "NDataComponent.h"
#include "NDefaultFont.h"
#include "NGUIDComponent.h"
#include "NLogger.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"

// The actions that keep the minimap's counts and the full-map screen right.

namespace
{
using ActionTargets::OfSelf;
using ActionTargets::OfToken;

const NHashedString DATA_NODE("Data");
const NHashedString DATUM("Datum");
const NHashedString NAME("Name");
const NHashedString TYPE("Type");
const NHashedString VALUE("Value");
const NHashedString INVALIDATED("MapHelperInvalidated");

// Instances of the main campaign whose taken items count together: taking one counts for all.
constexpr uint32_t LINKED_INSTANCES[] = {0x2d3cdf64, 0x327eb074, 0x7aad9576, 0x5ad065e0};

// A saved count past an int stays at the largest int, and so does one more.
int SaturatedIncrement(int value)
{
	return value == INT_MAX ? value : value + 1;
}

// The last "Datum" of the variable, or a new one at 0.
NDefFileNode& InvalidatedDatum(NDefFileNode& data)
{
	NDefFileNode* found = nullptr;
	for (NDefFileNode& child : data.Children)
	{
		// There is no break, so with duplicates the later one wins and the earlier ones stay as
		// they are.
		if (child.Name == DATUM && (child.GetKeyValue(NAME) ^ INVALIDATED))
			found = &child;
	}
	if (found)
		return *found;
	NDefFileNode& datum = data.AddChild();
	datum.Name = DATUM;
	datum.Pairs[NAME] = NString(INVALIDATED.getString());
	datum.Pairs[TYPE] = NString("int");
	datum.Pairs[VALUE] = NString("0");
	return datum;
}

// A boolean true counts as one taken item; the datum becomes a count.
int SavedCount(NDefFileNode& datum)
{
	const NString value = datum.Pairs[VALUE];
	if ((value ^ "true") || (value ^ "false"))
	{
		datum.Pairs[TYPE] = NString("int");
		return (value ^ "true") ? 1 : 0;
	}
	// Text with no leading number reads as 0. The wide type lets the clamp catch large values:
	// "3000000000" becomes 2147483647 instead of wrapping.
	const long long count = std::strtoll(value.GetText(), nullptr, 10);
	return (int)std::clamp<long long>(count, INT_MIN, INT_MAX);
}

void CountOneMoreSaved(uint32_t instance)
{
	NSerialResource* store = NSerialResource::GetInstance();
	// The changes below are made to this local node; the store gets the new count only through
	// SetSerialData at the end.
	NDefFileNode saved = store->GetSerialData(instance);
	saved.isDummy = false;
	bool hasData = false;
	for (const NDefFileNode& child : saved.Children)
		hasData = hasData || child.Name == DATA_NODE;
	if (!hasData)
		saved.AddChild().Name = DATA_NODE;
	// Each "Data" node is counted up, not just the first. A saved "true" reads as 1 and is stored
	// as "2"; a missing datum starts at 0 and is stored as "1".
	for (NDefFileNode& child : saved.Children)
	{
		if (child.Name != DATA_NODE)
			continue;
		NDefFileNode& datum = InvalidatedDatum(child);
		datum.Pairs[VALUE] = NString(Text("%d", SaturatedIncrement(SavedCount(datum))));
	}
	store->SetSerialData(instance, saved);
}

// The other linked instances, when the entity is one of them.
void CountOneMoreForLinked(NHandle self)
{
	const NGUIDComponent* guid = OfSelf<NGUIDComponent>(self);
	if (!guid)
		return;
	const uint32_t own = guid->GetGUID();
	if (std::find(std::begin(LINKED_INSTANCES), std::end(LINKED_INSTANCES), own) == std::end(LINKED_INSTANCES))
		return;
	for (const uint32_t instance : LINKED_INSTANCES)
	{
		// The entity's own instance is left out because CountOneMoreLive counts it on the live
		// entity.
		if (instance != own)
			CountOneMoreSaved(instance);
	}
}

void CountOneMoreLive(NHandle self)
{
	NDataComponent* data = OfSelf<NDataComponent>(self);
	if (!data)
		return;
	// The variable is created before it is raised: a first call sets it to 0 here and leaves it at
	// 1.
	if (!data->HasValue(INVALIDATED))
	{
		data->CreateMappedValue(INVALIDATED);
		data->SetValue(INVALIDATED, GenericData::FromInt(0));
	}
	GenericData current;
	// An int already at INT_MAX stays there, as one more would overflow.
	if (data->GetValue(INVALIDATED, current) && current.type == GenericData::Int &&
	    current.data.intValue == INT_MAX)
		return;
	data->IncValue(INVALIDATED, GenericData::FromInt(1));
}
} // namespace

void HalcyraActionCallbacks::Act_FullMapHack(const NUtilVector<NString>&, NHandle, NHandle)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game || !game->minimapActive)
		return;
	// The player's dialog-closed callback hides them again.
	for (int quad : {HalcyraGame::FULL_MAP_CONTENT_QUAD, HalcyraGame::FULL_MAP_INDICATOR_QUAD})
	{
		if (FrameQuad* shown = game->featureQuads[quad])
			shown->visible = true;
	}
}

void HalcyraActionCallbacks::Act_TouchMap(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	MinimapComponent* minimap = OfToken<MinimapComponent>(tokens, self, other);
	if (!minimap)
		return;
	NVec2 location(0.0f, 0.0f);
	// The flag goes along with the location, so that TouchRoom can tell the 0, 0 default from a
	// stored place.
	const bool stored = minimap->RetrieveLocation(self, location);
	minimap->TouchRoom(true, stored, location);
}

void HalcyraActionCallbacks::Act_MapFixPrep(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	NSpatialComponent* body = OfSelf<NSpatialComponent>(self);
	// An entity without a spatial component stores the x and y of a default-constructed position;
	// the store still happens.
	const NVec3 position = body ? body->GetPosition() : NVec3();
	if (MinimapComponent* minimap = OfToken<MinimapComponent>(tokens, self, other))
		minimap->StoreLocation(self, NVec2(position.x, position.y));
}

void HalcyraActionCallbacks::Act_InvalidateMapHelper(const NUtilVector<NString>&, NHandle self, NHandle)
{
	CountOneMoreForLinked(self);
	CountOneMoreLive(self);
}

void HalcyraActionCallbacks::Act_SetLeadingScale(const NUtilVector<NString>& tokens, NHandle, NHandle)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	NFont* font = game ? game->GetDefaultInGameFont() : nullptr;
	// Without a running game font is null too, so this one test covers both cases.
	if (!font || tokens.count < 2)
		return;
	const float scale = tokens[1].GetFloat();
	if (!std::isfinite(scale))
	{
		NLogger::Log(Text("setleadingscale: \"%s\" is no line spacing; the spacing stays", tokens[1].GetText()));
		return;
	}
	font->leadingScale = scale;
}
