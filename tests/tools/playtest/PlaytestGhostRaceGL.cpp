#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GhostFile.h"
#include "GhostSample.h"
#include "NDefFileNode.h"
#include "NSerialResource.h"
#include "PlaytestScriptRun.h"
#include "Player.h"

// The script "ghost-race.script" as a player plays it: "course-run" sets the best time, the board
// in the hall opens its page, Return, Left and Return race the best run's ghost, and "course-slow"
// runs behind it. Shots of "Clean Frame" hold the ghost where its recorded run was, ahead of the
// player, and the timer's digits.

namespace
{
// The ghost sheet's light fill and the player sheet's red, which nothing else in the course shows.
const uint32_t GHOST_FILL = 0xc9ddff;
const uint32_t PLAYER_RED = 0xe32000;

uint32_t Colour(const ShotPicture& shot, int x, int y)
{
	const NColor8 c = shot.getPixel(x, y);
	return (uint32_t)c.r << 16 | (uint32_t)c.g << 8 | c.b;
}

// The top left corner of the pixels of a colour, below the timer; found is false without any.
struct Corner
{
	bool found = false;
	int x = 0;
	int y = 0;
};

Corner TopLeftOf(const ShotPicture& shot, uint32_t colour)
{
	Corner corner{false, shot.width, shot.height};
	for (int y = 32; y < shot.height; ++y)
		for (int x = 0; x < shot.width; ++x)
			if (Colour(shot, x, y) == colour)
				corner = Corner{true, std::min(corner.x, x), std::min(corner.y, y)};
	return corner;
}

// Where a sprite stands (its 16 x 24 frame is drawn centred there), from the corner of a colour at
// the offset the sheet paints it: the ghost's fill from the frame's column 3 and row 8, the
// player's red (the standing frame's cap and shirt) from column 4 and row 2.
struct Place
{
	float x = 0.0f;
	float y = 0.0f;
};

Place GhostPlace(const Corner& fill)
{
	return Place{fill.x + 8.0f - 3.0f, fill.y + 12.0f - 8.0f};
}

Place PlayerPlace(const Corner& red)
{
	return Place{red.x + 8.0f - 4.0f, red.y + 12.0f - 2.0f};
}

struct Recording
{
	GhostFile::Header header;
	NUtilVector<GhostSample> samples;
};

Recording ReadGhost(const std::string& path)
{
	Recording recording;
	GhostFile file;
	if (file.Open(NString(path.c_str())))
	{
		recording.header = file.GetHeader();
		file.ReadSamples(recording.samples);
	}
	return recording;
}

// Where a run stood longest: the earlier of the two samples furthest apart in time.
Place LongestStand(const Recording& run)
{
	Place stand;
	float longest = -1.0f;
	for (unsigned int i = 1; i < run.samples.count; ++i)
	{
		const float gap = run.samples[i].time - run.samples[i - 1].time;
		if (gap > longest)
		{
			longest = gap;
			stand = Place{run.samples[i - 1].x, run.samples[i - 1].y};
		}
	}
	return stand;
}

// How far a place lies from the path the recorded run took between its samples.
float DistanceToPath(const Recording& run, Place place)
{
	float nearest = INFINITY;
	for (unsigned int i = 1; i < run.samples.count; ++i)
	{
		const GhostSample& a = run.samples[i - 1];
		const GhostSample& b = run.samples[i];
		const float dx = b.x - a.x;
		const float dy = b.y - a.y;
		const float length = dx * dx + dy * dy;
		const float along =
		    length > 0.0f ? std::clamp(((place.x - a.x) * dx + (place.y - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
		nearest = std::min(nearest, std::hypot(a.x + along * dx - place.x, a.y + along * dy - place.y));
	}
	return nearest;
}

// The timer's nine glyph cells, "mm:ss.mmm", 8 pixels apart from x 16 at the picture's top left:
// which of a cell's pixels are the text's white, the room behind them left out.
constexpr int TIMER_CELLS = 9;

std::vector<bool> TimerCell(const ShotPicture& shot, int cell)
{
	std::vector<bool> pixels;
	for (int y = 14; y < 24; ++y)
		for (int x = 16 + 8 * cell; x < 24 + 8 * cell; ++x)
			pixels.push_back(Colour(shot, x, y) == 0xffffff);
	return pixels;
}

std::vector<std::vector<bool>> Timer(const ShotPicture& shot)
{
	std::vector<std::vector<bool>> cells;
	for (int cell = 0; cell < TIMER_CELLS; ++cell)
		cells.push_back(TimerCell(shot, cell));
	return cells;
}

// A time as the timer writes it.
std::string TimerText(int milliseconds)
{
	char text[16];
	std::snprintf(text, sizeof(text), "%02d:%02d.%03d", milliseconds / 60000, milliseconds / 1000 % 60,
	              milliseconds % 1000);
	return text;
}
} // namespace

TEST(PlaytestGhostRaceGL, TheBoardsRaceShowsTheGhostAheadWhereItsRunWasAndTheTimerRunsAndStops)
{
	const PlaytestScriptRun run({"ghost-race.script",
	                             {"course-run", "hall-board", "course-slow"},
	                             0,
	                             {"QuickStart", "KRV.vdd", "Speedrun Maps", "0", "0", "7", "17"}});
	ASSERT_EQ(run.status, 0) << run.err;
	const Recording best = ReadGhost(run.UserFile("Ghosts/OldVeyrune.vgd"));
	const Recording slow = ReadGhost(run.UserFile("Ghosts/Temp_Ghost.vgd"));
	ASSERT_GT(best.samples.count, 2u) << "course-run's ghost";
	ASSERT_GT(slow.samples.count, 2u) << "the race's own recording";
	EXPECT_GT(slow.header.milliseconds, best.header.milliseconds) << "the race was the slower run";

	const char* const names[] = {"start", "ahead", "ahead-later", "gone", "finish", "finish-later"};
	std::vector<ShotPicture> shots;
	for (const char* name : names)
	{
		shots.push_back(run.CleanShot(name));
		ASSERT_EQ(shots.back().width, 256) << name << " missing";
	}
	const ShotPicture& start = shots[0];
	const ShotPicture& ahead = shots[1];
	const ShotPicture& later = shots[2];

	// In the start room, before the clock runs, the ghost waits unseen in the timed rooms; once its
	// run went on into the finish it is not drawn in the timed rooms' view either; at the finish it
	// has left.
	for (size_t i : {0u, 3u, 4u, 5u})
		EXPECT_FALSE(TopLeftOf(shots[i], GHOST_FILL).found) << names[i];

	// Standing on the ledge before the spike pit, the player sees the ghost ahead; placed by the
	// player's own recorded stand, it lies on the best run's path. The view does not scroll up or
	// down, so the player's height in the picture is its recorded one.
	const Place stand = LongestStand(slow);
	float lastX = -1.0f;
	for (const ShotPicture* shot : {&ahead, &later})
	{
		const Corner fill = TopLeftOf(*shot, GHOST_FILL);
		const Corner red = TopLeftOf(*shot, PLAYER_RED);
		ASSERT_TRUE(fill.found && red.found);
		const Place ghost = GhostPlace(fill);
		const Place player = PlayerPlace(red);
		EXPECT_NEAR(player.y, stand.y, 1.0f);
		EXPECT_GT(ghost.x, player.x + 16.0f) << "ahead of the player";
		const Place recorded{stand.x + ghost.x - player.x, ghost.y};
		EXPECT_LE(DistanceToPath(best, recorded), 1.5f) << "the ghost at " << recorded.x << ", " << recorded.y;
		EXPECT_GT(ghost.x, lastX) << "the ghost goes on";
		lastX = ghost.x;
	}

	// The timer's digits: all zero at the start, running in the timed rooms, and stopped at the
	// finish on the race's time, whose zeros are the start's zero and whose other digits are not.
	const std::vector<bool> zero = TimerCell(start, 0);
	for (int cell : {0, 1, 3, 4, 6, 7, 8})
		EXPECT_EQ(TimerCell(start, cell), zero) << "cell " << cell;
	EXPECT_NE(Timer(ahead), Timer(later)) << "the clock runs";
	EXPECT_EQ(Timer(shots[4]), Timer(shots[5])) << "the clock stopped";
	const std::string time = TimerText(slow.header.milliseconds);
	ASSERT_EQ(time.size(), (size_t)TIMER_CELLS);
	for (int cell = 0; cell < TIMER_CELLS; ++cell)
	{
		if (cell != 2 && cell != 5)
		{
			EXPECT_EQ(TimerCell(shots[4], cell) == zero, time[(size_t)cell] == '0') << time << ", cell " << cell;
		}
	}

	// The slower race committed nothing: the best run's ghost stays, and its result.
	NSerialResource* store = NSerialResource::GetInstance();
	store->LoadFromDisk(run.UserFile("Saves/autosave.nsd").c_str());
	const NDefFileNode& result = store->GetSerialData(Player::PLAYER_GUID)
	                                 .GetChildByName(NHashedString("Speedrun"))
	                                 .GetChildByName(NHashedString("Result"));
	const float elapsed = std::strtof(result.GetKeyValue(NHashedString("Elapsed")).GetText(), nullptr);
	store->Clear();
	EXPECT_NEAR(elapsed * 1000.0f, best.header.milliseconds, 1.0f);
}
