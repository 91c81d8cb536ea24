#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "NSerialResource.h"
#include "PlaytestScriptRun.h"
#include "Player.h"
#include "SavedData.h"

// The script "keeper-not-yet.script" as a player plays it: the keeper's talk through to its question,
// Down to "Not yet" and Return, the keeper's answer, Return to close the talk, then on through the
// hut's door (the pop block, the mask) and back, and the gauntlet (the cup, the plank, the crystal).
// Played twice, each time in a fresh per-user folder.

namespace
{
const unsigned int KEEPER = 0x92000004;
const unsigned int GROUP_VALUES = 0x80000003;
const unsigned int MASK = 0x7a20cde6;
const unsigned int CUP = 0x9200000a;
// Steps of play, which the talk's frames are not: the run ends standing at "FromHut" after the
// crystal.
const int STEPS = 1330;

// What a run left in its autosave.
struct Saved
{
	std::map<std::string, std::string> player;
	std::map<std::string, std::string> keeper;
	std::map<std::string, std::string> groups;
	std::map<std::string, std::string> minimap;
	bool maskDead = false;
	bool cupDead = false;
};

Saved ReadSave(const std::string& path)
{
	NSerialResource* store = NSerialResource::GetInstance();
	store->LoadFromDisk(path.c_str());
	Saved saved{SavedData(*store, Player::PLAYER_GUID), SavedData(*store, KEEPER), SavedData(*store, GROUP_VALUES),
	            SavedMinimap(*store), SavedDead(*store, MASK), SavedDead(*store, CUP)};
	store->Clear();
	// Play time adds the wall clock's frame times.
	saved.player.erase("PlayTimeSeconds");
	return saved;
}

std::string Value(const std::map<std::string, std::string>& values, const char* name)
{
	const auto found = values.find(name);
	return found != values.end() ? found->second : "(none)";
}

PlaytestScriptRun::Setup NotYetRun()
{
	return {"keeper-not-yet.script",
	        {"keeper-question", "keeper-to-hut", "gauntlet"},
	        STEPS,
	        {"QuickStart", "KRV.vdd", "Ice World", "2", "0", "3", "24"}};
}

// The text lines of the dialog box as "Clean Frame" shows it above the player, who stands in the
// lower half: bands of rows holding white text pixels inside the box's rim, left of the minimap's
// corner and of the "Enter" prompt, each with its leftmost and rightmost text pixel.
struct BoxLine
{
	int left = 0;
	int right = 0;
};

bool White(const ShotPicture& frame, int x, int y)
{
	const NColor8 c = frame.getPixel(x, y);
	return c.r > 160 && c.g > 160 && c.b > 160;
}

std::vector<BoxLine> ReadBox(const ShotPicture& frame)
{
	std::vector<BoxLine> lines;
	bool inLine = false;
	for (int y = 20; y < 76; ++y)
	{
		bool text = false;
		for (int x = 20; x < 178; ++x)
		{
			if (!White(frame, x, y))
				continue;
			if (!inLine && !text)
				lines.push_back(BoxLine{x, x});
			text = true;
			lines.back().left = std::min(lines.back().left, x);
			lines.back().right = std::max(lines.back().right, x);
		}
		inLine = text;
	}
	return lines;
}

bool Same(NColor8 a, NColor8 b)
{
	return a.r == b.r && a.g == b.g && a.b == b.b;
}
} // namespace

TEST(PlaytestKeeperGL, NotYetKeepsThePlayerInTheRoomAndTheWayOnTakesTheMaskAndCrossesTheGauntlet)
{
	const PlaytestScriptRun first(NotYetRun());
	ASSERT_EQ(first.status, 0) << first.err;
	ASSERT_FALSE(first.reportBytes.empty()) << "no report";

	const ShotPicture question = first.CleanShot("question");
	const ShotPicture answer = first.CleanShot("not-yet");
	const ShotPicture closed = first.CleanShot("closed");
	for (const ShotPicture* shot : {&question, &answer, &closed})
		ASSERT_EQ(shot->width, 256) << "a shot missing";
	// The question and its two choices, indented under it; Down moved the marker, which stands where
	// the question's text begins, from the first choice to the second, "Not yet".
	const std::vector<BoxLine> asked = ReadBox(question);
	ASSERT_EQ(asked.size(), 3u);
	EXPECT_GT(asked[1].left, asked[0].left) << "the first choice unmarked";
	EXPECT_EQ(asked[2].left, asked[0].left) << "the marker before the second choice";
	// "Then keep warm, and come back when you are tired." over three lines, its second as wide as
	// text wraps, past the choices' ends; "Safe travels." would be one line.
	const std::vector<BoxLine> answered = ReadBox(answer);
	ASSERT_EQ(answered.size(), 3u);
	EXPECT_GT(answered[1].right, asked[1].right + 16);
	// Closed, the room's sky where the box was: the player is still in Ice World's keeper's room,
	// not sent home over the overworld's grass.
	const NColor8 SKY(0x18, 0x28, 0x38, 255);
	for (const auto& [x, y] : {std::pair{24, 24}, std::pair{128, 24}, std::pair{17, 40}})
		EXPECT_TRUE(Same(closed.getPixel(x, y), SKY)) << x << "," << y;
	EXPECT_TRUE(ReadBox(closed).empty()) << "the box gone";

	// The crystal's way back, onto "FromHut", with nothing lost on the way.
	EXPECT_EQ(first.Report("Map"), "Ice World");
	EXPECT_EQ(first.Report("RoomX") + "," + first.Report("RoomY"), "2,0");
	EXPECT_NEAR(std::stof(first.Report("X")), 236.0f, 2.0f);
	EXPECT_NEAR(std::stof(first.Report("Y")), 192.0f, 1.0f);
	EXPECT_EQ(first.Report("Grounded"), "1");
	EXPECT_EQ(first.Report("Deaths"), "0");
	const Saved saved = ReadSave(first.UserFile("Saves/autosave.nsd"));
	EXPECT_EQ(Value(saved.player, "Powerup_00040001"), "true") << "the mask";
	EXPECT_TRUE(saved.maskDead) << "the mask's location";
	EXPECT_FALSE(saved.cupDead) << "the coffee comes back with the room";
	EXPECT_EQ(Value(saved.groups, "GROUP_Lanterns_Lit"), "1") << "the lantern lit on the way to the keeper";
	EXPECT_EQ(Value(saved.keeper, "Greeted"), "1") << "the talk closed";
	EXPECT_EQ(Value(saved.player, "CheckpointMap_QuickSave"), "Ice World") << "never sent home";
	// Room (3, 0) entered, and left by its crystal: the route has no way back through its left edge.
	EXPECT_EQ(saved.minimap.count("Ice World 3,0"), 1u) << "the gauntlet's room";
	EXPECT_EQ(saved.minimap.count("Town Interiors 0,0"), 1u) << "the hut";
	EXPECT_EQ(Value(saved.player, "CheckpointRoomX_QuickSave") + "," + Value(saved.player, "CheckpointRoomY_QuickSave"),
	          "2,0");

	const PlaytestScriptRun second(NotYetRun());
	ASSERT_EQ(second.status, 0) << second.err;
	EXPECT_EQ(second.reportBytes, first.reportBytes);
	const Saved again = ReadSave(second.UserFile("Saves/autosave.nsd"));
	EXPECT_EQ(again.player, saved.player);
	EXPECT_EQ(again.keeper, saved.keeper);
	EXPECT_EQ(again.groups, saved.groups);
	EXPECT_EQ(again.minimap, saved.minimap);
	for (const char* shot : {"question", "not-yet", "closed"})
	{
		const std::string bytes = second.CleanShotBytes(shot);
		EXPECT_FALSE(bytes.empty()) << shot;
		EXPECT_TRUE(bytes == first.CleanShotBytes(shot)) << shot << " differs between the runs";
	}
}
