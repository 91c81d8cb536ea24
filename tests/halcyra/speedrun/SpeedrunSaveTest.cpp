/*
 * Takes a component's state through an NDefFileNode and back: SaveToSerialData writes the node and
 * ApplyDefinitionData reads it, into the same component or a fresh one. Helpers also build nodes
 * by hand, to try text that the writer would not produce. A restored run keeps its clock, session,
 * deaths and equipment but loses unbrokenRun, and CommitSpeedrunTime then stores its time without
 * uploading it.
 */
#include <gtest/gtest.h>

#include <string>

#include "NDefFileNode.h"
#include "NSteamworks.h"
#include "PlayerWorld.h"

// The save node "Speedrun": the run in progress while on a course, the results always, and what a
// save holds read back, however it was altered.

namespace
{
using SpeedrunSave = PlayerWorld;

const NHashedString GALLERY("Gallery");

std::string Key(const NDefFileNode& node, const char* key)
{
	return node.GetKeyValue(NHashedString(key)).GetText();
}

// The component's node as the save store takes it; the dummy when it wrote nothing.
NDefFileNode Saved(SpeedrunComponent& run)
{
	NDefFileNode entity;
	run.SaveToSerialData(entity);
	// Without a child the result is a default node with a null name, which is how a caller sees
	// that nothing was written.
	return entity.Children.count ? entity.Children[0] : NDefFileNode();
}

NDefFileNode& Child(NDefFileNode& node, const char* name)
{
	NDefFileNode& child = node.AddChild();
	child.Name = NHashedString(name);
	return child;
}

void Set(NDefFileNode& node, const char* key, const char* value)
{
	// insert takes the value first and the key second, the reverse of this helper's own order.
	node.Pairs.insert(NString(value), NHashedString(key));
}

// A null savedTime leaves the key out, which is not the same as an unusable value: a missing key
// keeps the component's time, while "nan" resets it to -1.
NDefFileNode RunNode(const char* elapsed, const char* savedTime)
{
	NDefFileNode node;
	node.Name = NHashedString("Speedrun");
	Set(node, "OnCourse", "yes");
	Set(node, "TimerActive", "TRUE");
	Set(node, "Elapsed", elapsed);
	Set(node, "SessionGUID", "00c0ffee");
	Set(node, "Deaths", "4");
	if (savedTime)
		Set(node, "SavedTime", savedTime);
	Set(node, "CourseID", "Gallery");
	Set(Child(node, "Equipment"), "Powerup", "00030001");
	return node;
}
} // namespace

TEST_F(SpeedrunSave, OffACourseOnlyTheResultsAreSavedAndNothingAtAllWithoutThem)
{
	SpeedrunComponent& run = Speedrun();
	EXPECT_EQ(Saved(run).Name, NHashedString()) << "nothing to save: the node is dropped";

	run.results[GALLERY] = SpeedrunResult{61.25f, 3, 7};
	run.results[NHashedString("Bonehoard")].time = 40.5f;
	// Equipment is saved with a run, and there is none here, so the node below must have two
	// children, both of them results.
	run.GrantEquipment("20002");
	const NDefFileNode node = Saved(run);
	EXPECT_EQ(node.Name, NHashedString("Speedrun"));
	EXPECT_EQ(node.Pairs.count, 0u);
	ASSERT_EQ(node.Children.count, 2u);
	for (const NDefFileNode& result : node.Children)
	{
		EXPECT_EQ(result.Name, NHashedString("Result"));
		// The order of the results is not assumed, so the one with known values is picked by its
		// course.
		if (Key(result, "CourseID") != "Gallery")
			continue;
		EXPECT_EQ(Key(result, "Elapsed"), "61.250000");
		EXPECT_EQ(Key(result, "Deaths"), "3");
		EXPECT_EQ(Key(result, "Collectables"), "7");
	}

	run.SetProps(true, true, NHashedString("Dreamscape"));
	run.elapsed = 9.0f;
	run.ApplyDefinitionData(node);
	EXPECT_TRUE(run.onCourse) << "a save without a run leaves the course state alone";
	EXPECT_TRUE(run.timerActive);
	EXPECT_TRUE(run.unbrokenRun);
	EXPECT_EQ(run.elapsed, 9.0f);
	EXPECT_EQ(run.courseId, NHashedString("Dreamscape"));
	EXPECT_EQ(run.GetTimeFromResults(GALLERY), 61.25f);
}

TEST_F(SpeedrunSave, ARunIsSavedWithItsStateAndEquipmentAndRestoredAsABrokenRun)
{
	SpeedrunComponent& run = Speedrun();
	run.SetProps(true, false, GALLERY);
	run.sessionGUID = 0xabcd;
	run.elapsed = 12.5f;
	run.deaths = 3;
	run.playbackCursor = 4;
	run.GrantEquipment("30001");
	// Granted after the higher number, so the ascending order found in the node is not just the
	// order of granting.
	run.GrantEquipment("20002");
	run.results[GALLERY] = SpeedrunResult{50.0f, 1, 2};
	const NDefFileNode node = Saved(run);
	// Times are written with six decimals and the session as eight lower-case hex digits, padded
	// with zeros. LastEvent holds the playbackCursor set above.
	const struct
	{
		const char* key;
		const char* text;
	} keys[] = {
	    {"OnCourse", "true"},        {"TimerActive", "false"}, {"Elapsed", "12.500000"},
	    {"SessionGUID", "0000abcd"}, {"Deaths", "3"},          {"SavedTime", "-1.000000"},
	    {"CourseID", "Gallery"},     {"LastEvent", "4"},
	};
	for (const auto& k : keys)
		EXPECT_EQ(Key(node, k.key), k.text) << k.key;
	// Comparing the count as well catches a key that is written but not listed.
	EXPECT_EQ(node.Pairs.count, sizeof keys / sizeof keys[0]);
	const NUtilVector<NDefFileNode> equipment = node.GetAllChildrenByName(NHashedString("Equipment"));
	ASSERT_EQ(equipment.count, 2u);
	EXPECT_EQ(Key(equipment[0], "Powerup"), "00020002") << "ascending";
	EXPECT_EQ(Key(equipment[1], "Powerup"), "00030001");
	EXPECT_EQ(node.GetAllChildrenByName(NHashedString("Result")).count, 1u);

	// A fresh component, so the values checked below come from the node and not from the run that
	// wrote it.
	SpeedrunComponent restored;
	restored.ApplyDefinitionData(node);
	EXPECT_TRUE(restored.onCourse);
	EXPECT_FALSE(restored.timerActive);
	EXPECT_FALSE(restored.unbrokenRun);
	EXPECT_EQ(restored.elapsed, 12.5f);
	EXPECT_EQ(restored.sessionGUID, 0xabcdu);
	EXPECT_EQ(restored.deaths, 3);
	EXPECT_EQ(restored.savedTime, -1.0f);
	EXPECT_EQ(restored.courseId, GALLERY);
	EXPECT_EQ(restored.equipment.count, 2u);
	EXPECT_TRUE(restored.GUIDMatch(0xabcd)) << "what the run removed stays removed";
	EXPECT_EQ(restored.playbackCursor, 0) << "LastEvent is not read";
	EXPECT_EQ(restored.GetTimeFromResults(GALLERY), 50.0f);
}

// A save is outside input: its times never become NaN or a negative clock.
TEST_F(SpeedrunSave, TimesThatAreNoUsableNumbersReadAsNoTime)
{
	// "1e39" is beyond the largest float, about 3.4e38, so it is treated like infinity. A clock
	// cannot be negative, so "-2.5" also reads as 0.
	const struct
	{
		const char* elapsed;
		float restored;
	} elapsedCases[] = {{"7.25", 7.25f}, {"nan", 0.0f},  {"inf", 0.0f}, {"-inf", 0.0f},
	                    {"-2.5", 0.0f},  {"1e39", 0.0f}, {"abc", 0.0f}, {"", 0.0f}};
	for (const auto& c : elapsedCases)
	{
		SpeedrunComponent run;
		run.ApplyDefinitionData(RunNode(c.elapsed, "30.5"));
		EXPECT_EQ(run.elapsed, c.restored) << c.elapsed;
		EXPECT_EQ(run.savedTime, 30.5f) << c.elapsed;
		EXPECT_TRUE(run.timerActive) << "\"TRUE\" ignoring case";
		EXPECT_EQ(run.sessionGUID, 0xc0ffeeu);
		EXPECT_EQ(run.deaths, 4);
		EXPECT_EQ(run.equipment.count, 1u);
	}
	// An unusable savedTime becomes -1 and not 0, because 0 would be a time nobody could beat. A
	// finite negative such as -2.5 is kept as it is.
	const struct
	{
		const char* savedTime;
		float restored;
	} savedCases[] = {{"nan", -1.0f}, {"-inf", -1.0f}, {"1e39", -1.0f}, {"-2.5", -2.5f}, {nullptr, 8.0f}};
	for (const auto& c : savedCases)
	{
		SpeedrunComponent run;
		// Neither 0 nor -1, so a field left alone can be told from one that was reset.
		run.savedTime = 8.0f;
		run.ApplyDefinitionData(RunNode("1.0", c.savedTime));
		EXPECT_EQ(run.savedTime, c.restored) << (c.savedTime ? c.savedTime : "(no key)");
	}

	SpeedrunComponent run;
	NDefFileNode results;
	Set(Child(results, "Result"), "CourseID", "Gallery");
	// Its time is unusable but its deaths are not: the result is still stored, with time 0 and 2
	// deaths.
	NDefFileNode& broken = Child(results, "Result");
	Set(broken, "CourseID", "Bonehoard");
	Set(broken, "Elapsed", "nan");
	Set(broken, "Deaths", "2");
	run.ApplyDefinitionData(results);
	EXPECT_EQ(run.GetTimeFromResults(GALLERY), 0.0f) << "missing keys read 0";
	EXPECT_EQ(run.GetTimeFromResults(NHashedString("Bonehoard")), 0.0f);
	EXPECT_EQ(run.results[NHashedString("Bonehoard")].deaths, 2);
	EXPECT_FALSE(run.onCourse);
}

TEST_F(SpeedrunSave, ARestoredRunIsTimedButNeverUploaded)
{
	NSteamworks* online = NSteamworks::GetInstance();
	online->uploads.clear();
	SpeedrunComponent& run = Speedrun();
	// The order matters. The restored run stores 3.0 first and the fresh run's 0.5 then replaces
	// it; the other way round the lower 0.5 would stay and the check for 3.0 would fail. The
	// uploads also add up across both turns, from 0 to 1.
	for (bool restored : {true, false})
	{
		if (restored)
			run.ApplyDefinitionData(RunNode("2.5", nullptr));
		else
			run.SetProps(true, true, GALLERY);
		run.deaths = 4;
		// The tick adds half a second to the running clock: 2.5 becomes 3.0 for the restored run,
		// and 0 becomes 0.5 for the fresh one.
		player->Tick_CommitUpdate(0.5f, NTickGroup_Game);
		run.SetProps(true, false, GALLERY);
		run.CommitSpeedrunTime();
		const float time = restored ? 3.0f : 0.5f;
		EXPECT_EQ(run.GetTimeFromResults(GALLERY), time) << restored;
		ASSERT_EQ(online->uploads.count, restored ? 0u : 1u) << restored;
		// Leaving the course ends this run, so the next turn starts a new one with its clock at 0.
		run.SetProps(false, false, NHashedString());
	}
	const NSteamworks::LeaderboardUpload& upload = online->uploads[0];
	EXPECT_EQ(upload.leaderboard, GALLERY);
	// 0.5 seconds in milliseconds; the deaths travel separately, as the single detail.
	EXPECT_EQ(upload.score, 500);
	ASSERT_EQ(upload.details.count, 1u);
	EXPECT_EQ(upload.details[0], 4);
	EXPECT_TRUE(upload.attachmentName == "Gallery.vgd");
	online->uploads.clear();
}
