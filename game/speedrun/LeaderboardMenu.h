#pragma once

#include <cstdint>

#include "NCachedControlString.h"
#include "NGameMenu.h"
#include "NHashedString.h"
#include "NSteamworks.h"
#include "NUtilVector.h"
#include "SteamLeaderboardDownloadResult.h"

class SpeedrunComponent;

// The leaderboard page of one speedrun course, and the race against a ghost from it. The online
// service has no back end, so the list holds at most the player's own best, made from the course's
// ghost file; choosing it and confirming copies that file to the ghost "Leaderboard Ghost", closes
// every menu and restarts the course against it. The handlers of a service that delivers rows and
// ghosts are here too, though only tests call them.
//
// Widgets, rebuilt from scratch on every change: 0 Back, 1 PrevPage, 2 NextPage, 3 PrevMode,
// 4 NextMode (shown, never selectable), 5 the title, then one button per row, or the "NoEntries"
// label; texts from section "LeaderboardMenu" of "HalcyraMenus". The page closes itself.
class LeaderboardMenu : public NGameMenu
{
public:
	static constexpr int BACK = 0;
	static constexpr int PREV_PAGE = 1;
	static constexpr int NEXT_PAGE = 2;
	static constexpr int PREV_MODE = 3;
	static constexpr int NEXT_MODE = 4;
	static constexpr int TITLE = 5;
	static constexpr int FIRST_ROW = 6;
	// The width every row is fitted to, in menu units.
	static constexpr float ROW_WIDTH = 896.0f;

	// Mode 1 with ranks -4 to 5; the list made at once.
	explicit LeaderboardMenu(NHashedString course);

	// After the base: cancel and Back close (unless entries are awaited), the page and mode
	// buttons act, a row asks whether to race its ghost, coming back on top refreshes, and the
	// first draw prepares the names of the menu controls "PrevTab", "NextTab", "PageUp" and
	// "PageDown".
	void Handle(EMenuMessage const& message, void* payload) override;

	// The list made again (only the player's best, as no request is made), and the widgets; nothing
	// while entries are awaited or the page is closing.
	void GetEntries();
	// The widgets made again from the list, the mode and the course; requesting shows "Requesting"
	// instead of "NoEntries" on an empty list. The first flag is kept for callers and means nothing.
	void SetUpButtons(bool unused, bool requesting);
	// The row button of one entry: its name (after its rank from rank 1 on), a leader of "  .", and
	// its time as minutes:seconds.milliseconds, stretched or squeezed to ROW_WIDTH.
	void AddEntry(int index);
	// Modes cycle 0, 1, 2, each switch setting the new mode's range; a mode outside them stays.
	void NextMode();
	void PrevMode();
	// Ten ranks on or back; in mode 0 never before rank 1.
	void NextPage();
	void PrevPage();

	// Callbacks with this page as their menu or context. The race of the player's own ghost is the
	// confirmation's; the others stand ready for a service that delivers.
	static void OnConfirmedRacePersonalGhost(NGameMenu* menu);
	static void OnConfirmedRaceGhost(NGameMenu* menu);
	// Takes over the block (new[] bytes) and frees it once, whatever else happens.
	static void OnUGCDownloaded(void* menu, void* data, int size);
	static void OnLeaderboardResultsDownloaded(void* menu, const NUtilVector<SteamLeaderboardDownloadResult>& results);

	// In display order.
	NUtilVector<SteamLeaderboardDownloadResult> Entries;
	// Also the name of the course's teleport destination and ghost file.
	NHashedString CourseID;
	// The course id with every blank turned into "_": the board's name and its key in section
	// "Leaderboards".
	NHashedString LeaderboardName;
	ELeaderboardRequestMode Mode = LeaderboardRequest_GlobalAroundUser;
	int RangeStart = -4;
	int RangeEnd = 5;
	bool WaitingForEntries = false;
	bool Closing = false;
	// The row chosen for a race.
	SteamLeaderboardDownloadResult SelectedEntry;

	// The menu controls' names, by the order above; prepared on the first draw.
	static constexpr int CONTROL_COUNT = 4;
	NCachedControlString controlNames[CONTROL_COUNT];
	bool controlNamesPrepared = false;

private:
	void SetMode(ELeaderboardRequestMode mode);
	void TryClose();
	void AskToRace(int row);
	void PrepareControlNames();
	void AddFixedWidgets();
	void LinkPageButtons();
	void AddPanels();
	NString Title() const;
	// The copy for a race: the bytes become the ghost "Leaderboard Ghost"; then the course
	// restarts against it.
	static void WriteLeaderboardGhost(const void* bytes, int size);
	static void StartRace(const LeaderboardMenu& board, SpeedrunComponent* speedrun);
};
