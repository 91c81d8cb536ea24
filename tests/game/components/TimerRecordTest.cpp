#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "TimerRecord.h"

namespace
{
// Runs words on a record: "start", "restart", "stop", "reset", "pause", "duration:D" and
// "tick:T"; the answer is how many ticks elapsed the timer.
int Play(TimerRecord& record, const std::string& script)
{
	std::istringstream words(script);
	std::string word;
	int fired = 0;
	while (words >> word)
	{
		const std::string verb = word.substr(0, word.find(':'));
		const float value = word.find(':') == std::string::npos ? 0.0f : std::strtof(word.c_str() + verb.size() + 1, nullptr);
		if (verb == "start" || verb == "restart")
			record.Start(verb == "restart");
		else if (verb == "stop")
			record.Stop();
		else if (verb == "reset")
			record.Reset();
		else if (verb == "pause")
			record.Pause();
		else if (verb == "duration")
			record.SetDuration(value);
		else if (verb == "tick")
			fired += record.Tick(value) ? 1 : 0;
		else
			ADD_FAILURE() << "unknown word " << word;
	}
	return fired;
}

TEST(TimerRecord, CountsDownStopsLoopsAndPausesAsTheActionsAsk)
{
	const struct
	{
		const char* script;
		bool looping;
		int fired;
		float remaining;
		bool running;
	} cases[] = {
	    {"duration:2", false, 0, 2.0f, false},
	    {"duration:2 start tick:1.5", false, 0, 0.5f, true},
	    {"duration:2 start tick:1 start tick:0.5", false, 0, 0.5f, true},
	    {"duration:2 start tick:1 restart tick:0.5", false, 0, 1.5f, true},
	    // Overshoot is left over: "start" runs the leftover, "restart" a full period.
	    {"duration:1 start tick:1.25", false, 1, 0.75f, false},
	    {"duration:1 start tick:1.25 start tick:0.5", false, 1, 0.25f, true},
	    {"duration:1 start tick:1.25 start tick:0.75", false, 2, 1.0f, false},
	    {"duration:1 start tick:1.25 restart tick:0.75", false, 1, 0.25f, true},
	    {"duration:0.5 start tick:1.25", true, 1, 0.25f, true},
	    {"duration:0.5 start tick:0.5 tick:0.5", true, 2, 0.5f, true},
	    {"duration:1 start tick:0.25 pause tick:0.5 pause tick:0.25", false, 0, 0.5f, true},
	    {"duration:1 start tick:0.25 stop pause tick:0.5", false, 0, 0.5f, true},
	    {"duration:1 start tick:0.25 reset", false, 0, 1.0f, true},
	    {"duration:0 start tick:5 tick:5", true, 0, 0.0f, true},
	    {"start tick:1", false, 0, -1.0f, true},
	    // A record made by a verb before its duration counts down at once with a full period.
	    {"pause duration:2 tick:0.5", false, 0, 1.5f, true},
	    // Changing the duration keeps what already elapsed of the period.
	    {"duration:10 start tick:6 duration:8", false, 0, 2.0f, true},
	    {"duration:10 start tick:6 duration:5 tick:0.0078125", false, 1, 3.9921875f, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.script);
		TimerRecord record;
		record.SetLooping(c.looping);
		EXPECT_EQ(Play(record, c.script), c.fired);
		EXPECT_FLOAT_EQ(record.remaining, c.remaining);
		EXPECT_EQ(record.running, c.running);
	}
}

TEST(TimerRecord, ALoopingTimerFiresOnceInAStepSpanningSeveralPeriodsAndKeepsThePhase)
{
	TimerRecord record;
	record.SetDuration(0.5f);
	record.SetLooping(true);
	record.Start(false);
	EXPECT_TRUE(record.Tick(1.2f));
	EXPECT_NEAR(record.remaining, 0.3f, 1e-6f);
	EXPECT_TRUE(record.running);
}

TEST(TimerRecord, ATinyPeriodAgainstAHugeOvershootWrapsAtOnceInsideOnePeriod)
{
	// Adding 1e-7 to -1e7 changes nothing in a float: a timer that added periods until the time
	// was positive would never return.
	for (const bool looping : {false, true})
	{
		TimerRecord record;
		record.SetDuration(1e-7f);
		record.SetLooping(looping);
		record.Start(false);
		EXPECT_TRUE(record.Tick(1e7f));
		EXPECT_GT(record.remaining, 0.0f);
		EXPECT_LE(record.remaining, 1e-7f);
		EXPECT_EQ(record.running, looping);
	}
}
} // namespace
