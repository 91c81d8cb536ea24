#pragma once

#include <memory>
#include <vector>

#include "AutosaveWrites.h"
#include "PlayerStepGL.h"

class Transition;

// The started game's player among the rooms of the campaign "Edges", written by the world writers
// beside the rooms of PlayerRoomsGL (whose sheet it shares), with the entity instances of the room
// entity tests (prefix "ABC_"), stepped with real keys as PlayerStepGL steps it. Map "Edges", rooms
// side by side unless told, each with a solid floor at row 20 (top at y = 160):
//   (0, 0)  a lone room with nothing above it; (0, 1) lies below it
//   (1, 0)  its right exit scrolls to the far room (9, 0)
//   (2, 0) and (3, 0)  one region; the right exit of (3, 0) scrolls
//   (4, 0)
//   (5, 0)  its right exit is a door with footsteps to map "Far", room (1, 0), onto "Alpha"
//   (6, 0), (7, 0), (8, 0)  right exits of types 0, 1 and 7 to map "Far", room (1, 0), onto "Alpha"
//   (9, 0)
// The background of (3, 0) is painted all over with the first cell of the sheet "Paint", that of
// (4, 0) with its second: two colours of the game's palette, both air, so neither has a floor.
// Map "Far": rooms (0, 0) and (1, 0); (1, 0) holds instances 0x0b (no name), 0x0a ("Alpha" at
// (100, 50)) and 0x0d ("Delta"), in that order.
class RoomEdgesGL : public PlayerStepGL
{
protected:
	void SetUp() override;
	void TearDown() override;

	// Makes the room of map "Edges" current and compiles it.
	void EnterRoom(int x, int y);
	// The player as a game step from one place to the other leaves it, then the edge check.
	void Step(NVec3 from, NVec3 to);
	// Enters the room and stands the player on its floor at x, the camera on it, then lets it settle.
	void StandIn(int x, int y, float at);
	std::vector<int> CurrentRoom() const;
	// The running "Room Transition", or null.
	static Transition* RunningScroll();
	static bool Running(const char* subroutine);
	// The identifiers of the live room entities, in list order.
	std::vector<unsigned int> EntityIds() const;
	// Runs the game's subroutines for so many steps of a sixteenth of a second.
	void RunSteps(int steps);

	std::unique_ptr<AutosaveWrites> saves;

private:
	void WriteMaps();
	void WritePaint();
};
