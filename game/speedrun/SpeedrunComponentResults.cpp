/*
 * Judges and stores finished runs, combining the time in memory, the ghost file and the
 * leaderboard's answer. IsSpeedrunBest compares a run with the known times, and CommitSpeedrunTime
 * then records and uploads it. Times are float seconds here and integer milliseconds in ghost
 * files and leaderboard rows. Outside times enter the results through KeepLowerResult, which takes
 * only improvements.
 */
#include "SpeedrunComponent.h"

#include "GhostFile.h"
#include "HalcyraGame.h"
#include "NLocMgr.h"
#include "NMath.h"
#include "NSteamworks.h"

// Finished runs: the commit, the best-time judgement and the times known from the ghost file and
// the leaderboard.

namespace
{
void CheckAchievements()
{
	if (HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		game->CheckAchievements("");
	}
}
} // namespace

void SpeedrunComponent::CommitSpeedrunTime()
{
	if (!FinishedRun())
	{
		return;
	}
	// The result is stored before the achievements are checked so that the check can count this
	// run.
	results[courseId].time = elapsed;
	CheckAchievements();
	SaveGhost(courseId);
	void* data = nullptr;
	int size = 0;
	// Reads back the file SaveGhost has just written, so the attachment needs that order.
	LoadGhostFileIntoMemoryForCloudShare(courseId, data, size);
	// A run restored from a save has unbrokenRun cleared: it is kept locally but not uploaded.
	if (unbrokenRun)
	{
		NUtilVector<int> details;
		details.push(deaths);
		NSteamworks::GetInstance()->UploadLeaderboardResultsAndAttachData(
		    courseId, GhostFile::Milliseconds(elapsed), details, GetGhostFilenameNoPath(courseId), data,
		    size);
	}
	delete[] static_cast<char*>(data);
}

// Must be asked before CommitSpeedrunTime, which overwrites the ghost file and the result: the run
// would then be compared with its own time, and an equal time is not a best.
bool SpeedrunComponent::IsSpeedrunBest()
{
	if (!FinishedRun())
	{
		CheckGhostAchievement();
		return false;
	}
	const float stored = GetTimeFromResults(courseId);
	const float ghostTime = GetTimeFromGhost(courseId);
	const float board = savedTime;
	// The first known source decides alone. With a board time of 60 s, a run of 61.5 s is no best
	// even if the ghost file says 70. An answer without a time makes any run the best.
	bool best = true;
	if (board > 0.0f)
		best = board > elapsed;
	else if (leaderboardAnswerReceived)
		best = true;
	else if (ghostTime > 0.0f)
		best = ghostTime > elapsed;
	else if (stored > 0.0f)
		best = stored > elapsed;
	CheckGhostAchievement();
	return best;
}

void SpeedrunComponent::CheckGhostAchievement() const
{
	static const NHashedString achievement("ACH_SPEEDRUN_GHOST");
	// The last sample's time stands for the ghost's finish, and the player must be strictly
	// faster.
	if (raceLeaderboardGhost && playbackSamples.count > 0 &&
	    playbackSamples[playbackSamples.count - 1].time > elapsed)
	{
		NSteamworks::GetInstance()->SetAchievement(achievement);
	}
}

// Returns -1 without a timed file; a header of 61500 gives 61.5. A time found is also offered to
// the results, so this query can change them.
float SpeedrunComponent::GetTimeFromGhost(NHashedString course)
{
	float time = -1.0f;
	GhostFile file;
	if (file.Open(GetGhostFilenameWithPath(course)) && file.GetHeader().IsTimed())
	{
		time = (float)file.GetHeader().milliseconds / 1000.0f;
	}
	if (time == -1.0f)
	{
		return time;
	}
	KeepLowerResult(courseId, time);
	return time;
}

// GlobalRank tells the caller what was found: -1 for no usable time, 0 for a local one.
SteamLeaderboardDownloadResult SpeedrunComponent::FabricateLeaderboardEntry(NHashedString course)
{
	static const NHashedString file("HalcyraMenus");
	static const NHashedString section("LeaderboardMenu");
	static const NHashedString key("PersonalBest");
	SteamLeaderboardDownloadResult row;
	row.Name = NLocMgr::GetInstance()->GetString(file, section, key);
	row.GlobalRank = -1;
	GhostFile ghostFile;
	if (!ghostFile.Open(GetGhostFilenameWithPath(course)))
	{
		return row;
	}
	const GhostFile::Header& header = ghostFile.GetHeader();
	if (header.IsTimed())
	{
		row.Score = header.milliseconds;
		row.Details.push(header.deaths);
		row.GlobalRank = 0;
		return row;
	}
	// An untimed file still yields a score from its last sample: 61.5 s becomes 61500, with the
	// deaths given as 0.
	NUtilVector<GhostSample> samples;
	if (ghostFile.ReadSamples(samples) > 0)
	{
		row.Score = SaturatingInt((double)samples[samples.count - 1].time * 1000.0);
		row.Details.push(0);
		row.GlobalRank = 0;
	}
	return row;
}

float SpeedrunComponent::GetTimeFromResults(NHashedString course) const
{
	const auto* found = results.find(course);
	return found ? found->entry.value.time : -1.0f;
}

void SpeedrunComponent::KeepLowerResult(NHashedString course, float time)
{
	if (!IsCourse(course))
	{
		return;
	}
	const auto* found = results.find(course);
	if (!found || found->entry.value.time > time)
	{
		// Only the time is replaced; the deaths and collectables of an existing entry stay.
		results[course].time = time;
		CheckAchievements();
	}
}

void SpeedrunComponent::BeginGetTimeFromLeaderboard(NHashedString)
{
	savedTime = -1.0f;
	leaderboardAnswerReceived = false;
	NSteamworks::GetInstance();
}

void SpeedrunComponent::TrySteamCheevoFixup()
{
	NSteamworks::GetInstance();
}

void SpeedrunComponent::OnGetTimeFromLeaderboard(void* context,
                                                 const NUtilVector<SteamLeaderboardDownloadResult>& rows)
{
	SpeedrunComponent* component = static_cast<SpeedrunComponent*>(context);
	if (!component)
	{
		return;
	}
	// Set before the row test, so an empty board counts as an answer and IsSpeedrunBest can tell
	// it from no answer yet.
	component->leaderboardAnswerReceived = true;
	if (rows.count == 0)
	{
		return;
	}
	component->savedTime = (float)rows[0].Score / 1000.0f;
	component->KeepLowerResult(component->courseId, component->savedTime);
}

void SpeedrunComponent::OnGetFixupResultBack(void* context,
                                             const NUtilVector<SteamLeaderboardDownloadResult>& rows)
{
	const FixupContext* fixup = static_cast<const FixupContext*>(context);
	if (!fixup || !fixup->component || rows.count == 0)
	{
		return;
	}
	// The course comes from the context, not from courseId, and savedTime stays as it is.
	fixup->component->KeepLowerResult(fixup->course, (float)rows[0].Score / 1000.0f);
}
