/*
 * Sets a stepped player among rooms of water and hazards and gives tests direct ways to make it
 * touch a shape, swim or be asked about its surroundings. SetUp lets the base class prepare the
 * player and folder first, then writes the second map and fills the respawn slot. Furnish and
 * RoomSettings vary the rooms by their x.
 */
#include "WaterGL.h"

#include "CollisionLineDef.h"
#include "HalcPowerups.h"
#include "HalcyraLineDef.h"
#include "HalcyraMapWriter.h"
#include "HalcyraTileType.h"
#include "NCollisionResult.h"
#include "NMSTune.h"
#include "NSpatialComponent.h"
#include "NStreamingAudio_NMS.h"
#include "TypedRooms.h"

using namespace TypedRooms;

namespace
{
// Both ends are included: columns 4 to 9 and rows 16 to 19 make 6 by 4, or 24 cells.
void Fill(HalcyraRoom& room, int left, int right, int top, int bottom, int type)
{
	for (int column = left; column <= right; ++column)
		for (int row = top; row <= bottom; ++row)
			SetType(room, column, row, type);
}

// The floor on row 20 and the walls on the outer columns above it.
void FloorAndWalls(HalcyraRoom& room)
{
	FillRow(room, 20, TILE_SOLID);
	Fill(room, 0, 0, 0, 19, TILE_SOLID);
	Fill(room, HalcyraRoom::COLUMNS - 1, HalcyraRoom::COLUMNS - 1, 0, 19, TILE_SOLID);
}
} // namespace

void WaterGL::SetUp()
{
	PlayerStepGL::SetUp();
	WriteCellar();
	player->SetCheckpointMap(NHashedString("Rooms"), false);
	player->SetCheckpointRoom(POINT{1, 0}, false);
	player->SetCheckpointPosition(NVec2(SPAWN_X, SPAWN_Y), false);
	player->spawned = true;
}

void WaterGL::Furnish(HalcyraRoom& room, int x)
{
	// This goes first because the cases below replace some of its cells, such as floor cells by
	// ice.
	FloorAndWalls(room);
	switch (x)
	{
	case 0:
		Fill(room, 4, 9, 16, 19, TILE_WATER);
		Fill(room, 22, 27, 16, 19, TILE_TOXIC_WATER);
		break;
	case 1:
		Fill(room, 1, 15, 20, 20, TILE_ICY);
		Fill(room, 26, 27, 20, 20, TILE_DEADLY);
		break;
	case 2:
		Fill(room, 0, 30, 5, 8, TILE_WATER);
		Fill(room, 1, 30, 0, 19, TILE_WATER);
		// The air pocket comes last, or the water fill before it would cover it.
		Fill(room, 14, 17, 10, 12, TILE_EMPTY);
		break;
	default:
		Fill(room, 12, 19, 16, 19, TILE_WATER);
		break;
	}
}

std::string WaterGL::RoomSettings(int x) const
{
	return x == 3 ? "<Underwater/>" : PlayerStepGL::RoomSettings(x);
}

void WaterGL::WriteCellar()
{
	HalcyraWorld cellar;
	AddTypeSheet(cellar);
	FloorAndWalls(AddRoom(cellar, 0, 0));
	ScrollRegion region;
	region.right = 1;
	region.bottom = 1;
	cellar.scrollRegions.push(region);
	ASSERT_TRUE(HalcyraMapWriter().Write(cellar, folder->Path("cellar.map").c_str()));
}

void WaterGL::Touch(NCollisionInterface* other, const NVec3& normal)
{
	NCollisionResult hit;
	hit.other = other;
	hit.normal = hit.geometricNormal = normal;
	player->spatialComp->collisionCallback(player, hit);
}

void WaterGL::TouchLine(int lineType, const NVec3& normal)
{
	// The line is a local, so its address is valid only until Touch returns.
	CollisionLineDef line(HalcyraLineDef{0, 0, 8, 0, lineType}, nullptr);
	Touch(&line, normal);
}

void WaterGL::SwimAt(float x, float y)
{
	// Suit and position are set before InitUnderwater, which starts the swimming from them.
	player->SetHasPowerup(POWERUP_SUIT_SWIMMING, true);
	player->spatialComp->currentState.position = NVec3(x, y, 0.0f);
	player->InitUnderwater();
}

NVec3 WaterGL::EntityPosition(unsigned int index) const
{
	if (index >= halcyra->dynamicEntities.count)
		return NVec3(-1.0f, -1.0f, -1.0f);
	const NSpatialComponent* spatial = halcyra->dynamicEntities[index]->GetComponent<NSpatialComponent>();
	return spatial ? spatial->currentState.position : NVec3(-1.0f, -1.0f, -1.0f);
}

bool WaterGL::TunePlaying(int priority, uint8_t voices) const
{
	NUtilVector<NMSTune_Playing> tunes;
	// Without a synthesizer the list stays empty and the answer is false.
	if (halcyra->musicSynth)
		halcyra->musicSynth->GetTunesPlaying(tunes);
	for (const NMSTune_Playing& tune : tunes)
		if (tune.priority == priority && tune.usage == NMS_USAGE_EFFECT && tune.voiceMask == voices)
			return true;
	return false;
}
