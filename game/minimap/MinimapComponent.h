#pragma once

#include <cstdint>

#include "MinimapCellDeets.h"
#include "NCachedControlString.h"
#include "NColor8.h"
#include "NDefFileNode.h"
#include "NHandle.h"
#include "NHashedString.h"
#include "NImage.h"
#include "NLockRect.h"
#include "NSerialComponent.h"
#include "NString.h"
#include "NTickableGameFixed.h"
#include "NUtilMap.h"
#include "NUtilVector.h"
#include "NVec2.h"

class NTexture;

// The player's record of explored rooms, per minimap, with the gems each holds, saved with the
// player as "Minimap"; the lookup tables of which rooms and gems belong to which minimap and
// collection; and the texture "MINIMAP_TEXTURE" painted from the current minimap's pictures, one
// cell per discovered room. It ticks every game step and every rendered frame.
class MinimapComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(MinimapComponent, NSerialComponent)

public:
	// The identifier of one placed entity instance: it names the instance's definition file and
	// keys its saved data.
	typedef uint32_t EntityInstance;
	// By room x, then room y.
	template <typename T> using RoomGrid = NUtilMap<NUtilMap<T, int32_t>, int32_t>;

	static constexpr int TEXTURE_SIDE = 256;
	static constexpr const char* TEXTURE_NAME = "MINIMAP_TEXTURE";
	// The version written into every save node; older nodes are migrated when read.
	static constexpr int SAVE_VERSION = 2;

	// Takes one reference to the texture (made blank when the renderer runs) and reads the marker
	// picture.
	MinimapComponent();
	// Gives back the texture reference it took, if it took one.
	~MinimapComponent() override;
	MinimapComponent(const MinimapComponent&) = delete;
	MinimapComponent& operator=(const MinimapComponent&) = delete;

	NHashedString GetSerialDataTag() override;
	// One "Discovered" node per minimap, its "Room" nodes by x then y, then "Version" 2.
	void CollateSerialData(NDefFileNode& node) override;
	// Merges the node's rooms into the records; a node older than version 2 is migrated.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	void Tick_CalcUpdate(float time, unsigned char mask) override;
	void Tick_CommitUpdate(float time, unsigned char mask) override;

	// A new game: every record goes, the origin is (0, 0) and no minimap is current. The tables,
	// the stored locations, the saved version, the layout, the pictures and the texels stay.
	void ClearData();
	// Forgets the current minimap, so that the next Init loads its pictures again.
	void InvalidateID();

	// Campaign start: the collections and their titles from "Minimaps.ndd", then the rooms and
	// collections of every map node with a "Src" (its "Metadata"/"Minimap" names the map's own
	// minimap), then every collection counted once so that the gems' definitions are cached. The
	// stored locations are forgotten.
	void SeedMinimap(const NUtilVector<NDefFileNode>& maps);
	// One map file, read as the world reads it but into a world of its own: every room's instances,
	// then each region's rooms for the region's minimap (its own name, else the map's) and every
	// room outside all regions for the map's minimap. A map file that cannot be read adds nothing.
	void SeedMinimapFromMap(NString const& path, NString const& mapMinimap);
	// Makes the named minimap current with its origin room and full-map block. A name other than
	// the current one loads both pictures; then a negative size or position is derived from the
	// base picture: one cell in, as many cells as fit inside a one-cell border. Ends with OnChange.
	void Init(NString const& base, NString const& overlay, int ox, int oy, int w, int h, int px, int py,
	          NHashedString name);
	// Collected and total gems over the collection's instances; an unknown collection is entered
	// empty and counts 0 of 0.
	void CountGemsInCollection(int& collected, int& total, NHashedString collection);

	// Where an entity wants its room recounted from, replacing what that entity stored before; not
	// saved.
	void StoreLocation(NHandle entity, NVec2 location);
	// False, with location left as it is, when the entity stored none.
	bool RetrieveLocation(NHandle entity, NVec2& location) const;
	// Records the room under the position (pixels of the current room) when usePosition is set,
	// else under the owner's position before the latest step, as the game step does: a room of the
	// compiled area is counted and painted the first time, or again when forced; a recorded room
	// only gives its counts to the indicators. Nothing happens without a current minimap.
	void TouchRoom(bool force, bool usePosition, NVec2 position);
	// Collected and total gems of room (x, y) of the loaded world; 0 and 0 without a current
	// minimap, outside the compiled area and for a room the world lacks.
	void CountGems(int& collected, int& total, int x, int y);

	// Paints room (x, y)'s cell of the current minimap into the locked texture: the base
	// picture's 7 x 7 block (merged once with the overlay's where the overlay marks the cell), and
	// the gem marker while collected is below total. Texels outside the rectangle are left out.
	void FillRoom(NHashedString minimap, int x, int y, int collected, int total, NLockRect<NColor8>* rect);
	// Makes the minimap current and repaints the texture from its records: black, then every
	// recorded room. The current minimap again changes nothing.
	void OnChange(NHashedString minimap);
	// Paints every room of the loaded world as a room without gems, recording nothing.
	void Reveal();

	int32_t originX = 0;
	int32_t originY = 0;
	int32_t viewWidth = 0;
	int32_t viewHeight = 0;
	int32_t viewX = 0;
	int32_t viewY = 0;
	// Null when the renderer does not run: nothing is painted then, the records still work.
	NTexture* minimapTexture = nullptr;
	// Held as 32-bit colour whatever the files hold, so that merging copies colours.
	NImage baseImage;
	NImage overlayImage;
	NImage markerImage;
	// "Version" of the last loaded save node; 0 while no loaded node carried one.
	int32_t savedVersion = 0;
	NUtilMap<RoomGrid<MinimapCellDeets>, NHashedString> discoveredRooms;
	// The null name while no minimap is current.
	NHashedString currentMinimap;
	NCachedControlString fullMapPrompt;
	// The gems of the room last counted or looked up; the indicators read them.
	int32_t roomGemsCollected = 0;
	int32_t roomGemsTotal = 0;
	// Set by room compilation; the next game step recounts the player's room.
	bool recountPending = false;
	// By map file path.
	NUtilMap<RoomGrid<NUtilVector<EntityInstance>>, NHashedString> roomInstances;
	// By collection ID, each instance once.
	NUtilMap<NUtilVector<EntityInstance>, NHashedString> collectionInstances;
	// Minimap name to collection ID.
	NUtilMap<NHashedString, NHashedString> minimapCollections;
	// Collection ID to the key of its title.
	NUtilMap<NHashedString, NHashedString> collectionTitleKeys;
	// By the entity's handle key.
	NUtilMap<NVec2, uint32_t> storedLocations;

private:
	// Collected and total gems of the instances, each by its definition's gem helper and by what
	// the save store and the live entity say was taken.
	static void CountGemsInRoom(int& collected, int& total, const NUtilVector<EntityInstance>& instances);
	// A picture named by content, as 32-bit colour: a name that would leave the content sources, or
	// a file that cannot be read, leaves it empty.
	static void LoadPicture(NImage& image, NString const& name);
	// The instances the collection does not hold yet, in order.
	void AddCollectionInstances(NHashedString collection, const NUtilVector<EntityInstance>& instances);
	// The prompt for the full map beside the minimap, while the minimap is shown and neither a
	// dialog nor a door transition is on.
	void DrawFullMapPrompt();
	// TouchRoom's steps; the owner's previous-step position when no position is given.
	void RecordRoom(bool force, const NVec2* position);
	// Reads the "Room" children of one "Discovered" node into the records of its minimap.
	void ReadDiscovered(const NDefFileNode& discovered);
	// An old save: the gem of the first room of Ice World counts as taken when its entity was
	// removed, since saves before version 2 kept no records.
	void MigrateOldSave();
	// Overlay cells merged into the base picture, once per cell.
	void MergeOverlay(int64_t left, int64_t top, int64_t centreX, int64_t centreY);
	void PaintMarker(int64_t centreX, int64_t centreY, NLockRect<NColor8>& rect) const;
};
