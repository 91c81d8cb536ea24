#pragma once

#include <cstdint>

#include "NDefFileNode.h"
#include "NHashedString.h"
#include "NHandle.h"
#include "NImage.h"
#include "NSerialComponent.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"
#include "NVec2.h"

// The player's record of explored rooms and their collectibles, saved with the player. Room
// compilation marks it so that the next game step recounts the room the player stands in; it also
// selects the current minimap, whose pictures and layout come from the minimap definitions.
class MinimapComponent : public NSerialComponent
{
	NRTTI_DECLARE(MinimapComponent, NSerialComponent)

public:
	// The identifier of one placed entity instance: it names the instance's definition file and
	// keys its saved data.
	typedef uint32_t EntityInstance;

	NHashedString GetSerialDataTag() override;
	// Nothing is explored yet, so nothing is written.
	void CollateSerialData(NDefFileNode& node) override;

	// Campaign start hands over the campaign's map nodes, from which the minimaps' lookup tables
	// come; until the minimaps themselves exist there is nothing to fill.
	void SeedMinimap(const NUtilVector<NDefFileNode>& maps);
	// A new game forgets every explored room and its counts.
	void ClearData();

	// Forgets the current minimap, so that the next Init loads its pictures again.
	void InvalidateID();
	// Makes the named minimap current with its origin room and full-map block. A name other than
	// the current one loads both pictures; then a negative size or position is derived from the
	// base picture: one cell in, as many cells as fit inside a one-cell border.
	void Init(NString const& base, NString const& overlay, int ox, int oy, int w, int h, int px, int py,
	          NHashedString name);
	// Collected and total gems over the collection's instances; an unknown collection is entered
	// empty and counts 0 of 0.
	void CountGemsInCollection(int& collected, int& total, NHashedString collection);

	// The tables the minimap definitions seed, filled directly until seeding reads them.
	void SetMinimapCollection(NHashedString minimap, NHashedString collection);
	void SetCollectionTitleKey(NHashedString collection, NHashedString key);
	void AddCollectionInstance(NHashedString collection, EntityInstance instance);

	// Where an entity wants its room recounted from, replacing what that entity stored before; not
	// saved.
	void StoreLocation(NHandle entity, NVec2 location);
	// False, with location left as it is, when the entity stored none.
	bool RetrieveLocation(NHandle entity, NVec2& location) const;
	// Counts the gems of the room holding location (room-relative pixels) when useLocation is set,
	// else of the owner's room, and keeps them for that room; without force a room already counted
	// is left.
	void TouchRoom(bool force, bool useLocation, NVec2 location);
	// Every room of the loaded map counts as explored.
	void Reveal();

	struct RoomGems
	{
		int collected = 0;
		int total = 0;
	};
	// Rooms by x, then y, in the map's own room coordinates.
	NUtilMap<NUtilMap<RoomGems, int>, int> roomGems;
	NUtilMap<NUtilMap<bool, int>, int> exploredRooms;
	// By the entity's handle key.
	NUtilMap<NVec2, unsigned int> storedLocations;

	// Set by room compilation; the next game step recounts the player's room.
	bool recountPending = false;
	int originX = 0;
	int originY = 0;
	int viewWidth = 0;
	int viewHeight = 0;
	int viewX = 0;
	int viewY = 0;
	NImage baseImage;
	NImage overlayImage;
	// The null name while no minimap is current.
	NHashedString currentMinimap;
	NUtilMap<NUtilVector<EntityInstance>, NHashedString> collectionInstances;
	NUtilMap<NHashedString, NHashedString> minimapCollections;
	NUtilMap<NHashedString, NHashedString> collectionTitleKeys;

private:
	// Collected and total gems of the instances, each by its definition's gem helper and by what
	// the save store and the live entity say was taken.
	static void CountGemsInRoom(int& collected, int& total, const NUtilVector<EntityInstance>& instances);
	// A picture named by content: a name that would leave the content sources leaves it empty.
	static void LoadPicture(NImage& image, NString const& name);
};
