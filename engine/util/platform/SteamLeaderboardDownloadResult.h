#pragma once

#include <cstdint>

#include "NString.h"
#include "NUtilVector.h"

// One downloaded leaderboard row. Copies take all five fields.
struct SteamLeaderboardDownloadResult
{
	NString Name;
	int32_t GlobalRank = 0;
	// For speedruns, the time in milliseconds.
	int32_t Score = 0;
	NUtilVector<int> Details;
	// Handle of the data attached to the row.
	uint32_t UGCHandle = 0;
};
