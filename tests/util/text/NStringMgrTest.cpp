#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "NString.h"
#include "NStringMgr.h"

namespace
{
class NStringMgrTest : public testing::Test
{
protected:
	void SetUp() override { NStringMgr::GetInstance()->update(); }
	void TearDown() override { NStringMgr::GetInstance()->update(); }

	static unsigned int Registered() { return NStringMgr::GetInstance()->texts.count; }
};

// Text's format check is what the callers want; these tests hand it odd formats on purpose.
char* Unchecked(char const* format)
{
	char* (*const text)(char const*, ...) = Text;
	return text(format);
}
} // namespace

TEST_F(NStringMgrTest, FormatsLikePrintf)
{
	std::string const longWord(5000, 'w');
	struct Case
	{
		std::string made;
		std::string expected;
	} const cases[] = {
	    {Text("%d-%s", 42, "x"), "42-x"},
	    {Text("%c", 'q'), "q"},
	    {Text("%05.1f|%-3s|%x", 3.14159, "a", 255u), "003.1|a  |ff"},
	    {Text("%s", longWord.c_str()), longWord},
	    {Text("%s", ""), ""},
	    {Unchecked(nullptr), ""},
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.made, c.expected);
	}
}

TEST_F(NStringMgrTest, TextLivesUntilTheNextUpdate)
{
	char* first = Text("frame %d", 1);
	char* second = Text("%s and more", first);
	EXPECT_EQ(Registered(), 2u);
	EXPECT_STREQ(first, "frame 1");
	EXPECT_STREQ(second, "frame 1 and more");
	NStringMgr::GetInstance()->update();
	EXPECT_EQ(Registered(), 0u);
	EXPECT_STREQ(Text("frame %d", 2), "frame 2");
	EXPECT_EQ(Registered(), 1u);
}

TEST_F(NStringMgrTest, UpdateReleasesAManyTextFrame)
{
	for (int i = 0; i < 20000; ++i)
	{
		Text("%d", i);
	}
	EXPECT_EQ(Registered(), 20000u);
	NStringMgr::GetInstance()->update();
	EXPECT_EQ(Registered(), 0u);
	// The list shrinks with every released entry, not once for the whole frame.
	EXPECT_EQ(NStringMgr::GetInstance()->texts.capacity, 1u);
}

// Under the sanitizer a text released too early fails as a use after free, and a
// text never released fails as a leak.
TEST_F(NStringMgrTest, EachThreadReleasesOnlyItsOwnText)
{
	char* const mainText = Text("main %d", 1);
	std::promise<void> workerMade;
	std::promise<void> mainUpdated;
	std::string workerRead;
	std::thread worker(
	    [&]
	    {
		    Text("released by the worker");
		    NStringMgr::GetInstance()->update();
		    char* const kept = Text("worker %d", 2);
		    workerMade.set_value();
		    mainUpdated.get_future().wait();
		    workerRead = kept;
		    // Ends without an update of its own: the thread's end releases the text.
	    });
	workerMade.get_future().wait();
	EXPECT_STREQ(mainText, "main 1");
	EXPECT_EQ(Registered(), 1u);
	NStringMgr::GetInstance()->update();
	mainUpdated.set_value();
	worker.join();
	EXPECT_EQ(workerRead, "worker 2");
}

TEST_F(NStringMgrTest, DeletedManagerIsCreatedAgainOnTheNextText)
{
	Text("left over");
	int const made = NStringMgr::InitCount;
	delete NStringMgr::Instance;
	EXPECT_EQ(NStringMgr::Instance, nullptr);
	EXPECT_STREQ(Text("%s", "again"), "again");
	ASSERT_NE(NStringMgr::Instance, nullptr);
	EXPECT_EQ(NStringMgr::InitCount, made + 1);
	EXPECT_EQ(Registered(), 1u);
}

TEST_F(NStringMgrTest, StringOperationsLeaveNoScratchText)
{
	NString const source("  Some MIXED text 12.5 with Bytes  ");
	source.GetUpper();
	source.GetLower();
	source.GetStripped("e");
	source.GetStrippedNonalphanumeric();
	NString(" 42 ").GetInt();
	NString(" 1.5 ").GetFloat();
	NString(" YES ").GetBool();
	EXPECT_EQ(Registered(), 0u);
}
