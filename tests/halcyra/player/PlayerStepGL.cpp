/*
 * Drives a running game frame by frame so that tests can place the player, press real keys and
 * read the result. SetUp fixes the frame time and opens the key window, Furnish builds the rooms,
 * and StandAt puts the player in one of them before Steps runs whole frames. The readers then look
 * at the player's current state or at the synthesizer's tunes.
 */
#include "PlayerStepGL.h"

#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"
#include "HalcyraTileType.h"
#include "NStreamingAudio_NMS.h"
#include "TestFiles.h"
#include "TypedRooms.h"

using namespace TypedRooms;

void PlayerStepGL::SetUp()
{
	// A long wall-hug tune from the per-user "Mods/" folder, read before the packs: the game's own
	// scrape may end before a slow frame has been drawn and the test looks.
	WriteUserFile("Mods/", "wallhug.nms", ReadBytes(std::string(HALCYRA_TEST_PLAYER_TUNES) + "wallhug.nms"),
	              "Quintarra");
	PlayerRoomsGL::SetUp();
	halcyra->throttlingDone = true;
	halcyra->fixedEngineDelta = STEP;
	ASSERT_TRUE(keys.Open());
}

void PlayerStepGL::Furnish(HalcyraRoom& room, int x)
{
	if (x == 3)
		return;
	FillRow(room, 20, x == 1 ? TILE_SILENT_WALL_HUG : TILE_SOLID);
	if (x == 1)
		return;
	for (int row = 0; row < 20; ++row)
	{
		SetType(room, 0, row, TILE_SOLID);
		SetType(room, HalcyraRoom::COLUMNS - 1, row, TILE_SOLID);
	}
	if (x == 2)
	{
		for (int column = 8; column < 24; ++column)
			SetType(room, column, 14, TILE_ONE_WAY);
	}
}

void PlayerStepGL::StandAt(int room, float x, float y)
{
	// The room is entered first, so that the ground probe below starts from the position set here;
	// zero velocity keeps motion from an earlier case out.
	Enter(room);
	player->spatialComp->currentState.position = NVec3(x, y, 0.0f);
	player->spatialComp->currentState.velocity = NVec3();
	player->TryGround(4.0f, 24.0f);
	Steps(2);
}

void PlayerStepGL::Steps(int count)
{
	for (int i = 0; i < count; ++i)
		halcyra->RunFrame();
}

NVec3 PlayerStepGL::Position() const
{
	return player->spatialComp->currentState.position;
}

NVec3 PlayerStepGL::Velocity() const
{
	return player->spatialComp->currentState.velocity;
}

bool PlayerStepGL::EffectPlaying(int priority) const
{
	// Without a synthesizer the list stays empty and the answer is false.
	NUtilVector<NMSTune_Playing> tunes;
	if (halcyra->musicSynth)
		halcyra->musicSynth->GetTunesPlaying(tunes);
	for (const NMSTune_Playing& tune : tunes)
		if (tune.priority == priority && tune.usage == NMS_USAGE_EFFECT)
			return true;
	return false;
}

NVec2 PlayerStepGL::MenuPixel(NVec2 menuPoint) const
{
	// Inverts menu = (pixel + offset) * units per pixel: with 2 units per pixel and an offset of
	// 10, menu x 100 gives pixel 100 / 2 - 10 = 40.
	return NVec2(menuPoint.x / halcyra->canvasUnitsPerPixelX - halcyra->canvasOffsetX,
	             menuPoint.y / halcyra->canvasUnitsPerPixelY - halcyra->canvasOffsetY);
}

void PlayerStepGL::ClickMenuPoint(XInputWindow& pointer, NVec2 menuPoint)
{
	const NVec2 pixel = MenuPixel(menuPoint);
	pointer.MoveTo((int)pixel.x, (int)pixel.y);
	Steps(1);
	pointer.PressButton(1);
	Steps(1);
	pointer.ReleaseButton(1);
	Steps(1);
}
