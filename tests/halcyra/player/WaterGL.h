#pragma once

#include <string>

#include "NVec3.h"
#include "PlayerStepGL.h"

class NCollisionInterface;

// The stepped player, spawned, among rooms of water and hazards (floor on row 20, top at y = 160,
// walls on columns 0 and 31): room 0 with a water pool (columns 4 to 9) and a toxic pool (columns
// 22 to 27), both on rows 16 to 19; room 1 with an icy floor on columns 1 to 15 and spikes on
// columns 26 and 27 of the floor; room 2 full of water above the floor, its left wall too on rows 5
// to 8, but for an air pocket (columns 14 to 17, rows 10 to 12); room 3 a region marked "Underwater" with a
// water pool on columns 12 to 19, rows 16 to 19. The map "Cellar" is one dry room (0, 0) with floor and
// walls. The respawn slot is room 1 of "Rooms" at (64, 150).
class WaterGL : public PlayerStepGL
{
protected:
	static constexpr float SPAWN_X = 64.0f;
	static constexpr float SPAWN_Y = 150.0f;
	static constexpr float DEATH_TIME = 0.6f;

	void SetUp() override;
	void Furnish(HalcyraRoom& room, int x) override;
	std::string RoomSettings(int x) const override;

	// The collision callback of the player's spatial component with the shape, or a line of that
	// type, met with that normal.
	void Touch(NCollisionInterface* other, const NVec3& normal);
	void TouchLine(int lineType, const NVec3& normal);
	// Swimming with the suit at the position of the current room, by the cell there.
	void SwimAt(float x, float y);
	// The dynamic entity appended at that index, placed where its spatial component says.
	NVec3 EntityPosition(unsigned int index) const;
	// A tune of that priority is among the synthesizer's tunes with this voice mask.
	bool TunePlaying(int priority, uint8_t voices) const;
	static std::string SavesFolder() { return QuintarraFolder() + "Saves/"; }

private:
	void WriteCellar();
};
