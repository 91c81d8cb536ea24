#pragma once

#include <string>

#include "GameMenuWindowFixture.h"
#include "NFont.h"
#include "NMenuMgr.h"

class NMenuButton;

// The game with logging on, its title open, and campaigns cooked from tests/halcyra/menus/campaigns
// in the per-user "Mods/" folder, listed before the packs' own:
//   Meadow.vdd: ID "MW", the map Field (mw_field.map) whose rooms (0, 0) and (1, 0) have a floor
//               along row 27 (top at y 216), entered at (0, 0); InitPlayer puts the respawn point at
//               (64, 200); no start points
//   Brook, Cinder, Drift, Ember: names only
//   Longest.vdd: a name far wider than a list entry
// The autosave is gone before each test.
class CampaignPagesGL : public GameMenuWindowFixture
{
protected:
	void SetUp() override;
	void TearDown() override;

	// Fixture campaigns in the order above, so many that the listing holds total files with the
	// packs' own; Meadow always among them.
	void ListCampaigns(unsigned int total);
	// A left click at the middle of the widget's box.
	void Click(const NMenuButton* button);
	// Frames until the top menu is of that kind; null when none comes within 64.
	template <typename Menu> Menu* AwaitTop()
	{
		for (int frame = 0; frame < 64; ++frame)
		{
			if (Menu* top = dynamic_cast<Menu*>(menus->TopMenu()))
				return top;
			Frame();
		}
		return nullptr;
	}
	// Frames until every menu is closed (a campaign start's closer ends a frame after the start).
	void AwaitClosed();
	// The menu font's copy of the text in a frame drawn now, null when not drawn.
	const NFont::QueuedString* Drawn(const std::string& text);
	bool Shows(const std::string& text) { return Drawn(text) != nullptr; }
	static std::string Saved(const std::string& name);
	static std::string Mod(const std::string& name);
	// The quick-save slot set, the respawn point at x 64 of the same height, both written to the
	// autosave as the game writes it.
	void WriteQuickSave(const char* campaign, const char* map, POINT room, NVec2 position);

	unsigned int written = 0;
};
