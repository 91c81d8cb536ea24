/*
 * Shows a course's leaderboard as a menu page and starts a race against a ghost from it.
 * GetEntries fills Entries and SetUpButtons rebuilds the page from them, so changes of mode or
 * page end in both. The code addresses widgets by index, which makes the order in which they are
 * added part of the logic. Accepting a row opens a question; its handler writes the ghost under
 * the fixed leaderboard name and then calls StartRace. WaitingForEntries and Closing hold off a
 * refill or a second close.
 */
#include "LeaderboardMenu.h"

#include <cmath>

#include "GhostFile.h"
#include "HalcyraGame.h"
#include "HalcyraMenuText.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultFont.h"
#include "NLogger.h"
#include "NLogicCore.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NStringMgr.h"
#include "SpeedrunComponent.h"

namespace
{
const char* const SECTION = "LeaderboardMenu";
const char* const LEADERBOARD_GHOST = "Leaderboard Ghost";
const char* const LEADER = "  .";
const char* const GAP = "  ";

constexpr float MENU_WIDTH = 1024.0f;
constexpr float MENU_HEIGHT = 768.0f;
constexpr float SMALL_SCALE = 0.6f;
constexpr float TITLE_SCALE = 1.2f;
constexpr float REFERENCE_FONT_SIZE = 56.0f;
constexpr float ROW_X = 64.0f;
constexpr float ROW_TOP = 144.0f;
// Rows stand 0.85 of their line apart; a line of the reference font size at the rows' scale.
constexpr float ROW_SPACING = REFERENCE_FONT_SIZE * SMALL_SCALE * 0.85f;
const NVec2 BUTTON_PANEL_MARGIN(40.0f, 48.0f);

// One page button: the key serves both as its text key and as its name, and the position is in the
// 1024 x 768 menu frame.
struct FixedWidget
{
	const char* key;
	EPinLocation pin;
	float x;
	float y;
};

// Buttons 0 to 4, by index.
constexpr FixedWidget PAGE_BUTTONS[] = {
    {"Back", Pin_BottomLeft, 48.0f, 720.0f},      {"PrevPage", Pin_MiddleLeft, 48.0f, 640.0f},
    {"NextPage", Pin_MiddleRight, 976.0f, 640.0f}, {"PrevMode", Pin_MiddleLeft, 48.0f, 606.4f},
    {"NextMode", Pin_MiddleRight, 976.0f, 606.4f},
};

// The title's name of each mode, by mode.
const char* const MODE_KEYS[] = {"ModeGlobal", "ModeGlobalUser", "ModeFriends"};
// The size of MODE_RANGES and the bound IsMode checks; MODE_KEYS needs as many names.
constexpr int MODE_COUNT = 3;
// The range each mode starts at.
constexpr int MODE_RANGES[MODE_COUNT][2] = {{1, 10}, {-4, 5}, {1, 10}};
// Each range above spans this many ranks, -4 to 5 included, so paging by it neither skips nor
// repeats one.
constexpr int PAGE_RANKS = 10;

const char* const CONTROLS[LeaderboardMenu::CONTROL_COUNT] = {"PrevTab", "NextTab", "PageUp", "PageDown"};

// Returns the widget so that the caller can still name or rescale it after it has joined the menu.
NMenuButton* AddWidget(NGameMenu& menu, NMenuButton* widget, const NString& text, EPinLocation pin, float x, float y,
                       float scale)
{
	widget->SetText(text);
	widget->SetLocation(pin, x, y);
	widget->SetFont(NBaseGame::RunningMenuFont());
	widget->SetScale(scale);
	menu.AddButton(widget);
	return widget;
}

// The text's width at the scale; 0 without a font.
float Width(NFont* font, const NString& text, float scale)
{
	float width = 0.0f;
	float height = 0.0f;
	if (font)
		font->MeasureText(text.GetText(), text.byteLength, width, height, scale, scale, 0.0f, 0.0f);
	return width;
}

// Guards the indexing of MODE_KEYS and MODE_RANGES.
bool IsMode(ELeaderboardRequestMode mode)
{
	return mode >= 0 && mode < MODE_COUNT;
}

// Callbacks carry the menu as a bare pointer, read here as an NGameMenu; the result is null for a
// null pointer or another kind of menu.
LeaderboardMenu* Board(void* menu)
{
	return dynamic_cast<LeaderboardMenu*>(static_cast<NGameMenu*>(menu));
}
} // namespace

LeaderboardMenu::LeaderboardMenu(NHashedString course) : CourseID(course)
{
	const char* text = course.getString();
	// A course "Old Tower" gets the board name "Old_Tower", which Title uses as a text key.
	// CourseID keeps the name as given.
	LeaderboardName = NHashedString(NString(text ? text : "").Replace(" ", "_").GetText());
	cancelHandled = true;
	// Builds the first page, so the buttons exist before the first message is handled.
	GetEntries();
}

void LeaderboardMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	switch (message.kind)
	{
	case EMenuMessage::Cancel: TryClose(); break;
	case EMenuMessage::Accept:
		// The page buttons have fixed indices, and entry i is button FIRST_ROW + i. The bound on
		// Entries.count in the last case keeps the label of an empty board from being taken for an
		// entry.
		if (selectedIndex == BACK)
			TryClose();
		else if (selectedIndex == PREV_PAGE)
			PrevPage();
		else if (selectedIndex == NEXT_PAGE)
			NextPage();
		else if (selectedIndex == PREV_MODE)
			PrevMode();
		else if (selectedIndex == NEXT_MODE)
			NextMode();
		else if (selectedIndex >= FIRST_ROW && selectedIndex - FIRST_ROW < (int)Entries.count)
			AskToRace(selectedIndex - FIRST_ROW);
		break;
	case EMenuMessage::TopAgain: GetEntries(); break;
	case EMenuMessage::Draw: PrepareControlNames(); break;
	default: break;
	}
}

// A second answer in the frame that closed the page would close the menu beneath it.
void LeaderboardMenu::TryClose()
{
	// While entries are awaited the menu stays open; OnLeaderboardResultsDownloaded still uses it
	// and clears that flag.
	if (WaitingForEntries || Closing)
		return;
	Closing = true;
	NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
}

void LeaderboardMenu::AskToRace(int row)
{
	// A copy, because the confirmation handlers clear Entries before the race starts.
	SelectedEntry = Entries[(unsigned int)row];
	NBaseGame* game = NBaseGame::GetRunningInstance();
	NDefaultConfirmationMenu* question = game ? game->GetConfirmationMenu(false) : nullptr;
	if (!question)
		return;
	question->SetConfirmationText(HalcyraMenuText(SECTION, "ConfirmRaceGhost"));
	question->OnConfirmed = OnConfirmedRacePersonalGhost;
	question->CallbackMenu = this;
	NMenuMgr::GetInstance()->OpenMenu(question, MenuNavigation_Forward);
}

void LeaderboardMenu::PrepareControlNames()
{
	// The names are made at the first Draw and kept for the later ones.
	if (controlNamesPrepared)
		return;
	static const NHashedString menus("Menus");
	for (int i = 0; i < CONTROL_COUNT; ++i)
	{
		controlNames[i].group = menus;
		controlNames[i].control = NHashedString(CONTROLS[i]);
		controlNames[i].GetString();
	}
	controlNamesPrepared = true;
}

void LeaderboardMenu::GetEntries()
{
	if (WaitingForEntries || Closing)
		return;
	// Cleared before the player is looked up, so that without a speedrun component the page shows
	// its "NoEntries" text.
	Entries.clear();
	if (SpeedrunComponent* speedrun = SpeedrunComponent::OfGamePlayer())
	{
		SteamLeaderboardDownloadResult best = speedrun->FabricateLeaderboardEntry(CourseID);
		// A negative rank means there is no entry to show. Rank 0 is accepted, and AddEntry then
		// leaves out the number.
		if (best.GlobalRank >= 0)
			Entries.push(best);
	}
	SetUpButtons(false, false);
}

// Rebuilds the page in a fixed order: the five page buttons take indices 0 to 4, the title 5, and
// the rows follow. Handle, LinkPageButtons, AddPanels and AddEntry all count on these places, so a
// new widget must not be put in between.
void LeaderboardMenu::SetUpButtons(bool, bool requesting)
{
	ClearButtons();
	ClearUnderlays();
	AddFixedWidgets();
	LinkPageButtons();
	if (Entries.count > 0)
	{
		for (unsigned int i = 0; i < Entries.count; ++i)
			AddEntry((int)i);
		Select(FIRST_ROW);
	}
	else
	{
		// This label takes the place of the first row, so the selection goes to Back instead.
		AddWidget(*this, new NMenuLabel(), HalcyraMenuText(SECTION, requesting ? "Requesting" : "NoEntries"), Pin_Center,
		          512.0f, 288.0f, SMALL_SCALE);
		Select(BACK);
	}
	AddPanels();
	SetButtonBackgroundVisibility(true);
	// The loop starts after Back, which stays selectable as the way out of an empty board.
	for (int i = PREV_PAGE; i <= NEXT_MODE; ++i)
		buttons[(unsigned int)i]->selectable = false;
}

void LeaderboardMenu::AddFixedWidgets()
{
	for (const FixedWidget& widget : PAGE_BUTTONS)
	{
		NMenuButton* button = AddWidget(*this, new NMenuButton(), HalcyraMenuText(SECTION, widget.key), widget.pin, widget.x,
		                                widget.y, SMALL_SCALE);
		button->name = NHashedString(widget.key);
	}
	AddWidget(*this, new NMenuLabel(), Title(), Pin_TopCenter, MENU_WIDTH / 2.0f, 44.0f, TITLE_SCALE);
}

// Sets the moves between the page buttons by index, with -1 where the table names no target. Left
// and right both lead to the other button of a pair. It must run after AddFixedWidgets, which
// creates the buttons it writes to.
void LeaderboardMenu::LinkPageButtons()
{
	const struct
	{
		int button;
		int up;
		int down;
		int left;
		int right;
	} links[] = {
	    {PREV_PAGE, -1, -1, NEXT_PAGE, NEXT_PAGE},
	    {NEXT_PAGE, NEXT_MODE, -1, PREV_PAGE, PREV_PAGE},
	    {PREV_MODE, -1, -1, NEXT_MODE, NEXT_MODE},
	    {NEXT_MODE, -1, NEXT_PAGE, PREV_MODE, PREV_MODE},
	};
	for (const auto& link : links)
	{
		int32_t* to = buttons[(unsigned int)link.button]->links;
		to[MoveDirection_Up] = link.up;
		to[MoveDirection_Down] = link.down;
		to[MoveDirection_Left] = link.left;
		to[MoveDirection_Right] = link.right;
	}
}

// The buttons' panel across the whole width at the bottom, and one over the rest of the screen.
void LeaderboardMenu::AddPanels()
{
	NUtilVector<NMenuButton*> pageButtons;
	for (int i = BACK; i <= NEXT_MODE; ++i)
		pageButtons.push(buttons[(unsigned int)i]);
	NMenuUnderlay* bottom = AddEncompassingUnderlay(pageButtons, BUTTON_PANEL_MARGIN);
	// The height that encloses the buttons is kept while the width is stretched to the whole menu.
	const float height = bottom->height;
	bottom->SetDimensions(MENU_WIDTH, height);
	NMenuUnderlay* rest = new NMenuUnderlay();
	rest->SetDimensions(MENU_WIDTH, MENU_HEIGHT - height);
	// Placed by its centre: with a bottom panel 200 high, this one is 568 high about y = 284 and
	// so covers 0 to 568.
	rest->SetLocation(Pin_Center, MENU_WIDTH / 2.0f, (MENU_HEIGHT - height) / 2.0f);
	AddUnderlay(rest);
}

NString LeaderboardMenu::Title() const
{
	// A mode outside the table leaves its part of the title empty.
	const NString mode = IsMode(Mode) ? HalcyraMenuText(SECTION, MODE_KEYS[Mode]) : NString("");
	const char* board = LeaderboardName.getString();
	return HalcyraMenuText(SECTION, "Title")
	    .Replace("%mode", mode)
	    .Replace("%course", HalcyraMenuText("Leaderboards", board ? board : ""));
}

// Builds one row as rank and name, a dotted leader, a gap and the time. The number of leader
// pieces brings the row near ROW_WIDTH, and a final change of scale takes up the rest, so that the
// times line up at the right.
void LeaderboardMenu::AddEntry(int index)
{
	const SteamLeaderboardDownloadResult& entry = Entries[(unsigned int)index];
	NFont* font = NBaseGame::RunningMenuFont();
	// A font with lineHeight 28 is measured at 56 / 28 * 0.6 = 1.2; without a font the widths are
	// 0 and both fitting steps are skipped.
	const float size = font ? (float)font->lineHeight : 0.0f;
	// Every width is measured at the scale the rows are drawn at before fitting.
	const float measure = size > 0.0f ? REFERENCE_FONT_SIZE / size * SMALL_SCALE : SMALL_SCALE;
	// Taken before the row is added, so it is the row's own index: the first row stands at y =
	// 144, the second 28.56 below it.
	const int before = (int)buttons.count;
	// Score is in milliseconds: 83456 becomes 01:23.456.
	const int minutes = entry.Score / 60000;
	const int seconds = (entry.Score / 1000) % 60;
	const int milliseconds = entry.Score % 1000;
	const NString left = entry.GlobalRank >= 1 ? NString(Text("%d. %s", (int)entry.GlobalRank, entry.Name.GetText()))
	                                           : entry.Name;
	const NString right(Text("%02d:%02d.%03d", minutes, seconds, milliseconds));
	NString text = left;
	const float leader = Width(font, NString(LEADER), measure);
	// Also keeps the division below from meeting a zero width.
	if (leader > 0.0f)
	{
		const float room = ROW_WIDTH - Width(font, left, measure) - Width(font, right, measure) -
		                   Width(font, NString(GAP), measure);
		// Rounds to the nearest whole piece: room 100 with pieces 12 wide gives 8. When the texts
		// already fill the row, the count is 0 or less and the loop adds nothing.
		const int count = (int)std::floor(room / leader + 0.5f);
		for (int i = 0; i < count; ++i)
			text = text + LEADER;
	}
	text = text + GAP + right;
	const float width = Width(font, text, measure);
	NMenuButton* row = AddWidget(*this, new NMenuButton(), text, Pin_MiddleLeft, ROW_X,
	                             (float)(before - FIRST_ROW) * ROW_SPACING + ROW_TOP, SMALL_SCALE);
	// A row that measures 2% too wide is drawn about 2% smaller, one too narrow larger.
	if (width > 0.0f)
		row->SetScale(SMALL_SCALE * ROW_WIDTH / width);
}

// The mode indexes the table unchecked; NextMode and PrevMode test the current one with IsMode and
// wrap the new one into range.
void LeaderboardMenu::SetMode(ELeaderboardRequestMode mode)
{
	Mode = mode;
	RangeStart = MODE_RANGES[mode][0];
	RangeEnd = MODE_RANGES[mode][1];
}

void LeaderboardMenu::NextMode()
{
	if (IsMode(Mode))
		SetMode((ELeaderboardRequestMode)((Mode + 1) % MODE_COUNT));
	GetEntries();
}

void LeaderboardMenu::PrevMode()
{
	// Adding MODE_COUNT - 1 steps back without a negative remainder: from mode 0, (0 + 2) % 3
	// gives 2.
	if (IsMode(Mode))
		SetMode((ELeaderboardRequestMode)((Mode + MODE_COUNT - 1) % MODE_COUNT));
	GetEntries();
}

void LeaderboardMenu::NextPage()
{
	// Both ends move together, so the range stays ten ranks wide.
	RangeStart += PAGE_RANKS;
	RangeEnd += PAGE_RANKS;
	GetEntries();
}

void LeaderboardMenu::PrevPage()
{
	RangeStart -= PAGE_RANKS;
	RangeEnd -= PAGE_RANKS;
	// Global ranks start at 1: paging back from 1 to 10 would give -9 to 0, so the first page is
	// restored. Other modes may go below 1, as the second one already starts at -4.
	if (Mode == LeaderboardRequest_Global && RangeStart <= 0)
	{
		RangeStart = MODE_RANGES[LeaderboardRequest_Global][0];
		RangeEnd = MODE_RANGES[LeaderboardRequest_Global][1];
	}
	GetEntries();
}

void LeaderboardMenu::OnConfirmedRacePersonalGhost(NGameMenu* menu)
{
	LeaderboardMenu* board = dynamic_cast<LeaderboardMenu*>(menu);
	if (!board)
		return;
	// The rows are taken away before the ghost is loaded; CourseID, used below, does not depend on
	// them.
	board->Entries.clear();
	board->SetUpButtons(false, false);
	SpeedrunComponent* speedrun = SpeedrunComponent::OfGamePlayer();
	if (speedrun)
	{
		// Starts as null with size 0, so a load that sets neither leads to an empty ghost file and
		// a harmless delete[].
		void* bytes = nullptr;
		int size = 0;
		speedrun->LoadGhostFileIntoMemoryForCloudShare(board->CourseID, bytes, size);
		WriteLeaderboardGhost(bytes, size);
		// The buffer belongs to this method after the load and must have been allocated as a char
		// array.
		delete[] static_cast<char*>(bytes);
	}
	StartRace(*board, speedrun);
}

void LeaderboardMenu::OnConfirmedRaceGhost(NGameMenu* menu)
{
	LeaderboardMenu* board = dynamic_cast<LeaderboardMenu*>(menu);
	if (!board)
		return;
	// SelectedEntry, not Entries, names the ghost, so clearing the rows below does not affect the
	// request. The race starts later, in OnUGCDownloaded.
	NSteamworks::GetInstance()->DownloadAttachedUGC(board->SelectedEntry, OnUGCDownloaded, board);
	board->Entries.clear();
	board->SetUpButtons(false, false);
}

void LeaderboardMenu::OnUGCDownloaded(void* menu, void* data, int size)
{
	LeaderboardMenu* board = Board(menu);
	SpeedrunComponent* speedrun = SpeedrunComponent::OfGamePlayer();
	if (board && speedrun)
		WriteLeaderboardGhost(data, size);
	// The callback owns the data and frees it on every path, also when the menu or the player's
	// component is not found.
	delete[] static_cast<char*>(data);
	if (board)
		StartRace(*board, speedrun);
}

void LeaderboardMenu::OnLeaderboardResultsDownloaded(void* menu,
                                                     const NUtilVector<SteamLeaderboardDownloadResult>& results)
{
	LeaderboardMenu* board = Board(menu);
	if (!board)
		return;
	// Must be cleared here: while it is set, TryClose and GetEntries return at once.
	board->WaitingForEntries = false;
	board->Entries = results;
	board->SetUpButtons(false, false);
}

// No bytes (a course without a ghost file) leave the ghost empty; a failed write leaves the old
// one whole, and the race goes on.
void LeaderboardMenu::WriteLeaderboardGhost(const void* bytes, int size)
{
	// One fixed name serves every course, so each new ghost replaces the one before.
	const NString path = SpeedrunComponent::GetGhostFilenameWithPath(NHashedString(LEADERBOARD_GHOST));
	const unsigned int length = bytes && size > 0 ? (unsigned int)size : 0u;
	// An empty path counts as a failed write and is only logged.
	if (path.GetText()[0] && GhostFile::WriteBytes(path.GetText(), bytes, length))
		return;
	NLogger::Log(Text("The ghost file %s could not be written; the race goes on against the ghost it held",
	                  path.GetText()));
}

// Closes the menus, arms the ghost race and teleports the player to the course. A null speedrun
// skips only the arming; the teleport is still sent.
void LeaderboardMenu::StartRace(const LeaderboardMenu& board, SpeedrunComponent* speedrun)
{
	NMenuMgr::GetInstance()->CloseAll(MenuNavigation_Forward);
	// The flag goes first: on the course already, the reset's new run is the one that races, since
	// the teleport to the start keeps the player on the course and begins none.
	if (speedrun)
	{
		speedrun->raceLeaderboardGhost = true;
		speedrun->DebugReset();
	}
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	const char* course = board.CourseID.getString();
	// The action takes the course by its CourseID text, not by the board name with underscores.
	// Without a running game it is sent with a default handle.
	NLogicCore::Action(NString("teleport self ") + (course ? course : "") + " save",
	                   game ? game->GetPlayerHandle() : NHandle(), NHandle());
}
