#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "NDefFileNode.h"
#include "NSerialResource.h"
#include "Player.h"
#include "ShotPicture.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "ToolRun.h"
#include "XServer.h"

// The front end played as a player plays it, by tests/data/frontend/frontend.txt: the title, the
// options, a new game from the campaign list, Ice World with its minimap, the speedrun hall's
// course and race, the pause menu and a quit from the title. Twice from fresh per-user folders at
// once (the second on an X server of the test's own, since each run's keys go to the focused
// window), the same shots and files; a third run from the first one's folder continues where the
// player paused. Each run has a time limit.

namespace
{
const std::string FRONTEND = HALCYRA_SOURCE_DIR "/tests/data/frontend/";
const std::string ROUTES = HALCYRA_SOURCE_DIR "/tests/data/routes/";
// A run that goes wrong ends at the script's frame bound; this bounds one that hangs. A run takes
// about three minutes in the sanitizer build, while seven more draw beside it.
const char* const RUN_SECONDS = "600";
const char* const QUINTARRA = "Brightcairn/Quintarra/";

// The routes the script plays, each found in the folder named.
const struct
{
	const char* name;
	const std::string& folder;
} SCRIPT_ROUTES[] = {{"to-ice-world", FRONTEND}, {"shore-to-shrine", ROUTES},   {"full-map", FRONTEND},
                     {"shrine-to-hall", FRONTEND}, {"hall-to-course", FRONTEND}, {"course-run", ROUTES},
                     {"to-the-board", FRONTEND}, {"course-slow", ROUTES}};

// The script and its routes built beside it.
class ScriptFolder
{
public:
	explicit ScriptFolder(const std::string& scriptText)
	{
		WriteBytes(Script(), scriptText);
		for (const auto& route : SCRIPT_ROUTES)
		{
			const ToolRun built(ROUTETOOL_PATH, {"build", route.folder + route.name + ".txt",
			                                     folder.File(std::string(route.name) + ".nir")});
			EXPECT_EQ(built.status, 0) << route.name << ": " << built.err;
		}
	}
	std::string Script() const { return folder.File("frontend.txt"); }
	std::string Route(const char* name) const { return folder.File(std::string(name) + ".nir"); }

private:
	TempFolder folder{"frontend-script"};
};

// A per-user folder as a first start finds it, but for a window of the menu space's size (a menu
// unit is a pixel), the video settings' lines given and, when asked, the test pack in "Mods/".
void PrepareUser(const TempFolder& user, bool withPack, const std::string& video = "")
{
	const std::string quintarra = user.File(QUINTARRA);
	std::filesystem::create_directories(quintarra + "Config");
	WriteBytes(quintarra + "Config/Config.ini",
	           "[Video]\r\nFullscreen: false\r\nWidthWindowed: 1024\r\nHeightWindowed: 768\r\n" + video);
	if (!withPack)
		return;
	std::filesystem::create_directories(quintarra + "Mods");
	for (const char* name : {"Meadow.vdd", "Meadow.map"})
		std::filesystem::copy_file(std::string(HALCYRA_TEST_PACK) + name, quintarra + "Mods/" + name);
}

// What a run left: its exit, its shots and the per-user folder's files, by name.
struct RunResult
{
	int status = -1;
	std::string err;
	std::map<std::string, std::string> shots;
	std::map<std::string, std::string> files;

	ShotPicture Window(const std::string& shot) const { return ShotPicture(Bytes(shots, shot + "_window.bmp")); }
	ShotPicture Clean(const std::string& shot) const { return ShotPicture(Bytes(shots, shot + "_clean.bmp")); }
	// A value of the place file of the shot.
	std::string Place(const std::string& shot, const char* key) const
	{
		const std::string text = Bytes(shots, shot + "_place.ini");
		const std::string line = std::string("\n") + key + ": ";
		const size_t at = ("\n" + text).find(line);
		if (at == std::string::npos)
			return "";
		const size_t start = at + line.size() - 1;
		return text.substr(start, text.find_first_of("\r\n", start) - start);
	}
	float PlaceNumber(const std::string& shot, const char* key) const
	{
		return std::strtof(Place(shot, key).c_str(), nullptr);
	}

	static std::string Bytes(const std::map<std::string, std::string>& from, const std::string& name)
	{
		const auto found = from.find(name);
		return found != from.end() ? found->second : "";
	}
};

std::map<std::string, std::string> FilesUnder(const std::string& folder)
{
	std::map<std::string, std::string> files;
	if (!std::filesystem::is_directory(folder))
		return files;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
		if (entry.is_regular_file())
			files[std::filesystem::relative(entry.path(), folder).string()] = ReadBytes(entry.path().string());
	return files;
}

// A playtest child running the script in the per-user folder, on the display given (the test's
// own when empty), its shots into a folder of its own.
class ScriptRun
{
public:
	ScriptRun(const std::string& script, const TempFolder& user, const std::string& display = "")
	    : user(user)
	{
		std::vector<std::string> environment{"XDG_DATA_HOME=" + user.Path()};
		if (!display.empty())
			environment.push_back("DISPLAY=" + display);
		child = std::make_unique<ChildProcess>(
		    "/usr/bin/timeout",
		    std::vector<std::string>{RUN_SECONDS, PLAYTEST_PATH, "--script", script, "--shots", shots.Path(), "--"},
		    environment, true);
	}

	RunResult Finish()
	{
		RunResult result;
		result.status = child->Wait();
		result.err = child->Err();
		result.shots = FilesUnder(shots.Path());
		result.files = FilesUnder(user.File(QUINTARRA));
		return result;
	}

private:
	const TempFolder& user;
	TempFolder shots{"frontend-shots"};
	std::unique_ptr<ChildProcess> child;
};

// Pixels of a rectangle that pass the test.
int Count(const ShotPicture& shot, int left, int top, int right, int bottom, const std::function<bool(NColor8)>& passes)
{
	int count = 0;
	for (int y = top; y < bottom; ++y)
		for (int x = left; x < right; ++x)
			count += passes(shot.getPixel(x, y)) ? 1 : 0;
	return count;
}

// The menus' text: white when selected, grey otherwise, and nothing of another hue.
bool MenuText(NColor8 c)
{
	const int low = std::min({c.r, c.g, c.b});
	const int high = std::max({c.r, c.g, c.b});
	return low >= 112 && high - low <= 16;
}

// The logo's blue letters.
bool LogoBlue(NColor8 c)
{
	return c.b > 150 && c.b > c.r + 60;
}

// Text in a row's band of the window, 12 menu units each side of its middle, across the columns.
int RowText(const ShotPicture& window, int y, int left = 312, int right = 712)
{
	return Count(window, left, y - 12, right, y + 12, MenuText);
}

int ColourCount(const ShotPicture& shot, int left, int top, int right, int bottom, int rgb)
{
	return Count(shot, left, top, right, bottom, [rgb](NColor8 c) { return (c.r << 16 | c.g << 8 | c.b) == rgb; });
}

// The middle of a slider's knob on the bar of the row at y, from column 336 (x 332.8 and the
// bar's frame) to 690: the knob's neutral greys over the bar's dark one.
int Knob(const ShotPicture& page, int y)
{
	int sum = 0;
	int count = 0;
	for (int x = 336; x < 690; ++x)
	{
		const NColor8 c = page.getPixel(x, y);
		if (c.r == c.g && c.g == c.b && c.r >= 0x40)
		{
			sum += x;
			++count;
		}
	}
	return count > 0 ? sum / count : -1;
}

// The title's main menu: the logo over its rows, 28 units apart from 570 at the left.
void ExpectMainMenu(const RunResult& run, const std::string& shot, bool withContinue)
{
	SCOPED_TRACE(shot);
	const ShotPicture window = run.Window(shot);
	ASSERT_EQ(window.width, 1024);
	ASSERT_EQ(window.height, 768);
	EXPECT_GT(Count(window, 0, 150, 1024, 350, LogoBlue), 5000) << "the logo";
	const int rows = withContinue ? 4 : 3;
	for (int row = 0; row < rows; ++row)
		EXPECT_GT(RowText(window, 570 + 28 * row, 64, 320), 40) << "row " << row;
	EXPECT_EQ(RowText(window, 570 + 28 * rows, 64, 320), 0) << "nothing under the last row";
}

// The minimap in the frame's top right corner: its black back, and a cell 6 pixels wide in the row
// from y 29 to 35 for each room entered, the player's at column 218 once the view follows it.
void ExpectMinimap(const RunResult& run, const std::string& shot, int rooms, int playerCell, bool gemMarker)
{
	SCOPED_TRACE(shot);
	const ShotPicture clean = run.Clean(shot);
	ASSERT_EQ(clean.width, 256);
	const int BACK = 0x000000;
	const int CELL = 0x55bfff;
	const int MARKER = 0xc5b800;
	EXPECT_EQ(ColourCount(clean, 205, 19, 236, 28, BACK), 31 * 9) << "the back above the cells";
	EXPECT_EQ(ColourCount(clean, 205, 37, 236, 44, BACK), 31 * 7) << "the back below them";
	int lit = 0;
	for (int x = 200; x < 240; ++x)
		lit += clean.Rgb(x, 32) != BACK ? 1 : 0;
	EXPECT_EQ((lit - 1) / 6, rooms) << "the cells lit";
	EXPECT_GT(ColourCount(clean, playerCell, 30, playerCell + 5, 35, CELL) +
	              ColourCount(clean, playerCell, 30, playerCell + 5, 35, 0xffffff),
	          0)
	    << "the player's room";
	EXPECT_EQ(ColourCount(clean, playerCell, 30, playerCell + 5, 35, MARKER) > 0, gemMarker) << "the gem's marker";
}

// The loading page fading in: its label, still dark grey, right of the middle on the wipe's black.
void ExpectLoadingPage(const ShotPicture& loading)
{
	EXPECT_GT(Count(loading, 550, 344, 892, 424,
	                [](NColor8 c) { return c.r > 32 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) <= 16; }),
	          200)
	    << "the label";
	EXPECT_EQ(ColourCount(loading, 0, 0, 1024, 300, 0x000000), 1024 * 300) << "the wipe's black";
}

std::string Where(const RunResult& run, const std::string& shot)
{
	return run.Place(shot, "Map") + " (" + run.Place(shot, "RoomX") + ", " + run.Place(shot, "RoomY") + ") at " +
	       run.Place(shot, "X") + ", " + run.Place(shot, "Y");
}

void ExpectIn(const RunResult& run, const std::string& shot, const char* map, const char* room)
{
	EXPECT_EQ(run.Place(shot, "Map"), map) << shot << ": " << Where(run, shot);
	EXPECT_EQ(run.Place(shot, "RoomX") + "," + run.Place(shot, "RoomY"), room) << shot << ": " << Where(run, shot);
}

// Each step's end as the script shoots it.
void ExpectTheSteps(const RunResult& run)
{
	// 1. The splash's logo in the middle; the prompt's logo and its text at the bottom; the main
	// menu without Continue.
	const ShotPicture splash = run.Window("splash");
	EXPECT_GT(Count(splash, 256, 192, 768, 576, [](NColor8 c) { return std::max({c.r, c.g, c.b}) > 96; }), 20000)
	    << "the splash's logo";
	const ShotPicture prompt = run.Window("prompt");
	EXPECT_GT(Count(prompt, 0, 150, 1024, 350, LogoBlue), 5000) << "the logo";
	EXPECT_GT(RowText(prompt, 640), 100) << "the prompt above 656";
	ExpectMainMenu(run, "main-menu", false);

	// 2. The CRT page with the television off: its switch's row, the tuning picture's colour bars
	// under no backdrop; the audio page's knobs; the title again.
	const ShotPicture crt = run.Window("crt");
	EXPECT_GT(RowText(crt, 192), 100) << "the switch";
	const auto saturated = [](NColor8 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 150; };
	EXPECT_GT(Count(crt, 0, 0, 1024, 768, saturated), 400) << "the tuning picture's bars";
	const ShotPicture audio = run.Window("audio");
	const int master = Knob(audio, 256);
	EXPECT_GT(master, 336) << "a knob on the bar";
	EXPECT_NEAR(Knob(audio, 384), master, 1) << "sound at master's 0.7";
	EXPECT_LT(Knob(audio, 320), master - 100) << "music two steps under 0.4";
	EXPECT_GT(RowText(audio, 448), 100) << "the reverb's row";
	ExpectMainMenu(run, "title", false);

	// 3. The campaign list's two entries; the loading label on the wipe's black; the overworld.
	const ShotPicture campaigns = run.Window("campaigns");
	EXPECT_GT(Count(campaigns, 0, 96, 512, 112, MenuText), 100) << "the first entry";
	EXPECT_GT(Count(campaigns, 0, 120, 512, 136, MenuText), 100) << "the second entry";
	ExpectLoadingPage(run.Window("loading"));
	ExpectIn(run, "overworld", "Overworld Map", "0,0");

	// 4. Ice World's three rooms, the minimap counting each, the gem's marker while it remains;
	// the full map's marker on the player's room.
	ExpectIn(run, "ice-0", "Ice World", "0,0");
	ExpectMinimap(run, "ice-0", 1, 218, true);
	ExpectIn(run, "ice-1", "Ice World", "1,0");
	ExpectMinimap(run, "ice-1", 2, 218, true);
	ExpectIn(run, "ice-2", "Ice World", "2,0");
	ExpectMinimap(run, "ice-2", 3, 218, false);
	const ShotPicture fullMap = run.Clean("full-map");
	EXPECT_GT(ColourCount(fullMap, 62, 80, 194, 188, 0x000000), 12000) << "the full map's window over the room";
	EXPECT_GT(ColourCount(fullMap, 100, 120, 160, 150, 0x55bfff), 20) << "the three rooms' cells";
	EXPECT_GT(ColourCount(fullMap, 100, 120, 160, 150, 0xffffff), 10) << "the marker on the player's";

	// 5. The hall, the course's start, the run committed; the board; the race with the timer's
	// white digits in the top left corner and the ghost ahead of the player.
	ExpectIn(run, "hall", "Town Interiors", "13,0");
	ExpectIn(run, "course", "Speedrun Maps", "0,0");
	ExpectIn(run, "committed", "Town Interiors", "13,0");
	EXPECT_GT(RowText(run.Window("board"), 124, 0, 1024), 100) << "the best's row";
	const ShotPicture race = run.Clean("race");
	EXPECT_GT(ColourCount(race, 12, 12, 92, 26, 0xffffff), 100) << "the timer's digits";
	// The player's red, and the ghost sheet's pale blue right of it.
	const int PLAYER_RED = 0xe32000;
	const int GHOST_BLUE = 0xc9ddff;
	int playerRight = -1;
	for (int x = 0; x < 256; ++x)
		if (ColourCount(race, x, 0, x + 1, 224, PLAYER_RED) > 0)
			playerRight = x;
	ASSERT_GT(playerRight, 0) << "the player in the frame";
	EXPECT_GT(ColourCount(race, playerRight + 1, 0, 256, 224, GHOST_BLUE), 40) << "the ghost ahead";
	EXPECT_EQ(ColourCount(race, 0, 0, playerRight + 1, 224, GHOST_BLUE), 0) << "none behind";

	// 6. The pause menu's three rows, 56 apart from 328; its audio page; the main menu with Continue.
	const ShotPicture pause = run.Window("pause");
	for (int y : {328, 384, 440})
		EXPECT_GT(RowText(pause, y), 40) << "the pause menu's row at " << y;
	EXPECT_EQ(RowText(pause, 496), 0) << "under the rows";
	EXPECT_GT(RowText(run.Window("pause-audio"), 448), 100) << "the reverb's row";
	ExpectMainMenu(run, "continue", true);
}

// A route the script plays, played alone from a quick start onto the spot where the step before
// it leaves the player, for as many steps as the script gives it before the shot named.
struct AloneRoute
{
	const char* name;
	const std::string& folder;
	std::vector<std::string> quickStart;
	int steps;
	const char* shot;
};

const std::vector<std::string> COURSE_START{"QuickStart", "KRV.vdd", "Speedrun Maps", "0", "0", "7", "17"};
const AloneRoute ALONE_ROUTES[] = {
    {"to-ice-world", FRONTEND, {"QuickStart", "KRV.vdd", "Overworld Map", "0", "0"}, 660, "ice-0"},
    {"shore-to-shrine", ROUTES, {"QuickStart", "KRV.vdd", "Ice World", "0", "0", "3", "24"}, 700, "ice-2"},
    {"shrine-to-hall", FRONTEND, {"QuickStart", "KRV.vdd", "Ice World", "2", "0", "8", "24"}, 560, "hall"},
    {"hall-to-course", FRONTEND, {"QuickStart", "KRV.vdd", "Town Interiors", "13", "0", "8", "24"}, 250, "course"},
    {"course-run", ROUTES, COURSE_START, 760, "committed"},
    {"course-slow", ROUTES, COURSE_START, 860, "pause"},
};

// The alone runs, all at once on a display of their own, so that no window of theirs takes the
// script's keys.
class AloneRuns
{
public:
	AloneRuns(const ScriptFolder& script, const std::string& display)
	{
		for (const AloneRoute& route : ALONE_ROUTES)
		{
			users.push_back(std::make_unique<TempFolder>("frontend-alone"));
			const TempFolder& user = *users.back();
			std::filesystem::create_directories(user.File(std::string(QUINTARRA) + "Config"));
			WriteBytes(user.File(std::string(QUINTARRA) + "Config/Config.ini"), "[Video]\r\nCRTSim: false\r\n");
			std::vector<std::string> args{RUN_SECONDS,    PLAYTEST_PATH, "--play", script.Route(route.name), "--steps",
			                              std::to_string(route.steps), "--report", user.File("report.ini"), "--"};
			args.insert(args.end(), route.quickStart.begin(), route.quickStart.end());
			children.push_back(std::make_unique<ChildProcess>(
			    "/usr/bin/timeout", args, std::vector<std::string>{"XDG_DATA_HOME=" + user.Path(), "DISPLAY=" + display},
			    true));
		}
	}

	// Each route's end against the script's shot after it.
	void ExpectTheScriptsPlaces(const RunResult& run)
	{
		for (size_t i = 0; i < children.size(); ++i)
		{
			const AloneRoute& route = ALONE_ROUTES[i];
			SCOPED_TRACE(route.name);
			ASSERT_EQ(children[i]->Wait(), 0) << children[i]->Err();
			RunResult alone;
			alone.shots["end_place.ini"] = ReadBytes(users[i]->File("report.ini"));
			for (const char* key : {"Map", "RoomX", "RoomY", "Grounded"})
				EXPECT_EQ(run.Place(route.shot, key), alone.Place("end", key)) << key;
			EXPECT_NEAR(run.PlaceNumber(route.shot, "X"), alone.PlaceNumber("end", "X"), 2.0f);
			EXPECT_NEAR(run.PlaceNumber(route.shot, "Y"), alone.PlaceNumber("end", "Y"), 1.0f);
		}
	}

private:
	std::vector<std::unique_ptr<TempFolder>> users;
	std::vector<std::unique_ptr<ChildProcess>> children;
};

// The save's player node, by the engine's save store.
struct Saved
{
	std::map<std::string, std::string> data;
	std::vector<std::string> minimapRooms;
	std::string minimapVersion;
	std::map<std::string, std::string> results;
};

Saved ReadSave(const std::string& path)
{
	Saved saved;
	NSerialResource* store = NSerialResource::GetInstance();
	store->LoadFromDisk(path.c_str());
	const NDefFileNode& player = store->GetSerialData(Player::PLAYER_GUID);
	for (const NDefFileNode& datum :
	     player.GetChildByName(NHashedString("Data")).GetAllChildrenByName(NHashedString("Datum")))
		saved.data[datum.GetKeyValue(NHashedString("Name")).GetText()] =
		    datum.GetKeyValue(NHashedString("Value")).GetText();
	const NDefFileNode& minimap = player.GetChildByName(NHashedString("Minimap"));
	saved.minimapVersion = minimap.GetKeyValue(NHashedString("Version")).GetText();
	for (const NDefFileNode& discovered : minimap.GetAllChildrenByName(NHashedString("Discovered")))
		for (const NDefFileNode& room : discovered.GetAllChildrenByName(NHashedString("Room")))
			saved.minimapRooms.push_back(std::string(discovered.GetKeyValue(NHashedString("MapID")).GetText()) + " " +
			                             room.GetKeyValue(NHashedString("X")).GetText() + "," +
			                             room.GetKeyValue(NHashedString("Y")).GetText());
	std::sort(saved.minimapRooms.begin(), saved.minimapRooms.end());
	for (const NDefFileNode& result : player.GetChildByName(NHashedString("Speedrun"))
	                                      .GetAllChildrenByName(NHashedString("Result")))
		saved.results[result.GetKeyValue(NHashedString("CourseID")).GetText()] =
		    result.GetKeyValue(NHashedString("Elapsed")).GetText();
	store->Clear();
	return saved;
}

std::string Value(const std::map<std::string, std::string>& values, const char* name)
{
	const auto found = values.find(name);
	return found != values.end() ? found->second : "(none)";
}

// The line "<key>: <value>" of an INI file's text.
std::string IniLine(const std::string& text, const char* key)
{
	const std::string start = std::string("\n") + key + ": ";
	const size_t at = ("\n" + text).find(start);
	if (at == std::string::npos)
		return "(none)";
	return text.substr(at, text.find_first_of("\r\n", at) - at);
}

// What the quit left in the per-user folder.
void ExpectTheFiles(const RunResult& run, const TempFolder& user)
{
	const std::string quintarra = user.File(QUINTARRA);
	const Saved saved = ReadSave(quintarra + "Saves/autosave.nsd");
	EXPECT_EQ(Value(saved.data, "CheckpointMap_QuickSave"), "Town Interiors") << "paused in the hall";
	EXPECT_EQ(Value(saved.data, "CheckpointRoomX_QuickSave") + "," + Value(saved.data, "CheckpointRoomY_QuickSave"),
	          "13,0");
	EXPECT_NEAR(std::strtof(Value(saved.data, "CheckpointPositionX_QuickSave").c_str(), nullptr),
	            run.PlaceNumber("pause", "X"), 0.5f)
	    << "where the player paused";
	EXPECT_EQ(saved.minimapVersion, "2");
	for (const char* room : {"Ice World 0,0", "Ice World 1,0", "Ice World 2,0"})
		EXPECT_NE(std::find(saved.minimapRooms.begin(), saved.minimapRooms.end(), room), saved.minimapRooms.end())
		    << room << " discovered";
	ASSERT_EQ(saved.results.count("OldVeyrune"), 1u) << "the course's result";
	EXPECT_GT(std::strtod(saved.results.at("OldVeyrune").c_str(), nullptr), 5.0);

	const std::string ghost = RunResult::Bytes(run.files, "Ghosts/OldVeyrune.vgd");
	EXPECT_GT(ghost.size(), 20u) << "the course's ghost";
	EXPECT_TRUE(ghost == RunResult::Bytes(run.files, "Ghosts/Leaderboard_Ghost.vgd"))
	    << "the race's ghost is the course's";

	const std::string config = RunResult::Bytes(run.files, "Config/Config.ini");
	EXPECT_EQ(IniLine(config, "CRTSim"), "CRTSim: false");
	EXPECT_LT(std::strtof(IniLine(config, "MusicVolume").substr(13).c_str(), nullptr), 0.35f) << "two steps under 0.4";
	EXPECT_EQ(IniLine(config, "Reverb"), "Reverb: false");
}

// The save's "PlayTimeSeconds" adds the wall clock's frame times; everything else of a run is the
// same every time.
std::string WithoutPlayTime(const std::string& save)
{
	TempFolder folder("frontend-save");
	WriteBytes(folder.File("autosave.nsd"), save);
	Saved saved = ReadSave(folder.File("autosave.nsd"));
	saved.data.erase("PlayTimeSeconds");
	std::string text;
	for (const auto& [name, value] : saved.data)
		text += name + "=" + value + "\n";
	for (const std::string& room : saved.minimapRooms)
		text += room + "\n";
	for (const auto& [course, elapsed] : saved.results)
		text += course + "=" + elapsed + "\n";
	return text;
}

void ExpectTheSameRun(const RunResult& first, const RunResult& second)
{
	ASSERT_EQ(second.shots.size(), first.shots.size());
	for (const auto& [name, bytes] : first.shots)
	{
		SCOPED_TRACE(name);
		const std::string& other = RunResult::Bytes(second.shots, name);
		EXPECT_TRUE(other == bytes) << "differs between the runs";
	}
	std::vector<std::string> names;
	for (const auto& [name, bytes] : first.files)
		names.push_back(name);
	std::vector<std::string> otherNames;
	for (const auto& [name, bytes] : second.files)
		otherNames.push_back(name);
	EXPECT_EQ(otherNames, names);
	for (const auto& [name, bytes] : first.files)
	{
		SCOPED_TRACE(name);
		// The log tells the time of day.
		if (name.starts_with("Logs/"))
			continue;
		const std::string& other = RunResult::Bytes(second.files, name);
		if (name == "Saves/autosave.nsd")
			EXPECT_EQ(WithoutPlayTime(other), WithoutPlayTime(bytes));
		else
			EXPECT_TRUE(other == bytes) << "differs between the runs";
	}
}
} // namespace

TEST(FrontEndGL, TwiceFromFreshFoldersTheSameShotsAndFilesAndAThirdRunContinuesWhereThePlayerPaused)
{
	const ScriptFolder script(ReadBytes(FRONTEND + "frontend.txt"));
	const XServer second;
	const XServer aloneDisplay;
	ASSERT_FALSE(second.Display().empty()) << "an X server of the test's own";
	ASSERT_FALSE(aloneDisplay.Display().empty()) << "an X server of the test's own";
	TempFolder firstUser("frontend-user");
	TempFolder secondUser("frontend-user");
	PrepareUser(firstUser, true);
	PrepareUser(secondUser, true);
	ScriptRun firstRun(script.Script(), firstUser);
	ScriptRun secondRun(script.Script(), secondUser, second.Display());
	AloneRuns alone(script, aloneDisplay.Display());
	const RunResult first = firstRun.Finish();
	const RunResult again = secondRun.Finish();
	ASSERT_EQ(first.status, 0) << first.err;
	ASSERT_EQ(again.status, 0) << again.err;
	ExpectTheSteps(first);
	ExpectTheFiles(first, firstUser);
	ExpectTheSameRun(first, again);
	alone.ExpectTheScriptsPlaces(first);

	// Continue from the first run's folder: the hall where the player paused, the result kept.
	const ScriptFolder resume("350 key Return down\n352 key Return up\n390 shot title\n"
	                          "391 key Return down\n393 key Return up\n500 shot continued\n501 quit\n");
	ScriptRun third(resume.Script(), firstUser);
	const RunResult continued = third.Finish();
	ASSERT_EQ(continued.status, 0) << continued.err;
	ExpectMainMenu(continued, "title", true);
	ExpectIn(continued, "continued", "Town Interiors", "13,0");
	EXPECT_NEAR(continued.PlaceNumber("continued", "X"), first.PlaceNumber("pause", "X"), 0.5f);
	EXPECT_EQ(ReadSave(firstUser.File(std::string(QUINTARRA) + "Saves/autosave.nsd")).results.count("OldVeyrune"), 1u)
	    << "the course's result still saved";
}

TEST(FrontEndGL, WithoutTheTestPackNewGameGoesFromTheRandomizerPageStraightToTheLoadingPage)
{
	const ScriptFolder script("350 key Return down\n352 key Return up\n390 key Return down\n392 key Return up\n"
	                          "430 shot randomizer\n431 key Return down\n433 key Return up\n452 shot loading\n"
	                          "453 quit\n");
	TempFolder user("frontend-user");
	// The flat picture, whose black is the wipe's own.
	PrepareUser(user, false, "CRTSim: false\r\n");
	ScriptRun run(script.Script(), user);
	const RunResult result = run.Finish();
	ASSERT_EQ(result.status, 0) << result.err;
	// The page's three rows, Original Items selected, in the middle.
	const ShotPicture randomizer = result.Window("randomizer");
	EXPECT_GT(Count(randomizer, 312, 300, 712, 470, MenuText), 500) << "the randomizer page";
	ExpectLoadingPage(result.Window("loading"));
}
