#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NSubroutineMgr.h"
#include "NTimedSubroutine.h"

// Quitting or opening the title screen from a subroutine's Update or Deinit finishes subroutines
// while the manager walks its list; the finish waits for the walk, so that no record the walk
// still uses is deleted under it (the sanitizer build catches such a use).

namespace
{
class Scripted : public NTimedSubroutine
{
public:
	Scripted(std::string& journal, const char* tag) : journal(journal), tag(tag) { inGameTime = false; }
	~Scripted() override { journal += tag + " deleted;"; }

	bool Update(float time, float delta) override
	{
		journal += tag + " update;";
		if (onUpdate)
			onUpdate();
		return NTimedSubroutine::Update(time, delta);
	}
	void Deinit() override
	{
		journal += tag + " deinit;";
		if (onDeinit)
			onDeinit();
	}

	std::string& journal;
	std::string tag;
	std::function<void()> onUpdate;
	std::function<void()> onDeinit;
};
} // namespace

class NSubroutineFinishInPassTest : public testing::Test
{
protected:
	void TearDown() override { delete NSubroutineMgr::Instance; }

	Scripted* Run(const char* tag, int priority)
	{
		Scripted* subroutine = new Scripted(journal, tag);
		manager->RunSubroutine(subroutine, NHashedString(tag), priority);
		return subroutine;
	}

	NSubroutineMgr* manager = NSubroutineMgr::GetInstance();
	std::string journal;
};

TEST_F(NSubroutineFinishInPassTest, FinishesAskedForDuringAPassRunWhenItEnds)
{
	const struct
	{
		const char* what;
		std::function<void(NSubroutineMgr&)> finish;
		const char* journal;
		int left;
	} cases[] = {
	    {"finishing all, as quitting does", [](NSubroutineMgr& m) { m.FinishAllSubroutines(); },
	     "first update;second update;third update;"
	     "first deinit;first deleted;second deinit;second deleted;third deinit;third deleted;",
	     0},
	    {"finishing itself by name", [](NSubroutineMgr& m) { m.FinishSubroutine(NHashedString("second")); },
	     "first update;second update;third update;second deinit;second deleted;", 2},
	    {"finishing one updated earlier in the pass",
	     [](NSubroutineMgr& m) { m.FinishSubroutine(NHashedString("first")); },
	     "first update;second update;third update;first deinit;first deleted;", 2},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		delete NSubroutineMgr::Instance;
		manager = NSubroutineMgr::GetInstance();
		Run("first", 0);
		Scripted* second = Run("second", 1);
		Run("third", 2);
		second->onUpdate = [&] { c.finish(*manager); };
		journal.clear();
		manager->Update_Engine(0.0f, 0.125f);
		EXPECT_EQ(journal, c.journal);
		EXPECT_EQ(manager->records.count, (unsigned)c.left);
		EXPECT_FALSE(manager->iterating);
	}
}

TEST_F(NSubroutineFinishInPassTest, ADeinitThatFinishesAnotherOrAllLeavesEveryRecordWhole)
{
	// The door's end opens the title screen, which finishes everything: the wipe goes too, once.
	Scripted* door = Run("door", 0);
	Run("wipe", 1);
	door->duration = 0.125f;
	door->onDeinit = [&]
	{
		EXPECT_TRUE(manager->IsSubroutineRunning(NHashedString("wipe")));
		manager->FinishAllSubroutines();
		manager->RunSubroutine(new Scripted(journal, "title"), NHashedString("title"), 0);
	};
	journal.clear();
	manager->Update_Engine(0.0f, 0.125f);
	EXPECT_EQ(journal, "door update;door deinit;door deleted;wipe update;wipe deinit;wipe deleted;")
	    << "the title starts after the finish";
	EXPECT_TRUE(manager->IsSubroutineRunning(NHashedString("title")));
	EXPECT_EQ(manager->records.count, 1u);

	// A finish by name from a Deinit during a finish by name runs in the next round.
	Scripted* title = static_cast<Scripted*>(manager->GetSubroutine(NHashedString("title")));
	Run("fade", 5);
	title->onDeinit = [&] { manager->FinishSubroutine(NHashedString("fade")); };
	journal.clear();
	manager->FinishSubroutine(NHashedString("title"));
	EXPECT_EQ(journal, "title deinit;title deleted;fade deinit;fade deleted;");
	EXPECT_EQ(manager->records.count, 0u);
}
