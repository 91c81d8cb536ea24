/*
 * Builds a row of rooms whose settings switch a speedrun on and off, and walks the player through
 * them with a held key. SetUp runs the base class first, because the game and player it uses come
 * from there.
 */
#include "SpeedrunCourseGL.h"

#include "HalcyraTileType.h"
#include "SpeedrunComponent.h"
#include "TransitionType.h"
#include "TypedRooms.h"

using namespace TypedRooms;

namespace
{
// Indexed directly by room x, so RoomSettings accepts 0 to 3 only.
const char* const COURSE_SETTINGS[] = {
    "",
    "<Speedrun Active=\"false\" Name=\"Dash\"/>",
    "<Speedrun Active=\"true\" Name=\"Dash\"/>",
    "<Speedrun Active=\"false\" Name=\"Dash\"/>",
};
// Steps of 1/60 s a walk across one room may take.
constexpr int ROOM_WALK_STEPS = 600;
} // namespace

void SpeedrunCourseGL::SetUp()
{
	PlayerStepGL::SetUp();
	halcyra->TransitionSpeed = 1.0f;
	speedrun = player->GetComponent<SpeedrunComponent>();
	ASSERT_NE(speedrun, nullptr);
}

void SpeedrunCourseGL::Furnish(HalcyraRoom& room, int)
{
	FillRow(room, 20, TILE_SOLID);
	room.exits[HalcyraRoom::EXIT_RIGHT].TransitionType = TRANSITION_SCROLLED;
}

std::string SpeedrunCourseGL::RoomSettings(int x) const
{
	return COURSE_SETTINGS[x];
}

bool SpeedrunCourseGL::WalkInto(int x)
{
	keys.PressKey(XK_Right);
	for (int step = 0; step < ROOM_WALK_STEPS; ++step)
	{
		Steps(1);
		// The room number alone is not enough: a scroll may still be running, and the course clock
		// stands still during it.
		if (halcyra->world.currentRoomX == x && !player->IsTransitioning())
		{
			keys.ReleaseKey(XK_Right);
			return true;
		}
	}
	keys.ReleaseKey(XK_Right);
	return false;
}

int SpeedrunCourseGL::TimerPixels()
{
	Steps(1);
	const Picture frame = TargetPicture(halcyra->cleanFrame);
	int white = 0;
	for (int y = 12; y < 40; ++y)
	{
		for (int x = 12; x < 128; ++x)
		{
			const NColor8 pixel = frame.At(x, y);
			// Adds 1 for a pixel with all three channels above 224.
			white += pixel.r > 0xe0 && pixel.g > 0xe0 && pixel.b > 0xe0;
		}
	}
	return white;
}
