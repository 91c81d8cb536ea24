#pragma once

#include "NGameMenu.h"
#include "NHashedString.h"
#include "NString.h"

// The leaderboard of one speedrun course. The online service has no back end, so the board name
// is all it keeps until its rows come.
class LeaderboardMenu : public NGameMenu
{
public:
	// The board is the course's name with its spaces turned into underscores.
	explicit LeaderboardMenu(NHashedString course);

	NString boardName;
};
