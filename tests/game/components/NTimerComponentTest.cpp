/*
 * Checks named timers that run a block of actions when they elapse. Definitions create the timer
 * records, timer actions or StartTimer set them going, and game steps count them down until the
 * block records its words. Durations are multiples of the quarter-second step, so the tests can
 * state exactly how many steps pass before a record appears. The later tests let blocks change the
 * timers, or remove the component, while the step is still walking the records.
 */
#include <cctype>
#include <string>
#include <vector>

#include "FactoryWorld.h"
#include "NTimerComponent.h"
#include "TestActions.h"

namespace
{
// Timers of entities built from definitions, counted down by the application's game step in
// steps of a quarter second; their blocks record what they saw.
class TimerEntities : public FactoryWorld
{
protected:
	TimerEntities() { game.stepDelta = 0.25f; }

	// A timer node: name, duration and a block recording the words.
	static std::string Timer(const char* name, const char* duration, const char* words, const char* more = "")
	{
		// The words go into the attribute as they are, so a caller can close the quote in them and
		// add further actions.
		return std::string("<Timer Name='") + name + "' Duration='" + duration + "' " + more +
		       "><OnElapsed><Action Text='record " + words + "'/></OnElapsed></Timer>";
	}

	// How many steps pass until the next record, at most limit.
	int StepsUntilRecorded(int limit)
	{
		// Calls are compared by growth, so earlier records need not be cleared. The result counts
		// from 1, and -1 means nothing came within the limit.
		const size_t before = TestActions::Calls.size();
		for (int step = 1; step <= limit; ++step)
		{
			Step();
			if (TestActions::Calls.size() > before)
				return step;
		}
		return -1;
	}
};

TEST_F(TimerEntities, TheActionStartsRestartsStopsAndPausesNamedTimersIgnoringCase)
{
	NEntity* lamp = Spawn("Lamp", "<Timer>" + Timer("Blink", "2.0", "blink") + "</Timer>");
	NTimerComponent* timers = lamp->GetComponent<NTimerComponent>();
	const NHashedString blink("blink", false);
	EXPECT_FLOAT_EQ(timers->timers[blink].remaining, 2.0f);
	EXPECT_FALSE(timers->timers[blink].running);
	// Twelve steps are three seconds, longer than the duration, so a running timer would have
	// shown itself.
	EXPECT_EQ(StepsUntilRecorded(12), -1) << "a definition never starts a timer";

	Run("timer Self START BLINK", lamp);
	// Two seconds at 0.25 a step are 8 steps.
	EXPECT_EQ(StepsUntilRecorded(12), 8);
	EXPECT_EQ(TestActions::Lines(), std::vector<std::string>{"record|blink"});
	EXPECT_EQ(TestActions::Calls[0].self, lamp) << "blocks run for the owner entity";

	// STEP stands for one game step, the other lines are actions. Starting a running timer changes
	// nothing, so 7 steps are left after one, while restart and reset go back to 8. Pause toggles:
	// the second one resumes, and the step between them does not count. It also sets a stopped
	// timer going. The unknown word wind has no effect.
	const struct
	{
		std::vector<const char*> lines;
		int steps;
	} cases[] = {
	    {{"timer Self start Blink", "timer Self start Blink"}, 8},
	    {{"timer Self start Blink", "STEP", "timer Self start Blink"}, 7},
	    {{"timer Self start Blink", "STEP", "timer Self restart Blink"}, 8},
	    {{"timer Self start Blink", "STEP", "timer Self pause Blink"}, -1},
	    {{"timer Self start Blink", "STEP", "timer Self pause Blink", "STEP", "timer Self pause Blink"}, 7},
	    {{"timer Self start Blink", "timer Self stop Blink", "timer Self pause Blink"}, 8},
	    {{"timer Self start Blink", "STEP", "timer Self reset Blink"}, 8},
	    {{"timer Self start Blink", "timer Self wind Blink"}, 8},
	    {{"timer Nobody start Blink"}, -1},
	};
	for (const auto& c : cases)
	{
		std::string trace;
		for (const char* line : c.lines)
			trace += std::string(line) + " / ";
		SCOPED_TRACE(trace);
		// Stopping also restores the full duration, so a case does not inherit the time left by
		// the one before.
		timers->StopTimer(blink);
		for (const char* line : c.lines)
		{
			if (std::string(line) == "STEP")
				Step();
			else
				Run(line, lamp);
		}
		EXPECT_EQ(StepsUntilRecorded(12), c.steps);
	}
}

TEST_F(TimerEntities, TimersThatElapseInOneStepFireInTheOrderOfTheirNamesIds)
{
	NEntity* clock = Spawn("Clock", "<Timer>" + Timer("Zulu", "0.25", "zulu") + Timer("Alpha", "0.25", "alpha") +
	                                    Timer("Mike", "0.25", "mike") + "</Timer>");
	std::vector<std::string> expected;
	NTimerComponent* timers = clock->GetComponent<NTimerComponent>();
	// The expected order is read from the map itself, so the test holds whatever ids the names
	// were given.
	for (auto* record = timers->timers.first(); record; record = record->next())
	{
		timers->StartTimer(record->entry.key, false);
		expected.push_back(std::string("record|") + record->entry.key.getString());
	}
	Step();
	std::vector<std::string> lines = TestActions::Lines();
	// Both lists are put in lower case, because a key's text may be spelled differently from the
	// words in the block.
	for (std::string& line : lines)
		for (char& letter : line)
			letter = static_cast<char>(std::tolower(letter));
	for (std::string& line : expected)
		for (char& letter : line)
			letter = static_cast<char>(std::tolower(letter));
	EXPECT_EQ(lines, expected);
	Render(0.5f);
	EXPECT_FLOAT_EQ(timers->timers[NHashedString("alpha", false)].remaining, 0.25f) << "render ticks never count";
}

TEST_F(TimerEntities, ASecondTimerNodeOfTheSameNameUpdatesTheRecordAndANameOnlyNodeMakesNone)
{
	// The second Shut node changes looping and the block but keeps the duration of 1.0, hence 4
	// steps. Idle has nothing but a name and gets no record.
	NEntity* door = Spawn("Door", "<Timer>" + Timer("Shut", "1.0", "first") + "<Timer Name='Idle'/></Timer>"
	                      "<Timer><Timer Name='Shut' Looping='TRUE'><OnElapsed><Action Text='record second'/>"
	                      "</OnElapsed></Timer></Timer>");
	NTimerComponent* timers = door->GetComponent<NTimerComponent>();
	EXPECT_EQ(timers->timers.count, 1u);
	Run("timer Self start Shut", door);
	EXPECT_EQ(StepsUntilRecorded(8), 4);
	// It comes round again without another start action.
	EXPECT_EQ(StepsUntilRecorded(8), 4) << "looping";
	EXPECT_EQ(TestActions::Lines(), (std::vector<std::string>{"record|second", "record|second"}));
}

TEST_F(TimerEntities, BlocksThatAddTimersOrRemoveTheComponentNeverUpsetTheWalk)
{
	std::string many;
	// Starting an unknown name creates a record, so forty are added while the walk stands on A: 2
	// + 40 = 42.
	for (int i = 0; i < 40; ++i)
		many += "<Action Text='timer Self start New" + std::to_string(i) + "'/>";
	NEntity* adder = Spawn("Adder", "<Timer><Timer Name='A' Duration='0.25'><OnElapsed>" + many +
	                                    "<Action Text='record added'/></OnElapsed></Timer>" +
	                                    Timer("B", "0.25", "b") + "</Timer>");
	Run("timer Self start A", adder);
	Run("timer Self start B", adder);
	Step();
	EXPECT_EQ(adder->GetComponent<NTimerComponent>()->timers.count, 42u);
	EXPECT_EQ(TestActions::Lines().size(), 2u) << "both old timers fired once";

	TestActions::Calls.clear();
	// The spliced words give each block a second action, strip. Whichever timer fires first
	// removes the component, so the other must not fire and one record is left.
	NEntity* stripped = Spawn("Stripped", "<Timer>" + Timer("A", "0.25", "a'/><Action Text='strip") +
	                                          Timer("B", "0.25", "b'/><Action Text='strip") + "</Timer>");
	Run("timer Self start A", stripped);
	Run("timer Self start B", stripped);
	Step();
	EXPECT_EQ(stripped->GetComponent<NTimerComponent>(), nullptr);
	EXPECT_EQ(TestActions::Lines().size(), 1u) << "the walk stops once its component is gone";
}
} // namespace
