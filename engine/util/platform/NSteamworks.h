#pragma once

#include <cstdint>

#include "NHashedString.h"
#include "NString.h"
#include "NUtilSet.h"
#include "NUtilVector.h"
#include "SteamLeaderboardDownloadResult.h"

enum NSteamStatisticType
{
	SteamStatistic_Int,
	SteamStatistic_Float,
};

// 32 bits, so that a menu may hold a mode no request knows.
enum ELeaderboardRequestMode : int32_t
{
	LeaderboardRequest_Global,
	LeaderboardRequest_GlobalAroundUser,
	LeaderboardRequest_Friends,
};

// The single point of contact with the online game service. This build has no
// service behind it: every operation returns at once without effect, requests report
// failure and no callback is ever called. The achievements declared and granted and the
// leaderboard uploads are kept in memory only, so that what the game asked for can be seen.
class NSteamworks
{
public:
	// One leaderboard submission as it was asked for, with a copy of its attachment.
	struct LeaderboardUpload
	{
		NHashedString leaderboard;
		int score = 0;
		NUtilVector<int> details;
		NString attachmentName;
		NUtilVector<unsigned char> attachment;
	};

	using LeaderboardScoresCallback = void (*)(void* context,
	                                           const NUtilVector<SteamLeaderboardDownloadResult>& results);
	// The callback would own the data block and free it with delete.
	using DownloadCallback = void (*)(void* context, void* data, int size);

	NSteamworks();
	~NSteamworks();

	void Init();
	void Tick();

	// Declaring and granting record the name; granting still reports failure. Resetting forgets
	// the grants.
	void AddAchievement(const NHashedString& name);
	bool SetAchievement(const NHashedString& name);
	void ResetAchievements();

	void AddStatistic(const NHashedString& name, NSteamStatisticType type);
	bool SetStatistic(const NHashedString& name, int value);
	bool SetStatistic(const NHashedString& name, float value);
	bool IncrementStatistic(const NHashedString& name, int amount);
	bool IncrementStatistic(const NHashedString& name, float amount);
	bool StoreStats();

	// The caller keeps ownership of data; a copy joins the uploads.
	void UploadLeaderboardResultsAndAttachData(NHashedString leaderboard, int score, NUtilVector<int> details,
	                                           NString attachmentName, void* data, int size);
	void GetAllLeaderboardScores(NHashedString leaderboard, ELeaderboardRequestMode mode, int rangeStart,
	                             int rangeEnd, LeaderboardScoresCallback callback, void* context);
	void DownloadAttachedUGC(const SteamLeaderboardDownloadResult& entry, DownloadCallback callback,
	                         void* context);

	// Empties lines; there is nothing to report.
	void GetDebugDisplayLines(NUtilVector<NString>& lines);

	static NSteamworks* GetInstance();

	static NSteamworks* Instance;

	// In the order declared.
	NUtilVector<NHashedString> declaredAchievements;
	NUtilSet<NHashedString> grantedAchievements;
	// In the order asked for.
	NUtilVector<LeaderboardUpload> uploads;
};
