#include "LeaderboardMenu.h"

LeaderboardMenu::LeaderboardMenu(NHashedString course)
{
	const char* text = course.getString();
	boardName = NString(text ? text : "").Replace(" ", "_");
}
