/*
 * Pins down a Steam wrapper that reaches no service: requests with a result return false,
 * callbacks do not run, and achievements and uploads are only noted in lists in memory. All tests
 * share the one NSteamworks::Instance, so those that count records clear the list or recreate the
 * wrapper first. The remaining checks cover who owns copied data.
 */
#include <gtest/gtest.h>

#include "NSteamworks.h"

namespace
{
// Shared by both callbacks below, so one check for 0 covers them together.
int callbackCalls = 0;

void OnScores(void*, const NUtilVector<SteamLeaderboardDownloadResult>&)
{
	++callbackCalls;
}

void OnDownload(void*, void*, int)
{
	++callbackCalls;
}
} // namespace

TEST(NSteamworks, GetInstanceCreatesTheWrapperOnce)
{
	NSteamworks* first = NSteamworks::GetInstance();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(NSteamworks::Instance, first);
	EXPECT_EQ(NSteamworks::GetInstance(), first);
	delete NSteamworks::Instance;
	// With the pointer null, the next GetInstance has to build a new wrapper.
	NSteamworks::Instance = nullptr;
	EXPECT_NE(NSteamworks::GetInstance(), nullptr);
}

TEST(NSteamworks, RequestsReportFailureAndReachNoService)
{
	NSteamworks* steam = NSteamworks::GetInstance();
	steam->Init();
	steam->Tick();
	const NHashedString name("ACH_TEST");
	steam->AddAchievement(name);
	EXPECT_FALSE(steam->SetAchievement(name));
	steam->ResetAchievements();
	steam->AddStatistic(name, SteamStatistic_Int);
	EXPECT_FALSE(steam->SetStatistic(name, 3));
	// The statistic was declared as an integer, yet a float is refused in the same way, by
	// returning false.
	EXPECT_FALSE(steam->SetStatistic(name, 3.5f));
	EXPECT_FALSE(steam->IncrementStatistic(name, 1));
	EXPECT_FALSE(steam->IncrementStatistic(name, 0.5f));
	EXPECT_FALSE(steam->StoreStats());

	callbackCalls = 0;
	steam->GetAllLeaderboardScores(name, LeaderboardRequest_GlobalAroundUser, 1, 10, OnScores, nullptr);
	steam->DownloadAttachedUGC(SteamLeaderboardDownloadResult(), OnDownload, nullptr);
	EXPECT_EQ(callbackCalls, 0);
}

TEST(NSteamworks, UploadLeavesTheAttachedDataWithTheCallerAndKeepsACopyOfWhatWasAsked)
{
	NSteamworks* steam = NSteamworks::GetInstance();
	// Drops uploads recorded earlier, so the indexes 0 and 1 below belong to this test.
	steam->uploads.clear();
	char data[4] = {1, 2, 3, 4};
	NUtilVector<int> details;
	details.push(7);
	steam->UploadLeaderboardResultsAndAttachData(NHashedString("Course1"), 12345, details, NString("ghost.vgd"),
	                                             data, sizeof(data));
	// Null data with size 0 is still recorded as an upload, with an empty attachment.
	steam->UploadLeaderboardResultsAndAttachData(NHashedString("Course2"), 1, details, NString("none.vgd"),
	                                             nullptr, 0);
	// Changing the caller's array afterwards must not reach the record, which still holds 1. The
	// array lives on the stack, so the wrapper must not free it either.
	data[0] = 9;
	EXPECT_EQ(data[3], 4);
	EXPECT_EQ(details.count, 1u);
	ASSERT_EQ(steam->uploads.count, 2u);
	const NSteamworks::LeaderboardUpload& first = steam->uploads[0];
	EXPECT_EQ(first.leaderboard, NHashedString("Course1"));
	EXPECT_EQ(first.score, 12345);
	ASSERT_EQ(first.details.count, 1u);
	EXPECT_EQ(first.details[0], 7);
	EXPECT_TRUE(first.attachmentName == "ghost.vgd");
	ASSERT_EQ(first.attachment.count, 4u);
	EXPECT_EQ(first.attachment[0], 1) << "a copy taken at the upload";
	EXPECT_EQ(first.attachment[3], 4);
	EXPECT_EQ(steam->uploads[1].attachment.count, 0u);
	steam->uploads.clear();
}

TEST(NSteamworks, DebugLinesAreEmptied)
{
	NUtilVector<NString> lines;
	lines.push(NString("stale"));
	lines.push(NString("lines"));
	NSteamworks::GetInstance()->GetDebugDisplayLines(lines);
	EXPECT_EQ(lines.count, 0u);
}

TEST(SteamLeaderboardDownloadResult, CopyTakesAllFieldsAndOwnsItsDetails)
{
	SteamLeaderboardDownloadResult row;
	row.Name = NString("Runner");
	row.GlobalRank = 3;
	row.Score = 61000;
	row.Details.push(2);
	row.UGCHandle = 99;

	SteamLeaderboardDownloadResult copy;
	copy = row;
	// Changed after the assignment: the copy must keep 2, which fails if both rows share one
	// array.
	row.Details[0] = 5;
	EXPECT_TRUE(copy.Name == "Runner");
	EXPECT_EQ(copy.GlobalRank, 3);
	EXPECT_EQ(copy.Score, 61000);
	ASSERT_EQ(copy.Details.count, 1u);
	EXPECT_EQ(copy.Details[0], 2);
	EXPECT_EQ(copy.UGCHandle, 99u);
}

TEST(NSteamworks, AchievementsDeclaredAndGrantedAreKeptInMemoryOnly)
{
	// Starts from a new wrapper, because names declared by earlier tests stay in its list and
	// would raise the count above 2.
	delete NSteamworks::Instance;
	NSteamworks::Instance = nullptr;
	NSteamworks* steam = NSteamworks::GetInstance();
	const NHashedString first("ACH_FIRST_STEPS");
	const NHashedString second("ACH_ALL_CUBES");
	steam->AddAchievement(first);
	steam->AddAchievement(second);
	// The grant is noted in grantedAchievements even though the call returns false.
	EXPECT_FALSE(steam->SetAchievement(second)) << "no service took the grant";
	EXPECT_FALSE(steam->SetAchievement(second));
	ASSERT_EQ(steam->declaredAchievements.count, 2u);
	EXPECT_EQ(steam->declaredAchievements[0], first);
	EXPECT_EQ(steam->declaredAchievements[1], second);
	EXPECT_EQ(steam->grantedAchievements.count, 1u) << "granting again asks for the same name";
	EXPECT_TRUE(steam->grantedAchievements.exists(second));
	NUtilVector<NString> lines;
	lines.push(NString("stale"));
	steam->GetDebugDisplayLines(lines);
	EXPECT_EQ(lines.count, 0u) << "nothing to report";
	// A reset forgets the grants but keeps the declarations, so the counts end at 0 and 2.
	steam->ResetAchievements();
	EXPECT_EQ(steam->grantedAchievements.count, 0u);
	EXPECT_EQ(steam->declaredAchievements.count, 2u);
}
