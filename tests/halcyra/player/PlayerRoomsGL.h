#pragma once

#include <optional>
#include <string>

#include "ContentFolder.h"
#include "HalcyraGameFixture.h"
#include "HalcyraWorld.h"
#include "Player.h"

// The started game's player among rooms (0, 0) to (3, 0) of a map written by the world writers and
// loaded through the test campaign "Walks" (dry land; its map "Cellar" is left to the fixtures that
// write "cellar.map"), its files in a content folder with the campaign prefix
// "T_": each room is a region of its own, (0, 0) with the music "first.nms" and the sprite
// "alt.bmp" (a 128 x 256 sheet), (1, 0) and (2, 0) with "second.nms", (3, 0) with no music. The
// tunes "T_first.nms" and "T_second.nms" have no events and the first voice's volume 3 and 9.
class PlayerRoomsGL : public HalcyraGameFixture
{
protected:
	void SetUp() override;
	void TearDown() override;

	// Compiles room (x, 0) as the game enters it.
	void Enter(int x);
	// Puts cells into room (x, 0) before the map is written; the rooms are air.
	virtual void Furnish(HalcyraRoom&, int) {}
	// The metadata of room (x, 0)'s region.
	virtual std::string RoomSettings(int x) const;

	std::optional<ContentFolder> folder;
	Player* player = nullptr;

private:
	void WriteWorld();
	void WriteTune(const char* name, uint32_t volume);
};
