/*
 * Writes a small world to disk and starts the game in it, giving derived tests a live player in
 * rooms with known settings. SetUp starts the game, creates the folder, writes the files and only
 * then loads the campaign and its map, which need them. Furnish and RoomSettings are called while
 * the map is being written, so an override must be ready before SetUp runs.
 */
#include "PlayerRoomsGL.h"

#include "HalcyraMapWriter.h"
#include "HalcyraSheetWriter.h"
#include "NDefFile.h"
#include "NImage.h"
#include "NMSTune.h"
#include "TypedRooms.h"

using namespace TypedRooms;

namespace
{
// Indexed by room x, so it needs an entry for each of the four rooms WriteWorld makes.
const char* const ROOM_SETTINGS[] = {
    "<BGMusic Name=\"first.nms\"/><Sprite Name=\"alt.bmp\"/>",
    "<BGMusic Name=\"second.nms\"/>",
    "<BGMusic Name=\"second.nms\"/>",
    "<BGMusic Name=\"\"/>",
};
} // namespace

void PlayerRoomsGL::SetUp()
{
	OVERWORLD_MOTION = SWIMMING_MOTION = false;
	StartGame();
	EndSplash();
	folder.emplace();
	NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_CAMPAIGNS);
	WriteWorld();
	NDefFile campaign;
	campaign.LoadCooked("Walks.vdd");
	halcyra->campaignMaps = campaign.Root.GetAllChildrenByName(NHashedString("Map"));
	halcyra->campaignPalettes = campaign.Root.GetAllChildrenByName(NHashedString("Palette"));
	halcyra->campaignPrefix = "T_";
	halcyra->LoadMap("Rooms");
	// Borrowed from the game, which owns the player; not to be used after tear-down.
	player = halcyra->player;
}

void PlayerRoomsGL::TearDown()
{
	folder.reset();
	HalcyraGameFixture::TearDown();
	OVERWORLD_MOTION = SWIMMING_MOTION = false;
}

void PlayerRoomsGL::Enter(int x)
{
	halcyra->world.currentRoomX = x;
	halcyra->world.currentRoomY = 0;
	halcyra->CompileRoom();
}

void PlayerRoomsGL::WriteWorld()
{
	HalcyraWorld map;
	AddTypeSheet(map);
	ASSERT_TRUE(HalcyraSheetWriter::WriteCollisionFile(folder->Path("types.col").c_str(), map.sheets[0]));
	NImage types;
	types.init(72, 8, 1, 8);
	ASSERT_TRUE(types.saveBMP(folder->Path("types.bmp").c_str()));
	for (int x = 0; x < 4; ++x)
	{
		Furnish(AddRoom(map, x, 0), x);
		// The right and bottom bounds are one past the room, so each region holds a single room.
		ScrollRegion region;
		region.left = x;
		region.right = x + 1;
		region.top = 0;
		region.bottom = 1;
		region.metadata = RoomSettings(x).c_str();
		map.scrollRegions.push(region);
	}
	ASSERT_TRUE(HalcyraMapWriter().Write(map, folder->Path("rooms.map").c_str()));
	WriteTune("T_first.nms", 3);
	WriteTune("T_second.nms", 9);
	NImage sheet;
	sheet.init(128, 256, 3, 24);
	ASSERT_TRUE(sheet.saveBMP(folder->Path("alt.bmp").c_str()));
}

std::string PlayerRoomsGL::RoomSettings(int x) const
{
	return ROOM_SETTINGS[x];
}

void PlayerRoomsGL::WriteTune(const char* name, uint32_t volume)
{
	NMSTune tune;
	tune.volume[0] = volume;
	ASSERT_TRUE(tune.SaveToFile(folder->Path(name).c_str()));
}
