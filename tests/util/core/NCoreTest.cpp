/*
 * Checks how the global application object is found, made on demand, replaced and forgotten, and
 * what a plain one answers when the program supplies none. The fixture empties the shared
 * NCore::Instance and lowers WantsToQuit before each test, so GetInstance starts with nothing to
 * hand out, and puts both back afterwards. The tests then drive those two statics by constructing,
 * assigning and deleting objects.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "NCore.h"

namespace
{
// Runs each test without an application object and puts the previous one back after.
class NCoreTest : public testing::Test
{
protected:
	void SetUp() override
	{
		savedInstance = NCore::Instance;
		savedQuit = NCore::WantsToQuit;
		// Only the pointer is cleared; the previous object stays alive and returns in TearDown.
		NCore::Instance = nullptr;
		NCore::WantsToQuit = false;
	}

	void TearDown() override
	{
		// Whatever a test left here, assigned or made by GetInstance, is freed, but never the
		// saved object. This must come before the restore, because deleting the application object
		// sets Instance to null.
		if (NCore::Instance != savedInstance)
		{
			delete NCore::Instance;
		}
		NCore::Instance = savedInstance;
		NCore::WantsToQuit = savedQuit;
	}

	NCore* savedInstance = nullptr;
	bool savedQuit = false;
};

class QuittingGame : public NCore
{
public:
	// Differs from the plain core's false, so the answer tells which object replied.
	bool DoLogging() override { return true; }
};
} // namespace

TEST_F(NCoreTest, PlainCoreGivesTheDefaultAnswers)
{
	NCore* core = NCore::GetInstance();
	ASSERT_NE(core, nullptr);
	struct TextCase
	{
		const char* answer;
		const char* expected;
	};
	const TextCase texts[] = {
	    {core->GetConfigFolderName(), "Config/"},
	    {core->GetLocalizationFolderName(), "Localization/"},
	    {core->GetContentDumpFolderName(), "Content Dump/"},
	    {core->GetLogsFolderName(), "Logs/"},
	    {core->GetModsFolderName(), "Mods/"},
	    {core->GetScreenshotFolderName(), "Screenshots/"},
	    {core->GetLocalAppDataPathName(), "ZELM Core"},
	    {core->GetPublisherName(), "Brightcairn"},
	    {core->GetLocalAppDataSubfolderName(), "My Games"},
	};
	for (const TextCase& c : texts)
	{
		EXPECT_STREQ(c.answer, c.expected);
	}
	EXPECT_FALSE(core->SupportsRift());
	EXPECT_TRUE(core->IsUTF8());
	EXPECT_TRUE(core->IsCommandLineTool());
	EXPECT_FALSE(core->DoLogging());
	// The plain core ignores the setter and still answers false.
	core->SetDoLogging(true);
	EXPECT_FALSE(core->DoLogging());
}

TEST_F(NCoreTest, GetInstanceWithoutApplicationMakesOnePlainCore)
{
	NCore* first = NCore::GetInstance();
	EXPECT_EQ(NCore::Instance, first);
	EXPECT_EQ(NCore::GetInstance(), first);
}

TEST_F(NCoreTest, GetInstanceAnswersTheApplicationObject)
{
	NCore::Instance = new QuittingGame();
	EXPECT_EQ(NCore::GetInstance(), NCore::Instance);
	EXPECT_TRUE(NCore::GetInstance()->DoLogging());
}

TEST_F(NCoreTest, AfterQuitNothingIsCreatedAndTheLoggingIdiomStaysSafe)
{
	NCore::WantsToQuit = true;
	NCore* core = NCore::GetInstance();
	// Instance stays null while the returned pointer is usable, so callers may chain a call onto
	// GetInstance without a null check even during shutdown.
	EXPECT_EQ(NCore::Instance, nullptr);
	ASSERT_NE(core, nullptr);
	EXPECT_FALSE(NCore::GetInstance()->DoLogging());
	EXPECT_EQ(NCore::GetInstance(), core);
	EXPECT_TRUE(NCore::WantsToQuit);
}

TEST_F(NCoreTest, DeletingTheApplicationObjectForgetsIt)
{
	NCore::Instance = new QuittingGame();
	// Raised before the delete, so the GetInstance call below cannot make a replacement and store
	// it in Instance.
	NCore::WantsToQuit = true;
	delete NCore::Instance;
	EXPECT_EQ(NCore::Instance, nullptr);
	EXPECT_FALSE(NCore::GetInstance()->DoLogging());
	EXPECT_EQ(NCore::Instance, nullptr);
}

TEST_F(NCoreTest, NewApplicationObjectClearsTheQuitFlag)
{
	NCore::WantsToQuit = true;
	NCore::Instance = new QuittingGame();
	EXPECT_FALSE(NCore::WantsToQuit);
}

TEST_F(NCoreTest, PlainCoreLeavesTheCrashReportBufferUntouched)
{
	char buffer[16];
	// A known fill makes a single written byte visible, even a lone terminator.
	memset(buffer, 'x', sizeof(buffer));
	EXPECT_FALSE(NCore::GetInstance()->PopulateUnhandledExceptionString(buffer, sizeof(buffer)));
	for (char c : buffer)
	{
		EXPECT_EQ(c, 'x');
	}
}
