/*
 * Answers the game's achievement, statistic and leaderboard requests on one shared object without
 * contacting anything. Achievement names and uploads go into public containers that can be read
 * back, while statistics and downloads leave no trace. The calls need no order among themselves,
 * so a grant or an upload works without Init or Tick.
 */
#include "NSteamworks.h"

NSteamworks* NSteamworks::Instance = nullptr;

NSteamworks::NSteamworks() {}

NSteamworks::~NSteamworks() {}

void NSteamworks::Init() {}

void NSteamworks::Tick() {}

// Pushes without looking for the name, so declaring it twice lists it twice.
void NSteamworks::AddAchievement(const NHashedString& name)
{
	declaredAchievements.push(name);
}

// The name need not have been declared: declaredAchievements is not consulted.
bool NSteamworks::SetAchievement(const NHashedString& name)
{
	grantedAchievements.insert(name);
	return false;
}

void NSteamworks::ResetAchievements()
{
	grantedAchievements.clear();
}

void NSteamworks::AddStatistic(const NHashedString&, NSteamStatisticType) {}

bool NSteamworks::SetStatistic(const NHashedString&, int)
{
	return false;
}

bool NSteamworks::SetStatistic(const NHashedString&, float)
{
	return false;
}

bool NSteamworks::IncrementStatistic(const NHashedString&, int)
{
	return false;
}

bool NSteamworks::IncrementStatistic(const NHashedString&, float)
{
	return false;
}

bool NSteamworks::StoreStats()
{
	return false;
}

void NSteamworks::UploadLeaderboardResultsAndAttachData(NHashedString leaderboard, int score,
                                                        NUtilVector<int> details, NString attachmentName,
                                                        void* data, int size)
{
	LeaderboardUpload upload;
	upload.leaderboard = leaderboard;
	upload.score = score;
	upload.details = details;
	upload.attachmentName = attachmentName;
	const unsigned char* bytes = static_cast<const unsigned char*>(data);
	// Testing bytes in the loop condition turns null data with a positive size into an empty
	// attachment, as a size of zero or less does.
	for (int i = 0; bytes && i < size; ++i)
	{
		upload.attachment.push(bytes[i]);
	}
	uploads.push(upload);
}

void NSteamworks::GetAllLeaderboardScores(NHashedString, ELeaderboardRequestMode, int, int,
                                          LeaderboardScoresCallback, void*)
{
}

void NSteamworks::DownloadAttachedUGC(const SteamLeaderboardDownloadResult&, DownloadCallback, void*) {}

void NSteamworks::GetDebugDisplayLines(NUtilVector<NString>& lines)
{
	lines.clear();
}

NSteamworks* NSteamworks::GetInstance()
{
	if (!Instance)
		Instance = new NSteamworks();
	return Instance;
}
