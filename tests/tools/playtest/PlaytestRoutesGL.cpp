#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "NDefFileNode.h"
#include "NINIFile.h"
#include "NSerialResource.h"
#include "Player.h"
#include "SavedData.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "ToolRun.h"

// The routes of tests/data/routes played through the sample campaign by playtest, each in a fresh
// per-user folder (a save left by an earlier run would change the game), twice: the two runs must
// leave the same report and the same save, play time aside.

namespace
{
const char* const ROUTES = HALCYRA_SOURCE_DIR "/tests/data/routes/";
// A run that goes wrong ends with its report by --steps; this bounds one that hangs.
const char* const RUN_SECONDS = "180";

// What one run left: its report's values and the autosave's.
struct Outcome
{
	std::map<std::string, std::string> report;
	// The player's data values, by name.
	std::map<std::string, std::string> player;
	// Instances marked dead in the save.
	std::vector<unsigned int> dead;
	// The data values the save keeps of the group values' entity and of the keeper, by name.
	std::map<std::string, std::string> groups;
	std::map<std::string, std::string> keeper;
	// The minimap's records in the player's save node, "<minimap> <x>,<y>" to "<collected>/<total>".
	std::map<std::string, std::string> minimap;
	// The speedrun results in the player's save node, course to its time as saved.
	std::map<std::string, std::string> results;
	// Whether the save holds a run in progress.
	bool onCourse = false;
	// The ghost file of the course "OldVeyrune", as written; empty without one.
	std::string ghost;
	// The screenshot's size from its BMP header; 0 without one.
	int screenshotWidth = 0;
	int screenshotHeight = 0;
	std::string screenshot;

	// The screenshot's colour, as 0xRRGGBB, at a point of the 256 x 224 frame inside the
	// report's frame rectangle; -1 outside the picture.
	int FramePixel(float frameX, float frameY) const;
};

struct Route
{
	// The route file's name without ".txt"; "no-route" plays no recording.
	const char* name;
	std::vector<std::string> commandLine;
	int steps;
	std::function<void(const Outcome&)> check;
	// The run is driven by the script "<name>.script" beside the routes, whose "play" lines name
	// routes, instead of by the route.
	bool scripted = false;
};

std::string Value(const NINIFile& file, const char* key)
{
	NString value;
	return file.GetEntry(NHashedString("Playtest"), NHashedString(key, true), value) ? value.GetText() : "";
}

const char* const REPORT_KEYS[] = {"Map", "RoomX", "RoomY", "X", "Y", "Grounded", "Swimming", "Overworld",
                                   "Deaths", "Steps", "FrameLeft", "FrameTop", "FrameWidth", "FrameHeight"};
// Every instance of the campaign that a route may take or use up.
const unsigned int INSTANCES[] = {0x5c2877c3, 0x4d276775, 0x4b40e32e, 0x92000002, 0x7a20cde6, 0x9200000a};
// The vaults' six heart pieces, counted in "bgcubes" rather than held as powerups.
const unsigned int HEART_PIECES[] = {0x00603f10, 0x2caa9552, 0x00748e55, 0x00c6ebe0, 0x00b8c24a, 0x00eeb92c};
const unsigned int GROUP_VALUES_GUID = 0x80000003;
const unsigned int KEEPER_GUID = 0x92000004;

int LittleInt(const std::string& bytes, size_t at)
{
	uint32_t value = 0;
	for (int i = 3; i >= 0; --i)
		value = value << 8 | (uint8_t)bytes[at + (size_t)i];
	return (int32_t)value;
}

int Outcome::FramePixel(float frameX, float frameY) const
{
	auto at = [&](const char* key) { return std::atoi(report.at(key).c_str()); };
	const int x = at("FrameLeft") + (int)(frameX * at("FrameWidth") / 256.0f);
	const int y = at("FrameTop") + (int)(frameY * at("FrameHeight") / 224.0f);
	if (screenshot.size() < 54 || x < 0 || y < 0 || x >= screenshotWidth || y >= screenshotHeight ||
	    LittleInt(screenshot, 28) >> 16 != 0 || (LittleInt(screenshot, 28) & 0xffff) != 24)
		return -1;
	// Rows of 24-bit pixels, padded to 4 bytes, bottom row first unless the height is negative.
	const int stride = (screenshotWidth * 3 + 3) / 4 * 4;
	const int row = LittleInt(screenshot, 22) > 0 ? screenshotHeight - 1 - y : y;
	const size_t i = (size_t)LittleInt(screenshot, 10) + (size_t)row * stride + (size_t)x * 3;
	if (i + 3 > screenshot.size())
		return -1;
	return (uint8_t)screenshot[i + 2] << 16 | (uint8_t)screenshot[i + 1] << 8 | (uint8_t)screenshot[i];
}

void ReadSave(const std::string& path, Outcome& outcome)
{
	NSerialResource* store = NSerialResource::GetInstance();
	store->LoadFromDisk(path.c_str());
	outcome.player = SavedData(*store, Player::PLAYER_GUID);
	outcome.groups = SavedData(*store, GROUP_VALUES_GUID);
	outcome.keeper = SavedData(*store, KEEPER_GUID);
	outcome.minimap = SavedMinimap(*store);
	const NDefFileNode& speedrun = store->GetSerialData(Player::PLAYER_GUID).GetChildByName(NHashedString("Speedrun"));
	outcome.onCourse = speedrun.Pairs.exists(NHashedString("OnCourse"));
	for (const NDefFileNode& result : speedrun.GetAllChildrenByName(NHashedString("Result")))
		outcome.results[result.GetKeyValue(NHashedString("CourseID")).GetText()] =
		    result.GetKeyValue(NHashedString("Elapsed")).GetText();
	std::vector<unsigned int> instances(std::begin(INSTANCES), std::end(INSTANCES));
	instances.insert(instances.end(), std::begin(HEART_PIECES), std::end(HEART_PIECES));
	for (unsigned int guid : instances)
		if (SavedDead(*store, guid))
			outcome.dead.push_back(guid);
	store->Clear();
}

// The recording of the route of tests/data/routes by the name, built into the path.
void BuildRoute(const std::string& name, const std::string& nir)
{
	const ToolRun built(ROUTETOOL_PATH, {"build", std::string(ROUTES) + name + ".txt", nir});
	EXPECT_EQ(built.status, 0) << name << ": " << built.err;
}

// The script in the scratch folder, with the recordings its "play" lines name beside it.
std::vector<std::string> ScriptArguments(const std::string& name, const TempFolder& scratch)
{
	const std::string script = ReadBytes(std::string(ROUTES) + name + ".script");
	WriteBytes(scratch.File("script.txt"), script);
	std::istringstream lines(script);
	for (std::string line; std::getline(lines, line);)
	{
		std::istringstream words(line);
		std::string frame, kind, nir;
		if (words >> frame >> kind >> nir && kind == "play" && nir.ends_with(".nir"))
			BuildRoute(nir.substr(0, nir.size() - 4), scratch.File(nir));
	}
	return {"--script", scratch.File("script.txt"), "--shots", scratch.File("shots")};
}

// The flat picture: the screenshot shows the frame's own colours, which the simulated television
// would change, in a small wide window (software GL draws it several times faster than the
// default one), so the picture stands between bars.
const char* const FLAT_VIDEO = "[Video]\r\nCRTSim: false\r\nFullscreen: false\r\nWidthWindowed: 400\r\n"
                               "HeightWindowed: 240\r\n";

// The run in the per-user folder given, which keeps what the run leaves there, with the flat
// picture.
Outcome Play(const Route& route, const TempFolder& user)
{
	TempFolder scratch("playtest-route");
	const std::string report = scratch.File("report.ini");
	std::vector<std::string> args{RUN_SECONDS, PLAYTEST_PATH, "--steps", std::to_string(route.steps), "--report",
	                              report};
	if (route.scripted)
	{
		const std::vector<std::string> script = ScriptArguments(route.name, scratch);
		args.insert(args.end(), script.begin(), script.end());
	}
	else if (std::string(route.name) != "no-route")
	{
		const std::string nir = scratch.File("route.nir");
		BuildRoute(route.name, nir);
		args.insert(args.end(), {"--play", nir});
	}
	args.push_back("--");
	args.insert(args.end(), route.commandLine.begin(), route.commandLine.end());

	std::filesystem::create_directories(user.File("Brightcairn/Quintarra/Config"));
	WriteBytes(user.File("Brightcairn/Quintarra/Config/Config.ini"), FLAT_VIDEO);
	const ToolRun run("/usr/bin/timeout", args, true, {"XDG_DATA_HOME=" + user.Path()});
	EXPECT_EQ(run.status, 0) << run.err;

	Outcome outcome;
	NINIFile file;
	file.LoadINIFile(report.c_str(), true, false, true);
	for (const char* key : REPORT_KEYS)
		outcome.report[key] = Value(file, key);
	const std::string quintarra = user.File("Brightcairn/Quintarra/");
	ReadSave(quintarra + "Saves/autosave.nsd", outcome);
	if (std::filesystem::exists(quintarra + "Ghosts/OldVeyrune.vgd"))
		outcome.ghost = ReadBytes(quintarra + "Ghosts/OldVeyrune.vgd");
	const std::string bmp = ReadBytes(quintarra + "Screenshots/screen_0000.bmp");
	if (bmp.size() > 26 && bmp.compare(0, 2, "BM") == 0)
	{
		outcome.screenshotWidth = LittleInt(bmp, 18);
		outcome.screenshotHeight = std::abs(LittleInt(bmp, 22));
		outcome.screenshot = bmp;
	}
	return outcome;
}

// The run in a fresh per-user folder.
Outcome Play(const Route& route)
{
	return Play(route, TempFolder("playtest-user"));
}

float Number(const Outcome& outcome, const char* key)
{
	return std::strtof(outcome.report.at(key).c_str(), nullptr);
}

std::string Where(const Outcome& outcome)
{
	std::string text;
	for (const auto& [key, value] : outcome.report)
		text += key + "=" + value + " ";
	return text;
}

// A saved value by name; "(none)" when the save lacks it.
std::string Saved(const std::map<std::string, std::string>& values, const char* name)
{
	const auto found = values.find(name);
	return found != values.end() ? found->second : "(none)";
}

// The map and the room "x,y" the run ended in.
void ExpectIn(const Outcome& outcome, const char* map, const char* room)
{
	EXPECT_EQ(outcome.report.at("Map"), map) << Where(outcome);
	EXPECT_EQ(outcome.report.at("RoomX") + "," + outcome.report.at("RoomY"), room) << Where(outcome);
}

// Within a couple of pixels: the walk's last step may carry the player a little past the spot.
void ExpectAt(const Outcome& outcome, float x, float y)
{
	EXPECT_NEAR(Number(outcome, "X"), x, 2.0f) << Where(outcome);
	EXPECT_NEAR(Number(outcome, "Y"), y, 1.0f) << Where(outcome);
}

// A ghost file's header: version, the run's time in milliseconds, its deaths and its sample count.
struct GhostHeader
{
	int major = -1;
	int minor = -1;
	int milliseconds = -1;
	int deaths = -1;
	int count = -1;
};

GhostHeader HeaderOf(const std::string& ghost)
{
	GhostHeader header;
	if (ghost.size() < 20)
		return header;
	header.major = (int16_t)(LittleInt(ghost, 4) & 0xffff);
	header.minor = (int16_t)(LittleInt(ghost, 4) >> 16);
	header.milliseconds = LittleInt(ghost, 8);
	header.deaths = LittleInt(ghost, 12);
	header.count = LittleInt(ghost, 16);
	return header;
}

// The speedrun command line: the quick start onto "SpeedrunIntro" of the course "OldVeyrune".
const std::vector<std::string> COURSE_START{"QuickStart", "KRV.vdd", "Speedrun Maps", "0", "0", "7", "17"};

double ResultSeconds(const Outcome& outcome)
{
	return outcome.results.count("OldVeyrune") ? std::strtod(outcome.results.at("OldVeyrune").c_str(), nullptr) : -1.0;
}

// The clock of "course-run" from entering room (1, 0) to entering room (3, 0), the room scrolls
// left out; "course-slow" stands 100 steps more.
constexpr double COURSE_RUN_SECONDS = 5.78;
constexpr double COURSE_SLOW_SECONDS = COURSE_RUN_SECONDS + 100.0 / 60.0;

// A finished run of "OldVeyrune" ended in the hall at "FromSpeedrun", off the course, its one
// result the time of its ghost file, which holds its samples and its deaths.
void ExpectCourseFinished(const Outcome& o, int deaths)
{
	EXPECT_EQ(o.report.at("Map"), "Town Interiors") << Where(o);
	EXPECT_EQ(o.report.at("RoomX") + "," + o.report.at("RoomY"), "13,0");
	ExpectAt(o, 64.0f, 192.0f);
	EXPECT_EQ(o.report.at("Deaths"), std::to_string(deaths));
	EXPECT_FALSE(o.onCourse) << "the hall is off every course";
	ASSERT_EQ(o.results.size(), 1u);
	ASSERT_EQ(o.results.begin()->first, "OldVeyrune");
	const double seconds = std::strtod(o.results.begin()->second.c_str(), nullptr);
	const GhostHeader header = HeaderOf(o.ghost);
	EXPECT_EQ(header.major, 1);
	EXPECT_EQ(header.minor, 1);
	EXPECT_NEAR(header.milliseconds, seconds * 1000.0, 1.0) << "the ghost file's time is the result's";
	EXPECT_EQ(header.deaths, deaths);
	EXPECT_GT(header.count, 2) << "the run's samples";
	EXPECT_EQ(o.ghost.size(), 20u + (size_t)header.count * 12u) << "every sample written";
}

// Two runs of one route leave the same report and the same save, play time aside.
void ExpectSameRun(const Outcome& first, const Outcome& second)
{
	EXPECT_EQ(second.report, first.report);
	std::map<std::string, std::string> firstPlayer = first.player;
	std::map<std::string, std::string> secondPlayer = second.player;
	// Play time adds the wall clock's frame times.
	firstPlayer.erase("PlayTimeSeconds");
	secondPlayer.erase("PlayTimeSeconds");
	EXPECT_FALSE(firstPlayer.empty()) << "no player in the autosave";
	EXPECT_EQ(secondPlayer, firstPlayer);
	EXPECT_EQ(second.dead, first.dead);
	EXPECT_EQ(second.minimap, first.minimap);
	EXPECT_EQ(second.groups, first.groups);
	EXPECT_EQ(second.keeper, first.keeper);
	EXPECT_EQ(second.results, first.results);
	EXPECT_EQ(second.ghost, first.ghost) << "the ghost files";
}

const Route ROUTE_TABLE[] = {
    {"no-route", {"QuickStart", "KRV.vdd", "Ice World", "0", "0", "3", "24"}, 60,
     [](const Outcome& o) {
	     ExpectIn(o, "Ice World", "0,0");
	     EXPECT_EQ(o.report.at("Overworld"), "0") << "side view";
	     EXPECT_EQ(o.report.at("Grounded"), "1");
	     // Tile (3, 24), on the floor of row 25.
	     EXPECT_EQ(Number(o, "X"), 24.0f);
	     ExpectAt(o, 24.0f, 192.0f);
	     auto value = [&](const char* name) { return o.player.count(name) ? o.player.at(name) : "(none)"; };
	     EXPECT_EQ(value("CheckpointMap_QuickSave"), "Ice World");
	     EXPECT_EQ(value("CheckpointRoomX_QuickSave") + "," + value("CheckpointRoomY_QuickSave"), "0,0");
	     EXPECT_NEAR(std::strtof(value("CheckpointPositionX_QuickSave").c_str(), nullptr), 24.0f, 1.0f);
	     EXPECT_NEAR(std::strtof(value("CheckpointPositionY_QuickSave").c_str(), nullptr), 192.0f, 1.0f);
     }},
    {"overworld-to-cave", {"QuickStart", "KRV.vdd", "Overworld Map", "1", "0"}, 250,
     [](const Outcome& o) {
	     ExpectIn(o, "Ice World", "0,0");
	     EXPECT_EQ(o.report.at("Overworld"), "0") << "side view";
	     // "FromOverworld", as its definition places it.
	     ExpectAt(o, 24.0f, 192.0f);
     }},
    {"spikes", {"QuickStart", "KRV.vdd", "Ice World", "0", "0", "3", "24"}, 400,
     [](const Outcome& o) {
	     EXPECT_EQ(o.report.at("Deaths"), "1") << Where(o);
	     EXPECT_EQ(o.player.count("DeathsCount") ? o.player.at("DeathsCount") : "", "1");
	     EXPECT_EQ(o.report.at("Grounded"), "1");
	     // Back at the quick start's spot, standing on the floor of row 25.
	     ExpectAt(o, 24.0f, 192.0f);
     }},
    {"vaults-climb", {"QuickStart", "KRV.vdd", "Frost Vaults", "0", "0", "8", "24"}, 1220,
     [](const Outcome& o) {
	     EXPECT_EQ(o.report.at("Map"), "Frost Vaults") << Where(o);
	     EXPECT_EQ(o.report.at("RoomX") + "," + o.report.at("RoomY"), "3,-1");
	     EXPECT_EQ(o.report.at("Deaths"), "0");
	     // Against the keepers' chamber's left wall, on its floor.
	     ExpectAt(o, 13.0f, 64.0f);
	     auto value = [&](const char* name) { return o.player.count(name) ? o.player.at(name) : "(none)"; };
	     // The autosave as the badge's pickup wrote it.
	     for (const char* powerup : {"Powerup_00010001", "Powerup_00010002", "Powerup_00020002", "Powerup_00030001",
	                                 "Powerup_00050001"})
		     EXPECT_EQ(value(powerup), "true") << powerup;
	     EXPECT_EQ(value("smcubes"), "5") << "the floors' gems to the ledge and the chamber's";
	     // Each room counted as it was entered, with nothing taken yet; the shops count no gem.
	     EXPECT_EQ(o.minimap, (std::map<std::string, std::string>{{"Frost Vaults 0,0", "0/2"},
	                                                              {"Frost Vaults 1,0", "0/2"},
	                                                              {"Frost Vaults 2,0", "0/1"},
	                                                              {"Frost Vaults 3,0", "0/2"},
	                                                              {"Frost Vaults 3,-1", "0/2"}}));
	     EXPECT_EQ(value("CheckpointMap_QuickSave"), "Frost Vaults");
	     EXPECT_EQ(value("CheckpointRoomX_QuickSave") + "," + value("CheckpointRoomY_QuickSave"), "3,-1");
     }},
    {"shore-to-shrine", {"QuickStart", "KRV.vdd", "Ice World", "0", "0", "3", "24"}, 700,
     [](const Outcome& o) {
	     ExpectIn(o, "Ice World", "2,0");
	     EXPECT_EQ(o.report.at("Grounded"), "1");
	     // The lantern, as its definition places it.
	     ExpectAt(o, 64.0f, 192.0f);
	     auto value = [&](const char* name) { return o.player.count(name) ? o.player.at(name) : "(none)"; };
	     EXPECT_EQ(value("Powerup_00060001"), "true") << "the suit";
	     EXPECT_EQ(value("smcubes"), "2") << "the gem of room (0, 0) and the one beyond the pool";
	     EXPECT_EQ(value("DeathsCount"), "0");
	     EXPECT_EQ(value("CheckpointMap"), "Ice World");
	     EXPECT_EQ(value("CheckpointRoomX") + "," + value("CheckpointRoomY"), "2,0");
	     EXPECT_EQ(std::strtof(value("CheckpointPositionX").c_str(), nullptr), 64.0f);
	     EXPECT_EQ(std::strtof(value("CheckpointPositionY").c_str(), nullptr), 192.0f);
	     EXPECT_EQ(value("CheckpointRoomX_QuickSave") + "," + value("CheckpointRoomY_QuickSave"), "2,0");
	     EXPECT_EQ(o.dead, (std::vector<unsigned int>{0x5c2877c3, 0x4d276775, 0x4b40e32e}))
	         << "the gems and the suit taken";
	     // Counted as each room was entered: the gem's room was not entered again after the gem.
	     EXPECT_EQ(o.minimap, (std::map<std::string, std::string>{
	                              {"Ice World 0,0", "0/1"}, {"Ice World 1,0", "0/1"}, {"Ice World 2,0", "0/0"}}));
	     // The lantern room's floor tile, the colour of its region, and the player's sprite, whose
	     // red and skin tone no other picture of the room has.
	     const int FLOOR = 0x55bfff;
	     const int SKY = 0x182838;
	     const int PLAYER_RED = 0xe32000;
	     const int PLAYER_SKIN = 0xffd0b4;
	     for (int column : {1, 8, 16, 24, 30})
		     EXPECT_EQ(o.FramePixel(column * 8 + 4, 25 * 8 + 4), FLOOR) << "floor cell " << column;
	     for (int column : {1, 16, 30})
		     EXPECT_EQ(o.FramePixel(column * 8 + 4, 5 * 8 + 4), SKY) << "sky cell " << column;
	     int red = 0;
	     int skin = 0;
	     for (int dy = -8; dy <= 8; ++dy)
		     for (int dx = -8; dx <= 8; ++dx)
		     {
			     const int colour = o.FramePixel(Number(o, "X") + dx, Number(o, "Y") + dy);
			     red += colour == PLAYER_RED;
			     skin += colour == PLAYER_SKIN;
		     }
	     EXPECT_GT(red, 0) << "the player's sprite at the reported position";
	     EXPECT_GT(skin, 0) << "the player's sprite at the reported position";
     }},
    {"hut-mask", {"QuickStart", "KRV.vdd", "Ice World", "2", "0", "3", "24"}, 660,
     [](const Outcome& o) {
	     // Out of the hut before its door, "FromHut".
	     ExpectIn(o, "Ice World", "2,0");
	     EXPECT_EQ(o.report.at("Grounded"), "1");
	     ExpectAt(o, 236.0f, 192.0f);
	     EXPECT_EQ(Saved(o.player, "Powerup_00040001"), "true") << "the mask";
	     EXPECT_EQ(Saved(o.player, "CheckpointMap"), "Ice World") << "the door's arrival";
	     EXPECT_EQ(Saved(o.player, "CheckpointRoomX") + "," + Saved(o.player, "CheckpointRoomY"), "2,0");
	     EXPECT_EQ(o.dead, (std::vector<unsigned int>{0x7a20cde6})) << "the mask's location";
	     EXPECT_EQ(Saved(o.groups, "GROUP_Lanterns_Lit"), "1") << "the lantern lit on the way";
     }},
    {"gauntlet", {"QuickStart", "KRV.vdd", "Ice World", "3", "0", "0", "24"}, 400,
     [](const Outcome& o) {
	     // The crystal's way back, without a wipe, onto "FromHut".
	     ExpectIn(o, "Ice World", "2,0");
	     EXPECT_EQ(o.report.at("Grounded"), "1");
	     ExpectAt(o, 236.0f, 192.0f);
	     EXPECT_EQ(Saved(o.player, "DeathsCount"), "0") << "the gap, the spikes and the turret passed";
	     EXPECT_EQ(Saved(o.player, "CheckpointRoomX_QuickSave") + "," + Saved(o.player, "CheckpointRoomY_QuickSave"),
	               "2,0");
	     EXPECT_TRUE(o.dead.empty()) << "the coffee comes back with the room";
     }},
    {"keeper-home", {"QuickStart", "KRV.vdd", "Ice World", "2", "0", "3", "24"}, 250,
     [](const Outcome& o) {
	     ExpectIn(o, "Overworld Map", "0,0");
	     EXPECT_EQ(o.report.at("Overworld"), "1");
	     // "FromIntro", as its definition places it.
	     ExpectAt(o, 60.0f, 108.0f);
	     EXPECT_EQ(Saved(o.keeper, "Greeted"), "1") << "the talk closed before the way home";
	     EXPECT_EQ(Saved(o.player, "CheckpointMap_QuickSave"), "Overworld Map");
     }},
    {"course-run", COURSE_START, 760,
     [](const Outcome& o) {
	     ExpectCourseFinished(o, 0);
	     EXPECT_NEAR(ResultSeconds(o), COURSE_RUN_SECONDS, 0.01);
     }},
    {"course-slow", COURSE_START, 860,
     [](const Outcome& o) {
	     ExpectCourseFinished(o, 0);
	     EXPECT_NEAR(ResultSeconds(o), COURSE_SLOW_SECONDS, 0.01);
     }},
    // The death respawns at the flag inside the timed region, so the run goes on and counts it.
    {"course-pit", COURSE_START, 1130, [](const Outcome& o) { ExpectCourseFinished(o, 1); }},
};

void PrintTo(const Route& route, std::ostream* out)
{
	*out << route.name;
}

class PlaytestRoutesGL : public ::testing::TestWithParam<Route>
{
};

TEST_P(PlaytestRoutesGL, EndsWhereTheRouteLeadsTheSameEachRun)
{
	const Route& route = GetParam();
	const Outcome first = Play(route);
	ASSERT_FALSE(first.report.at("Map").empty()) << "no report";
	route.check(first);
	EXPECT_EQ(first.report.at("Steps"), std::to_string(route.steps));
	// The flat picture at its own aspect in the wide window: its height, between bars of equal width.
	EXPECT_EQ(std::to_string(first.screenshotHeight), first.report.at("FrameHeight")) << "the screenshot";
	EXPECT_EQ(first.report.at("FrameTop"), "0");
	const int left = (int)Number(first, "FrameLeft");
	EXPECT_GT(left, 0);
	EXPECT_NEAR(2 * left + Number(first, "FrameWidth"), first.screenshotWidth, 2.0f) << "the screenshot";

	ExpectSameRun(first, Play(route));
}

INSTANTIATE_TEST_SUITE_P(Routes, PlaytestRoutesGL, ::testing::ValuesIn(ROUTE_TABLE),
                         [](const ::testing::TestParamInfo<Route>& info) {
	                         std::string name = info.param.name;
	                         for (char& c : name)
		                         if (c == '-')
			                         c = '_';
	                         return name;
                         });
} // namespace

namespace
{
// Ice World's room (2, 0) is a safe region: a quit there makes the spot where the player last stood
// the continue point, and the next start, without a quick start, continues there.
TEST(PlaytestContinueGL, AQuitInTheSafeRoomIsWhereTheNextStartContinues)
{
	TempFolder user("playtest-user");
	const Route walk{"safe-room", {"QuickStart", "KRV.vdd", "Ice World", "2", "0", "12", "24"}, 60, nullptr};
	const Outcome quit = Play(walk, user);
	ASSERT_EQ(quit.report.at("RoomX") + "," + quit.report.at("RoomY"), "2,0") << Where(quit);
	const float stood = Number(quit, "X");
	ASSERT_LT(stood, 90.0f) << "walked left from tile 12, x 96: " << Where(quit);
	ASSERT_GT(stood, 76.0f) << "short of the lantern: " << Where(quit);
	auto value = [&](const char* name) { return quit.player.count(name) ? quit.player.at(name) : "(none)"; };
	EXPECT_EQ(value("CheckpointMap_QuickSave"), "Ice World");
	EXPECT_EQ(value("CheckpointRoomX_QuickSave") + "," + value("CheckpointRoomY_QuickSave"), "2,0");
	EXPECT_NEAR(std::strtof(value("CheckpointPositionX_QuickSave").c_str(), nullptr), stood, 0.5f)
	    << "where the player stood, not the quick start's tile";

	const Outcome next = Play(Route{"no-route", {}, 30, nullptr}, user);
	EXPECT_EQ(next.report.at("Map"), "Ice World") << Where(next);
	EXPECT_EQ(next.report.at("RoomX") + "," + next.report.at("RoomY"), "2,0");
	ExpectAt(next, stood, 192.0f);
}

// The finish plate keeps only a run better than the best known: after "course-run", the same path
// with pauses (slower, as its own route's test holds) leaves the ghost file as the faster run wrote it, and the result at its time (as the
// ghost file's milliseconds give it, the judging having taken the ghost's time as the best).
TEST(PlaytestCourseGL, ASlowerRunIsNotCommitted)
{
	TempFolder user("playtest-user");
	const Outcome fast = Play(Route{"course-run", COURSE_START, 760, nullptr}, user);
	ExpectCourseFinished(fast, 0);
	const Outcome slow = Play(Route{"course-slow", COURSE_START, 860, nullptr}, user);
	EXPECT_EQ(slow.report.at("Map"), "Town Interiors") << Where(slow);
	EXPECT_NEAR(ResultSeconds(slow), HeaderOf(fast.ghost).milliseconds / 1000.0, 0.0005);
	EXPECT_EQ(slow.ghost, fast.ghost);
}

// Refused before the game starts, so no window opens.
TEST(Playtest, RefusesWhatItCannotRun)
{
	const struct
	{
		std::vector<std::string> args;
		const char* why;
	} cases[] = {
	    {{"--", "QuickStart", "KRV.vdd", "Ice World and some more words to pass 64", "0", "0", "3", "24"},
	     "is 70 characters; the game reads at most 64"},
	    {{"--report", "r.ini", "--", "QuickStart"}, "--report needs --steps"},
	    {{"--steps", "0", "--", "QuickStart"}, "usage"},
	    {{"--fly", "1", "--", "QuickStart"}, "usage"},
	    {{"--play", "a.nir", "--record", "b.nir", "--", "QuickStart"}, "usage"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.why);
		const ToolRun run(PLAYTEST_PATH, c.args);
		EXPECT_NE(run.status, 0);
		EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
	}
}
} // namespace

namespace
{
// The unrandomized way through the Frost Vaults to all 17 key items, in legs played one after
// another in one per-user folder: each but the first starts without a quick start, so the game
// continues from the autosave the leg before left, where it last saved. Each leg ends in the room
// given, having died nowhere.
struct Leg
{
	Route route;
	const char* map;
	const char* room;
};

const Leg VAULTS_LEGS[] = {
    {{"vaults-climb-and-shop", {"QuickStart", "KRV.vdd", "Frost Vaults", "0", "0", "8", "24"}, 2160, nullptr, true},
     "Frost Vaults",
     "2,0"},
    {{"vaults-to-ice-world", {}, 2100, nullptr}, "Ice World", "2,0"},
    {{"vaults-hut-and-gauntlet", {}, 1000, nullptr}, "Frost Vaults", "0,0"},
    {{"vaults-pool", {}, 900, nullptr}, "Frost Vaults", "-2,0"},
    {{"vaults-toxic-pool", {}, 1100, nullptr}, "Frost Vaults", "0,0"},
    {{"vaults-gates", {}, 1500, nullptr}, "Frost Vaults", "3,0"},
};
// The legs up to the suit and the mask, and those after them.
constexpr size_t VAULTS_FIRST_HALF = 3;

// The key items held as powerups: the auras, the boots, the gloves, the mask, the badge, the suit,
// the catalyst, the key, the seal and the ticket.
const char* const KEY_POWERUPS[] = {"Powerup_00010001", "Powerup_00010002", "Powerup_00020002", "Powerup_00030001",
                                    "Powerup_00040001", "Powerup_00050001", "Powerup_00060001", "Powerup_00060002",
                                    "Powerup_00070001", "Powerup_00080001", "Powerup_00080002"};

// The legs [from, to) played on in the per-user folder, each checked as it ends.
std::vector<Outcome> PlayLegs(size_t from, size_t to, const TempFolder& user)
{
	std::vector<Outcome> outcomes;
	for (size_t i = from; i < to; ++i)
	{
		const Leg& leg = VAULTS_LEGS[i];
		SCOPED_TRACE(leg.route.name);
		outcomes.push_back(Play(leg.route, user));
		const Outcome& o = outcomes.back();
		ExpectIn(o, leg.map, leg.room);
		EXPECT_EQ(Saved(o.player, "DeathsCount"), "0") << Where(o);
	}
	return outcomes;
}

// Each leg twice, from two copies of the per-user folder the legs before it left, to the same
// reports and saves.
std::vector<Outcome> PlayLegsTwice(size_t from, size_t to, const TempFolder& start)
{
	TempFolder first("playtest-user");
	TempFolder second("playtest-user");
	for (const TempFolder* user : {&first, &second})
		std::filesystem::copy(start.Path(), user->Path(),
		                      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
	const std::vector<Outcome> once = PlayLegs(from, to, first);
	const std::vector<Outcome> again = PlayLegs(from, to, second);
	EXPECT_EQ(once.size(), again.size());
	for (size_t i = 0; i < once.size() && i < again.size(); ++i)
	{
		SCOPED_TRACE(VAULTS_LEGS[from + i].route.name);
		ExpectSameRun(once[i], again[i]);
	}
	return once;
}

TEST(PlaytestVaultsGL, TheClimbTheShopsTwoSlotsTheSuitAndTheMaskAreHeldAsTheGameContinuesEachRun)
{
	const std::vector<Outcome> legs = PlayLegsTwice(0, VAULTS_FIRST_HALF, TempFolder("playtest-user"));
	ASSERT_EQ(legs.size(), VAULTS_FIRST_HALF);
	// Bought through the dialog: the ticket, the second option, first.
	for (const char* bought : {"Powerup_00080002", "Powerup_00070001", "Tier1Purchased", "Tier2Purchased"})
		EXPECT_EQ(Saved(legs[0].player, bought), "true") << bought;
	const Outcome& last = legs.back();
	for (const char* held : {"Powerup_00010001", "Powerup_00010002", "Powerup_00020002", "Powerup_00030001",
	                         "Powerup_00040001", "Powerup_00050001", "Powerup_00060001", "Powerup_00070001",
	                         "Powerup_00080002"})
		EXPECT_EQ(Saved(last.player, held), "true") << held;
	EXPECT_EQ(Saved(last.player, "Powerup_00080001"), "false") << "the seal lies beyond the pool, still ahead";
	// Through Ice World's door at the gauntlet's end into the hub, "VaultsFromIceWorld".
	ExpectAt(last, 136.0f, 192.0f);
}

TEST(PlaytestVaultsGL, ThePoolsAndTheGatesEndTheWayHoldingAllSeventeenKeyItemsEachRun)
{
	TempFolder start("playtest-user");
	PlayLegs(0, VAULTS_FIRST_HALF, start);
	const std::vector<Outcome> legs = PlayLegsTwice(VAULTS_FIRST_HALF, std::size(VAULTS_LEGS), start);
	ASSERT_EQ(legs.size(), std::size(VAULTS_LEGS) - VAULTS_FIRST_HALF);
	const Outcome& pools = legs[1];
	for (const char* held : {"Powerup_00060002", "Powerup_00080001"})
		EXPECT_EQ(Saved(pools.player, held), "true") << held << ", the catalyst and the seal";
	EXPECT_EQ(Saved(pools.player, "bgcubes"), "1") << "the heart piece beyond the toxic pool";
	const Outcome& end = legs.back();
	for (const char* held : KEY_POWERUPS)
		EXPECT_EQ(Saved(end.player, held), "true") << held;
	EXPECT_EQ(Saved(end.player, "bgcubes"), "6") << "every heart piece";
	for (unsigned int piece : HEART_PIECES)
		EXPECT_NE(std::find(end.dead.begin(), end.dead.end(), piece), end.dead.end()) << std::hex << piece
		                                                                           << " not saved as taken";
}
} // namespace
