/*
 * Prepares a game on its title screen with campaigns to list, and gives the page tests their
 * clicks, waits and saved games. SetUp writes the tile sheet and the map once, while ListCampaigns
 * adds campaign files on demand and remembers in written how far it has come. TearDown removes
 * everything named in the two tables, so a file added to the fixture has to be named there too.
 */
#include "CampaignPagesGL.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "HalcyraMapWriter.h"
#include "HalcyraTitleScreenMenu.h"
#include "MenuFontQueue.h"
#include "NEntityFactory.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NSerialResource.h"
#include "NStreamMgr.h"
#include "Player.h"
#include "TestFiles.h"
#include "TypedRooms.h"

using namespace TypedRooms;

namespace
{
const char* const CAMPAIGNS[] = {"Meadow.vdd", "Brook.vdd", "Cinder.vdd", "Drift.vdd",
                                 "Ember.vdd",  "Longest.vdd"};
const char* const MAP_FILES[] = {"types.col", "types.bmp", "mw_field.map"};
} // namespace

void CampaignPagesGL::SetUp()
{
	// The old autosave goes and logging is set before the base set-up runs, so the game comes up
	// with both in effect.
	std::remove(Saved("autosave.nsd").c_str());
	preferences = "DoLogging: true\r\n";
	GameMenuWindowFixture::SetUp();
	ASSERT_TRUE(WriteTypeSheet(Mod("types.col"), Mod("types.bmp")));
	HalcyraWorld map;
	AddTypeSheet(map);
	FillRow(AddRoom(map, 0, 0), 27, TILE_SOLID);
	FillRow(AddRoom(map, 1, 0), 27, TILE_SOLID);
	ASSERT_TRUE(HalcyraMapWriter().Write(map, Mod("mw_field.map").c_str()));
	halcyra->OnTitleScreenOpened(nullptr);
	menus->OpenMenu(halcyra->GetTitleScreenMenu(true), MenuNavigation_Forward);
	Settle();
	ASSERT_NE(dynamic_cast<HalcyraTitleScreenMenu*>(menus->TopMenu()), nullptr);
}

void CampaignPagesGL::TearDown()
{
	for (const char* name : CAMPAIGNS)
		std::remove(Mod(name).c_str());
	for (const char* name : MAP_FILES)
		std::remove(Mod(name).c_str());
	GameMenuWindowFixture::TearDown();
}

std::string CampaignPagesGL::Saved(const std::string& name)
{
	return QuintarraFolder() + "Saves/" + name;
}

std::string CampaignPagesGL::Mod(const std::string& name)
{
	return QuintarraFolder() + "Mods/" + name;
}

void CampaignPagesGL::ListCampaigns(unsigned int total)
{
	NUtilVector<NString> listed;
	NStreamMgr::GetInstance()->ListFiles(listed, "*.vdd", false);
	ASSERT_LE(listed.count, total) << "more campaigns are listed already";
	// Only the shortfall is written: with one file listed and a total of 6, the first five names
	// are used, and a later call for 7 continues with the sixth.
	for (unsigned int i = listed.count; i < total; ++i)
	{
		ASSERT_LT(written, sizeof(CAMPAIGNS) / sizeof(CAMPAIGNS[0]));
		const char* name = CAMPAIGNS[written++];
		WriteUserFile("Mods/", name, ReadBytes(std::string(HALCYRA_TEST_MENU_CAMPAIGNS) + name), "Quintarra");
	}
}

void CampaignPagesGL::Click(const NMenuButton* button)
{
	PointAt(NVec2(button->left + 0.5f * button->width, button->top + 0.5f * button->height));
	input.PressButton(1);
	Frame();
	input.ReleaseButton(1);
	Frame();
}

const NFont::QueuedString* CampaignPagesGL::Drawn(const std::string& text)
{
	return RedrawnMenuText(*halcyra, text);
}

void CampaignPagesGL::WriteQuickSave(const char* campaign, const char* map, POINT room, NVec2 position)
{
	Player* player = halcyra->player;
	player->SetCheckpointCampaign(NHashedString(campaign), true);
	player->SetCheckpointMap(NHashedString(map), true);
	player->SetCheckpointRoom(room, true);
	player->SetCheckpointPosition(position, true);
	player->SetCheckpointPosition(NVec2(64.0f, position.y), false);
	// The player's state has to go into the store first; saving to disk before that would write
	// the older checkpoint.
	NEntityFactory::SaveEntity(player);
	NString path;
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	ASSERT_TRUE(NSerialResource::GetInstance()->SaveToDisk(path.GetText()));
}

void CampaignPagesGL::AwaitClosed()
{
	// The limit turns a menu that never closes into a failed check in the caller instead of an
	// endless loop.
	for (int frame = 0; frame < 64 && !menus->Empty(); ++frame)
		Frame();
	Settle();
}
