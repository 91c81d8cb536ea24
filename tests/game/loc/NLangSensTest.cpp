/*
 * Checks that objects enrol with the language registry when made or copied, are told of a change
 * in that order, and leave when destroyed. Each caption appends its letter to a shared string,
 * which therefore records who was told and when.
 */
#include <gtest/gtest.h>

#include <string>

#include "NLangMgr.h"
#include "NLangSens.h"

namespace
{
class Caption : public NLangSens
{
public:
	Caption(char name, std::string& calls) : name(name), calls(&calls) {}
	void OnLanguageChanged() override { *calls += name; }

	char name;
	std::string* calls;
};

class LangSensTest : public testing::Test
{
protected:
	// One test deletes the registry itself, which leaves Instance null, and deleting null does
	// nothing.
	void TearDown() override { delete NLangMgr::Instance; }
};
} // namespace

TEST_F(LangSensTest, EveryLivingObjectIsToldInEnrolmentOrder)
{
	std::string calls;
	NLangMgr::Instance = new NLangMgr();
	NLangMgr::Instance->InvalidateAll();
	EXPECT_EQ(calls, "") << "nothing enrolled";
	Caption a('A', calls);
	auto* b = new Caption('B', calls);
	Caption c('C', calls);
	NLangMgr::Instance->InvalidateAll();
	EXPECT_EQ(calls, "ABC");
	calls.clear();
	delete b;
	Caption d('D', calls);
	NLangMgr::Instance->InvalidateAll();
	EXPECT_EQ(calls, "ACD") << "a destroyed object leaves, a new one enrols last";
}

TEST_F(LangSensTest, ACopyIsEnrolledOfItsOwn)
{
	std::string calls;
	Caption a('A', calls);
	{
		Caption copy(a);
		// The copy starts as a second A; renaming it tells the two calls apart.
		copy.name = 'B';
		NLangMgr::Instance->InvalidateAll();
		EXPECT_EQ(calls, "AB");
	}
	calls.clear();
	NLangMgr::Instance->InvalidateAll();
	EXPECT_EQ(calls, "A");
}

TEST_F(LangSensTest, AnObjectOutlivingTheRegistryLeavesNothingBehind)
{
	std::string calls;
	auto* late = new Caption('L', calls);
	// The caption outlives its registry here, so its destructor must cope with a null Instance.
	delete NLangMgr::Instance;
	delete late;
	EXPECT_EQ(NLangMgr::Instance, nullptr) << "no registry is made just to leave it";
}
