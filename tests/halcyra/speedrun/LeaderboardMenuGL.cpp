#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AutosaveWrites.h"
#include "Ghost.h"
#include "GhostFile.h"
#include "GhostPlayback.h"
#include "LeaderboardMenu.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultFont.h"
#include "NLocMgr.h"
#include "NLogicCore.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NSpatialComponent.h"
#include "NWindowSub.h"
#include "SelectedController.h"
#include "SpeedrunComponent.h"
#include "SpeedrunCourseGL.h"
#include "TeleportComponent.h"
#include "TestFiles.h"

// The leaderboard page of the test course "Dash" as a content script opens it in the started game,
// worked with keys, clicks and a pad in the game's window and judged by the window read back: the
// player's own best from the course's ghost file in the per-user "Ghosts/", and the race against
// it that a confirmation starts. The per-user language "Racer" names the boards of "Dash" and
// "Dash Two".

namespace
{
const NHashedString DASH("Dash");
const float ROW_SPACING = 56.0f * 0.6f * 0.85f;
// Text drawn in the selected colour, and in the labels' static one.
constexpr int SELECTED_INK = 200;
constexpr int LABEL_INK = 160;

// The box of the pixels at least that bright in every channel.
struct Ink
{
	int left = INT_MAX;
	int right = -1;
	int top = INT_MAX;
	int bottom = -1;

	bool Empty() const { return right < 0; }
	float CentreX() const { return (left + right + 1) / 2.0f; }
};

class LeaderboardMenuGL : public SpeedrunCourseGL
{
protected:
	void SetUp() override
	{
		WriteLanguage();
		SpeedrunCourseGL::SetUp();
		halcyra->consoleCommand("set Language Racer");
		menus = NMenuMgr::GetInstance();
		halcyra->UnlockCursor();
		ASSERT_TRUE(pointer.Open(halcyra->window->window));
		// The course's start as the game's own courses have theirs: the hall, saving on arrival.
		player->GetComponent<TeleportComponent>()->AddDestination(DASH, NHashedString("Rooms"), 1, 0,
		                                                          NHashedString(), false, true);
		saves = std::make_unique<AutosaveWrites>(QuintarraFolder() + "Saves/");
		// The back buffer keeps the frame the loop drew last, the menus' texts with it.
		halcyra->DelayPresentation = true;
		StandAt(0, 128.0f, 150.0f);
	}

	void TearDown() override
	{
		saves.reset();
		SpeedrunCourseGL::TearDown();
	}

	static void WriteLanguage()
	{
		const std::string folder = QuintarraFolder() + "Localization/Racer/";
		std::filesystem::create_directories(folder);
		WriteBytes(folder + "Startup.txt", "Autoglottonym=Racer\n");
		WriteBytes(folder + "HalcyraMenus.txt", "[Leaderboards]\nDash=Dash Course\nDash_Two=Second Dash\n");
	}

	// The course's ghost: standing in the timed room at x 40 for a second, then running right to
	// x 200 by 5 s.
	static NUtilVector<GhostSample> CourseSamples()
	{
		NUtilVector<GhostSample> samples;
		for (const GhostSample& sample :
		     {GhostSample{0.0f, 2, 0, 40.0f, 150.0f, 2}, GhostSample{1.0f, 2, 0, 40.0f, 150.0f, 2},
		      GhostSample{5.0f, 2, 0, 200.0f, 150.0f, 2}})
			samples.push(sample);
		return samples;
	}
	static void WriteCourseGhost(int32_t milliseconds = 83456)
	{
		ASSERT_TRUE(GhostFile::Write(Path("Dash").c_str(), milliseconds, 2, CourseSamples()));
	}
	static std::string Path(const char* ghost)
	{
		return SpeedrunComponent::GetGhostFilenameWithPath(NHashedString(ghost)).GetText();
	}

	void Tap(KeySym key)
	{
		keys.PressKey(key);
		Steps(1);
		keys.ReleaseKey(key);
		Steps(1);
	}
	void Press(SelectedController& pad, int button)
	{
		pad.Press(button, true);
		Steps(1);
		pad.Press(button, false);
		Steps(1);
	}
	void Settle()
	{
		for (int frame = 0; frame < 120 && !menus->AtRest(); ++frame)
			Steps(1);
	}
	template <typename Menu> Menu* Top() const { return dynamic_cast<Menu*>(menus->TopMenu()); }

	// As a content script shows it, faded in.
	LeaderboardMenu* Open()
	{
		NLogicCore::Action(NString("showleaderboard Dash"), player->GetHandle(), NHandle());
		Settle();
		return Top<LeaderboardMenu>();
	}
	// Return on the row, Left to Yes, Return: the race.
	void ConfirmRace()
	{
		Tap(XK_Return);
		Settle();
		ASSERT_NE(Top<NDefaultConfirmationMenu>(), nullptr);
		Tap(XK_Left);
		Tap(XK_Return);
		Settle();
	}

	void ClickOn(const NMenuButton* button)
	{
		ClickMenuPoint(pointer, NVec2(button->left + button->width / 2.0f, button->top + button->height / 2.0f));
	}
	// The next frame as the window shows it.
	Picture Shown()
	{
		Steps(1);
		return BackBuffer();
	}
	// Inside the picture's menu box from..to, in window pixels.
	Ink InkIn(const Picture& picture, NVec2 from, NVec2 to, int brightness) const
	{
		const NVec2 a = MenuPixel(from);
		const NVec2 b = MenuPixel(to);
		Ink ink;
		for (int y = std::max(0, (int)a.y); y < std::min(picture.height, (int)b.y + 1); ++y)
			for (int x = std::max(0, (int)a.x); x < std::min(picture.width, (int)b.x + 1); ++x)
			{
				const NColor8 c = picture.At(x, y);
				if (std::min({c.r, c.g, c.b}) < brightness)
					continue;
				ink.left = std::min(ink.left, x);
				ink.right = std::max(ink.right, x);
				ink.top = std::min(ink.top, y);
				ink.bottom = std::max(ink.bottom, y);
			}
		return ink;
	}
	// The ink of a widget's band across the inside of the panels.
	Ink InkOfBand(const Picture& picture, const NMenuButton* widget, int brightness) const
	{
		return InkIn(picture, NVec2(34.0f, widget->top), NVec2(990.0f, widget->top + widget->height), brightness);
	}
	static std::string TextOf(const NMenuButton* widget) { return widget->text.GetText(); }
	static bool EndsWith(const std::string& text, const std::string& end)
	{
		return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
	}
	static std::string String(const char* key)
	{
		return NLocMgr::GetInstance()
		    ->GetString(NHashedString("HalcyraMenus"), NHashedString("LeaderboardMenu"), NHashedString(key))
		    .GetText();
	}

	NMenuMgr* menus = nullptr;
	XInputWindow pointer;
	std::unique_ptr<AutosaveWrites> saves;
};
} // namespace

TEST_F(LeaderboardMenuGL, WithTheCoursesGhostTheUnrankedBestIsSelectedAndDrawn896UnitsWide)
{
	WriteCourseGhost();
	LeaderboardMenu* board = Open();
	ASSERT_NE(board, nullptr);
	EXPECT_TRUE(halcyra->GamePaused());
	ASSERT_EQ(board->buttons.count, 7u);
	EXPECT_EQ(board->selectedIndex, LeaderboardMenu::FIRST_ROW);
	const NMenuButton* row = board->buttons[6];
	const std::string text = TextOf(row);
	EXPECT_EQ(text.rfind("Your Best  .  .", 0), 0u) << text << ": the name without a rank, then the leader";
	EXPECT_TRUE(EndsWith(text, " .  01:23.456")) << text;
	EXPECT_EQ(row->pinLocation, Pin_MiddleLeft);
	EXPECT_EQ(row->x, 64.0f);
	EXPECT_EQ(row->y, 144.0f);
	EXPECT_NEAR(row->width, 896.0f, 0.01f);
	EXPECT_EQ(TextOf(board->buttons[LeaderboardMenu::TITLE]), "Dash Course: Around You");
	EXPECT_EQ(board->Mode, LeaderboardRequest_GlobalAroundUser);
	EXPECT_EQ(board->RangeStart, -4);
	EXPECT_EQ(board->RangeEnd, 5);

	const Picture shown = Shown();
	const Ink rowInk = InkOfBand(shown, row, SELECTED_INK);
	ASSERT_FALSE(rowInk.Empty());
	EXPECT_NEAR(rowInk.left, MenuPixel(NVec2(64.0f, 0.0f)).x, 2.0f) << "from x 64";
	EXPECT_NEAR(rowInk.right + 1, MenuPixel(NVec2(960.0f, 0.0f)).x, 3.0f) << "to x 64 + 896";
	const Ink title = InkIn(shown, NVec2(34.0f, 34.0f), NVec2(990.0f, 130.0f), LABEL_INK);
	ASSERT_FALSE(title.Empty());
	EXPECT_NEAR(title.CentreX(), MenuPixel(NVec2(512.0f, 0.0f)).x, 3.0f) << "centred";
	EXPECT_GE(title.top, (int)MenuPixel(NVec2(0.0f, 44.0f)).y) << "hanging from y 44";
	EXPECT_LT(title.bottom, rowInk.top);

	// The menu controls' names, made at the first draw for the default bindings.
	EXPECT_TRUE(board->controlNamesPrepared);
	for (const NCachedControlString& name : board->controlNames)
		EXPECT_GT(name.text.byteLength, 0) << name.control.getString();
}

// A ghost file that holds no ghost counts as none.
TEST_F(LeaderboardMenuGL, WithoutAGhostBackIsSelectedUnderNoEntries)
{
	const struct
	{
		const char* name;
		const char* bytes;
	} fixtures[] = {{"no file", nullptr}, {"a file cut inside its header", ".vgd\x01"}};
	for (const auto& fixture : fixtures)
	{
		std::remove(Path("Dash").c_str());
		if (fixture.bytes)
			WriteBytes(Path("Dash"), fixture.bytes);
		LeaderboardMenu* board = Open();
		ASSERT_NE(board, nullptr) << fixture.name;
		ASSERT_EQ(board->buttons.count, 7u) << fixture.name;
		EXPECT_EQ(board->selectedIndex, LeaderboardMenu::BACK) << fixture.name;
		const NMenuButton* label = board->buttons[6];
		EXPECT_NE(dynamic_cast<const NMenuLabel*>(label), nullptr) << fixture.name;
		EXPECT_EQ(TextOf(label), String("NoEntries")) << fixture.name;
		const Picture shown = Shown();
		const Ink noEntries = InkIn(shown, NVec2(34.0f, 250.0f), NVec2(990.0f, 330.0f), LABEL_INK);
		ASSERT_FALSE(noEntries.Empty()) << fixture.name;
		EXPECT_NEAR(noEntries.CentreX(), MenuPixel(NVec2(512.0f, 0.0f)).x, 3.0f) << fixture.name;
		EXPECT_TRUE(InkIn(shown, NVec2(34.0f, 130.0f), NVec2(990.0f, 240.0f), LABEL_INK).Empty())
		    << fixture.name << ": no row";
		Tap(XK_Return);
		Settle();
		EXPECT_TRUE(menus->Empty()) << fixture.name << ": Return on Back closes";
	}
}

// Each step after the ones before it. Rebuilds never pile up panels, and the list stays.
TEST_F(LeaderboardMenuGL, ModesCycleWithTheirRangesAndPagesMoveTheRange)
{
	WriteCourseGhost();
	LeaderboardMenu* board = Open();
	ASSERT_NE(board, nullptr);
	const std::string row = TextOf(board->buttons[6]);
	const struct
	{
		const char* step;
		void (LeaderboardMenu::*action)();
		ELeaderboardRequestMode mode;
		int start;
		int end;
		const char* title;
	} steps[] = {
	    {"next mode", &LeaderboardMenu::NextMode, LeaderboardRequest_Friends, 1, 10, "Dash Course: Friends"},
	    {"next page", &LeaderboardMenu::NextPage, LeaderboardRequest_Friends, 11, 20, "Dash Course: Friends"},
	    {"next mode", &LeaderboardMenu::NextMode, LeaderboardRequest_Global, 1, 10, "Dash Course: Top Times"},
	    {"back a page from the top", &LeaderboardMenu::PrevPage, LeaderboardRequest_Global, 1, 10, "Dash Course: Top Times"},
	    {"next page", &LeaderboardMenu::NextPage, LeaderboardRequest_Global, 11, 20, "Dash Course: Top Times"},
	    {"next page", &LeaderboardMenu::NextPage, LeaderboardRequest_Global, 21, 30, "Dash Course: Top Times"},
	    {"back a page", &LeaderboardMenu::PrevPage, LeaderboardRequest_Global, 11, 20, "Dash Course: Top Times"},
	    {"next mode", &LeaderboardMenu::NextMode, LeaderboardRequest_GlobalAroundUser, -4, 5, "Dash Course: Around You"},
	    {"back a page around the user", &LeaderboardMenu::PrevPage, LeaderboardRequest_GlobalAroundUser, -14, -5,
	     "Dash Course: Around You"},
	    {"previous mode", &LeaderboardMenu::PrevMode, LeaderboardRequest_Global, 1, 10, "Dash Course: Top Times"},
	    {"previous mode", &LeaderboardMenu::PrevMode, LeaderboardRequest_Friends, 1, 10, "Dash Course: Friends"},
	    {"back a page among friends", &LeaderboardMenu::PrevPage, LeaderboardRequest_Friends, -9, 0, "Dash Course: Friends"},
	    {"previous mode", &LeaderboardMenu::PrevMode, LeaderboardRequest_GlobalAroundUser, -4, 5,
	     "Dash Course: Around You"},
	};
	for (const auto& step : steps)
	{
		(board->*step.action)();
		EXPECT_EQ(board->Mode, step.mode) << step.step;
		EXPECT_EQ(board->RangeStart, step.start) << step.step;
		EXPECT_EQ(board->RangeEnd, step.end) << step.step;
		EXPECT_EQ(TextOf(board->buttons[LeaderboardMenu::TITLE]), step.title) << step.step;
		ASSERT_EQ(board->buttons.count, 7u) << step.step;
		EXPECT_EQ(TextOf(board->buttons[6]), row) << step.step;
		EXPECT_EQ(board->underlays.count, 2u) << step.step;
	}

	// A mode no request knows stays, named by nothing.
	board->Mode = (ELeaderboardRequestMode)7;
	board->NextMode();
	board->PrevMode();
	EXPECT_EQ(board->Mode, 7);
	EXPECT_EQ(TextOf(board->buttons[LeaderboardMenu::TITLE]), "Dash Course: ");

	// The panels: the buttons' across the bottom, the other over the rest of the screen.
	const NMenuUnderlay* bottom = board->underlays[0];
	const NMenuUnderlay* rest = board->underlays[1];
	EXPECT_EQ(bottom->width, 1024.0f);
	EXPECT_NEAR(bottom->top + bottom->height, 768.0f, 1.0f);
	EXPECT_EQ(rest->width, 1024.0f);
	EXPECT_NEAR(rest->top, 0.0f, 1.0f);
	EXPECT_NEAR(rest->height + bottom->height, 768.0f, 0.01f);
}

// The course for a board of another name than its course.
TEST_F(LeaderboardMenuGL, TheTitleNamesTheBoardWithBlanksAsUnderscores)
{
	menus->OpenMenu(new LeaderboardMenu(NHashedString("Dash Two")), MenuNavigation_Forward);
	Settle();
	LeaderboardMenu* board = Top<LeaderboardMenu>();
	ASSERT_NE(board, nullptr);
	EXPECT_EQ(board->LeaderboardName, NHashedString("Dash_Two"));
	EXPECT_EQ(TextOf(board->buttons[LeaderboardMenu::TITLE]), "Second Dash: Around You");
}

// The page buttons are shown but never chosen: neither the arrows nor clicks reach them.
TEST_F(LeaderboardMenuGL, OnlyBackAndTheRowAnswerKeysClicksAndThePad)
{
	WriteCourseGhost();
	LeaderboardMenu* board = Open();
	ASSERT_NE(board, nullptr);
	// Down to Back, Up to the row; sideways only ever between the two.
	const struct
	{
		const char* name;
		KeySym key;
		int selected;
	} moves[] = {{"Down", XK_Down, 0}, {"Right", XK_Right, 6}, {"Right", XK_Right, 0},
	             {"Left", XK_Left, 6}, {"Up", XK_Up, 0},       {"Up", XK_Up, 6}};
	for (const auto& move : moves)
	{
		Tap(move.key);
		EXPECT_EQ(board->selectedIndex, move.selected) << move.name;
	}
	for (int button = LeaderboardMenu::PREV_PAGE; button <= LeaderboardMenu::NEXT_MODE; ++button)
	{
		ClickOn(board->buttons[(unsigned int)button]);
		Settle();
		EXPECT_EQ(Top<LeaderboardMenu>(), board) << button;
		EXPECT_EQ(board->Mode, LeaderboardRequest_GlobalAroundUser) << button;
		EXPECT_EQ(board->RangeStart, -4) << button;
		EXPECT_EQ(board->selectedIndex, 6) << button;
	}

	// Asked and declined, by a click and No, by Return and Escape, by the pad's A and B: the page
	// comes back on top with the same list, its panels made again, never added.
	SelectedController pad("Board Pad");
	const std::string row = TextOf(board->buttons[6]);
	for (int round = 0; round < 3; ++round)
	{
		if (round == 0)
			ClickOn(board->buttons[6]);
		else if (round == 1)
			Tap(XK_Return);
		else
			Press(pad, SDL_CONTROLLER_BUTTON_A);
		Settle();
		NDefaultConfirmationMenu* question = Top<NDefaultConfirmationMenu>();
		ASSERT_NE(question, nullptr) << round;
		EXPECT_EQ(TextOf(question->PromptLabel), String("ConfirmRaceGhost")) << round;
		EXPECT_EQ(question->selectedIndex, NDefaultConfirmationMenu::NO) << round;
		EXPECT_EQ(board->SelectedEntry.Score, 83456) << round;
		if (round == 0)
			Tap(XK_Return);
		else if (round == 1)
			Tap(XK_Escape);
		else
			Press(pad, SDL_CONTROLLER_BUTTON_B);
		Settle();
		ASSERT_EQ(Top<LeaderboardMenu>(), board) << round;
		ASSERT_EQ(board->buttons.count, 7u) << round;
		EXPECT_EQ(TextOf(board->buttons[6]), row) << round;
		EXPECT_EQ(board->selectedIndex, 6) << round;
		EXPECT_EQ(board->underlays.count, 2u) << round;
	}
	EXPECT_EQ(speedrun->raceLeaderboardGhost, false) << "no race without a yes";

	Press(pad, SDL_CONTROLLER_BUTTON_B);
	Settle();
	EXPECT_TRUE(menus->Empty()) << "B closes the page";
	EXPECT_FALSE(halcyra->GamePaused());
}

// Two answers in one frame close the page once, and not the menu beneath it.
TEST_F(LeaderboardMenuGL, ThePageClosesOnceWhateverAFrameBrings)
{
	LeaderboardMenu* board = Open();
	ASSERT_NE(board, nullptr);
	const unsigned int queued = menus->requestQueue.count;
	menus->MessageTopMenu(EMenuMessage{EMenuMessage::Cancel}, nullptr);
	menus->MessageTopMenu(EMenuMessage{EMenuMessage::Accept}, nullptr);
	EXPECT_TRUE(board->Closing);
	EXPECT_EQ(menus->requestQueue.count, queued + 1);
	Settle();
	EXPECT_TRUE(menus->Empty());
}

// From off the course and from its start hall alike: the race's ghost is the course's own, byte for
// byte, through a new file renamed over the old one.
TEST_F(LeaderboardMenuGL, AConfirmedRaceCopiesTheGhostClosesEveryMenuAndRestartsTheCourseAgainstIt)
{
	WriteCourseGhost();
	const std::string course = ReadBytes(Path("Dash"));
	for (const int room : {0, 1})
	{
		WriteBytes(Path("Leaderboard Ghost"), "an older ghost");
		const std::string kept = QuintarraFolder() + "Ghosts/kept.link";
		std::remove(kept.c_str());
		ASSERT_EQ(link(Path("Leaderboard Ghost").c_str(), kept.c_str()), 0);
		StandAt(room, 128.0f, 150.0f);
		speedrun->raceLeaderboardGhost = false;
		ASSERT_NE(Open(), nullptr) << room;
		saves->Count();
		ConfirmRace();
		EXPECT_TRUE(menus->Empty()) << room;
		EXPECT_FALSE(halcyra->GamePaused()) << room;
		EXPECT_EQ(ReadBytes(Path("Leaderboard Ghost")), course) << room;
		EXPECT_EQ(ReadBytes(kept), "an older ghost") << room << ": replaced, never rewritten in place";
		EXPECT_EQ(ReadBytes(Path("Dash")), course) << room;

		EXPECT_EQ(halcyra->world.currentRoomX, 1) << room << ": at the course's start";
		EXPECT_GE(saves->Count(), 1) << room << ": saved there";
		EXPECT_EQ(player->GetCheckpointRoom(true).x, 1) << room << ": the place the save continues from";
		EXPECT_TRUE(speedrun->onCourse) << room;
		EXPECT_EQ(speedrun->courseId, DASH) << room;
		EXPECT_TRUE(speedrun->raceLeaderboardGhost) << room;
		ASSERT_EQ(speedrun->playbackSamples.count, 3u) << room << ": the ghost raced";
		EXPECT_EQ(speedrun->playbackSamples[2].x, 200.0f) << room;
		ASSERT_NE(speedrun->ghost, nullptr) << room;
	}

	// The ghost runs its recorded run: standing, then running right across the timed room.
	ASSERT_TRUE(WalkInto(2));
	float lastX = 0.0f;
	for (int step = 0; step < 360 && speedrun->elapsed < 5.0f; ++step)
	{
		Steps(1);
		int32_t cursor = speedrun->playbackCursor;
		const GhostPlayback::Place place = GhostPlayback::At(speedrun->playbackSamples, speedrun->elapsed, cursor);
		const float x = speedrun->ghost->GetComponent<NSpatialComponent>()->renderState.position.x;
		EXPECT_NEAR(x, place.x, 1.0f) << "step " << step;
		EXPECT_GE(x, lastX) << "step " << step;
		lastX = x;
	}
	EXPECT_GT(lastX, 150.0f);
}

// A course file gone since the page was opened leaves the race's ghost empty; one that cannot be
// replaced stays as it is. Either way the race goes on.
TEST_F(LeaderboardMenuGL, ARaceGoesOnWithoutTheCoursesFileOrAReplaceableGhost)
{
	const std::string racePath = Path("Leaderboard Ghost");
	const struct
	{
		const char* name;
		bool courseFileGone;
		bool ghostIsAFolder;
	} cases[] = {{"the course's file gone", true, false}, {"the race's ghost a folder", false, true}};
	for (const auto& c : cases)
	{
		std::filesystem::remove_all(racePath);
		WriteBytes(racePath, "an older ghost");
		if (c.ghostIsAFolder)
		{
			std::filesystem::remove(racePath);
			std::filesystem::create_directories(racePath + "/inside");
		}
		WriteCourseGhost();
		ASSERT_NE(Open(), nullptr) << c.name;
		if (c.courseFileGone)
			std::remove(Path("Dash").c_str());
		halcyra->SetDoLogging(true);
		ConfirmRace();
		EXPECT_TRUE(menus->Empty()) << c.name;
		EXPECT_EQ(halcyra->world.currentRoomX, 1) << c.name;
		EXPECT_TRUE(speedrun->raceLeaderboardGhost) << c.name;
		if (c.ghostIsAFolder)
		{
			EXPECT_TRUE(std::filesystem::is_directory(racePath + "/inside")) << c.name;
			const std::vector<std::string> lines = LogLines("Quintarra");
			EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line)
			                        { return line.find("Leaderboard_Ghost.vgd could not be written") != std::string::npos; }))
			    << c.name;
		}
		else
		{
			EXPECT_TRUE(std::filesystem::is_regular_file(racePath)) << c.name;
			EXPECT_EQ(ReadBytes(racePath), "") << c.name;
		}
		EXPECT_EQ(speedrun->playbackSamples.count, 0u) << c.name << ": no ghost to race";
	}
	std::filesystem::remove_all(racePath);
}

// Rows as a service would deliver them, ranked and not, whose names are only ever shown.
TEST_F(LeaderboardMenuGL, DeliveredResultsReplaceTheListInOrder)
{
	WriteCourseGhost();
	LeaderboardMenu* board = Open();
	ASSERT_NE(board, nullptr);
	board->WaitingForEntries = true;
	Tap(XK_Escape);
	board->GetEntries();
	Settle();
	EXPECT_EQ(Top<LeaderboardMenu>(), board) << "no close while entries are awaited";
	ASSERT_EQ(board->Entries.count, 1u);

	const struct
	{
		int32_t rank;
		const char* name;
		int32_t score;
		const char* left;
		const char* right;
	} rows[] = {
	    {1, "Ann", 83456, "1. Ann", "01:23.456"},
	    {12, "%s%n%d", 3661000, "12. %s%n%d", "61:01.000"},
	    {0, "Local", 5, "Local", "00:00.005"},
	    {-1, "Nobody", 59999, "Nobody", "00:59.999"},
	};
	NUtilVector<SteamLeaderboardDownloadResult> results;
	for (const auto& row : rows)
	{
		SteamLeaderboardDownloadResult result;
		result.Name = NString(row.name);
		result.GlobalRank = row.rank;
		result.Score = row.score;
		result.UGCHandle = 7;
		results.push(result);
	}
	LeaderboardMenu::OnLeaderboardResultsDownloaded(board, results);
	EXPECT_FALSE(board->WaitingForEntries);
	ASSERT_EQ(board->Entries.count, 4u);
	ASSERT_EQ(board->buttons.count, 10u);
	EXPECT_EQ(board->selectedIndex, 6);
	for (unsigned int i = 0; i < 4; ++i)
	{
		const NMenuButton* button = board->buttons[6 + i];
		const std::string text = TextOf(button);
		EXPECT_EQ(text.rfind(std::string(rows[i].left) + "  .", 0), 0u) << text;
		EXPECT_TRUE(EndsWith(text, std::string(".  ") + rows[i].right)) << text;
		EXPECT_EQ(board->Entries[i].UGCHandle, 7u);
		EXPECT_EQ(button->x, 64.0f) << text;
		EXPECT_FLOAT_EQ(button->y, 144.0f + (float)i * ROW_SPACING) << text << ": a line of the rows' scale apart";
		EXPECT_NEAR(button->width, 896.0f, 0.01f) << text;
	}
	const Picture shown = Shown();
	const Ink first = InkOfBand(shown, board->buttons[6], SELECTED_INK);
	ASSERT_FALSE(first.Empty());
	EXPECT_LE(first.bottom, (int)MenuPixel(NVec2(0.0f, board->buttons[7]->y)).y) << "the rows apart";
	Tap(XK_Escape);
	Settle();
	EXPECT_TRUE(menus->Empty());
}

// A font that measures the leader, or whole rows, as nothing gives no leader and the rows' own
// scale, never a division by nothing.
TEST_F(LeaderboardMenuGL, AFontThatMeasuresNothingGivesNoLeaderAndThePlainScale)
{
	WriteCourseGhost();
	// The untagged mapping: count, line height and 13 metrics, then per glyph its code, width, four
	// texture coordinates and its two spacings. Every printable character, blanks and full stops
	// measuring nothing, and the others 6 pixels wide unless all measure nothing.
	const auto mapping = [](bool letters)
	{
		std::string bytes;
		const auto word = [&](uint32_t value)
		{
			for (int i = 0; i < 4; ++i)
				bytes += (char)(value >> (8 * i) & 0xff);
		};
		word(0x7f - 0x20);
		word(20);
		for (int i = 0; i < 13; ++i)
			word(0);
		for (char c = 0x20; c < 0x7f; ++c)
		{
			bytes += c;
			word(letters && c != ' ' && c != '.' ? 6 : 0);
			for (int i = 0; i < 6; ++i)
				word(0);
		}
		return bytes;
	};
	const struct
	{
		const char* name;
		bool letters;
		float scale;
	} fonts[] = {{"a font without blanks and full stops", true, 0.0f}, {"a font of no glyphs", false, 0.6f * 56.0f / 20.0f}};
	NFont* const shipped = halcyra->defaultMenuFont;
	for (const auto& font : fonts)
	{
		folder->Write("flat.uv", mapping(font.letters));
		NDefaultFont flat;
		flat.LoadMapping("flat.uv");
		ASSERT_EQ(flat.lineHeight, 20) << font.name;
		halcyra->defaultMenuFont = &flat;
		{
			LeaderboardMenu board(DASH);
			ASSERT_EQ(board.buttons.count, 7u) << font.name;
			const NMenuButton* row = board.buttons[6];
			EXPECT_EQ(TextOf(row), "Your Best  01:23.456") << font.name << ": no leader";
			if (font.letters)
				EXPECT_NEAR(row->width, 896.0f, 0.01f) << font.name;
			else
				EXPECT_FLOAT_EQ(row->scale, font.scale) << font.name;
		}
		halcyra->defaultMenuFont = shipped;
	}
}

// The handlers of a service that delivers ghosts: a download is raced as the player's own best is,
// and its block freed once, with or without a player to race.
TEST_F(LeaderboardMenuGL, ADownloadedGhostIsRacedAndItsBlockFreedOnce)
{
	WriteCourseGhost();
	LeaderboardMenu* board = Open();
	ASSERT_NE(board, nullptr);
	LeaderboardMenu::OnConfirmedRaceGhost(board);
	EXPECT_EQ(board->Entries.count, 0u) << "waiting for the download";
	ASSERT_EQ(board->buttons.count, 7u);
	EXPECT_EQ(TextOf(board->buttons[6]), String("NoEntries"));

	const auto block = [](const std::string& bytes)
	{
		char* data = new char[bytes.size()];
		std::copy(bytes.begin(), bytes.end(), data);
		return data;
	};
	LeaderboardMenu::OnUGCDownloaded(nullptr, block("no menu"), 7);

	WriteBytes(Path("Leaderboard Ghost"), "an older ghost");
	Player* kept = halcyra->player;
	halcyra->player = nullptr;
	LeaderboardMenu::OnUGCDownloaded(board, block("without a player"), 16);
	halcyra->player = kept;
	Settle();
	EXPECT_TRUE(menus->Empty()) << "every menu closed all the same";
	EXPECT_EQ(ReadBytes(Path("Leaderboard Ghost")), "an older ghost") << "no player, no copy";

	NUtilVector<GhostSample> samples = CourseSamples();
	samples[2].x = 120.0f;
	const std::string downloaded = Path("Downloaded");
	ASSERT_TRUE(GhostFile::Write(downloaded.c_str(), 61000, 0, samples));
	const std::string bytes = ReadBytes(downloaded);
	board = Open();
	ASSERT_NE(board, nullptr);
	LeaderboardMenu::OnUGCDownloaded(board, block(bytes), (int)bytes.size());
	Settle();
	EXPECT_TRUE(menus->Empty());
	EXPECT_EQ(ReadBytes(Path("Leaderboard Ghost")), bytes);
	EXPECT_EQ(halcyra->world.currentRoomX, 1);
	ASSERT_EQ(speedrun->playbackSamples.count, 3u);
	EXPECT_EQ(speedrun->playbackSamples[2].x, 120.0f) << "the downloaded ghost raced";
}
