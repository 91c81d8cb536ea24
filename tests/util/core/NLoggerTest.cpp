/*
 * Checks the logger from stamping a line to writing it to standard output and the log file,
 * including lines held before logging is decided, shutdown and refused paths. The tests share the
 * fixture's held clock and its switchable application object. Deleting NLogger::Instance ends a
 * run, and the next GetInstance makes a logger that starts the file anew. Standard output and
 * error are captured around the calls whose printed copies are compared.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "LoggingCore.h"
#include "NLogTrace.h"

using NLoggerTest = LoggingCore;

TEST_F(NLoggerTest, LineIsStampedWithTheEngineClock)
{
	// The seconds are padded with zeros to five digits and have four decimals; a sixth digit
	// widens the stamp instead of being cut, as 123456.25 shows.
	const struct
	{
		double seconds;
		const char* line;
	} cases[] = {
	    {12.5, "00012.5000: LoadINIFile\r\n"},
	    {0.0, "00000.0000: LoadINIFile\r\n"},
	    {123456.25, "123456.2500: LoadINIFile\r\n"},
	};
	for (const auto& c : cases)
	{
		// A fresh logger truncates the file on its first write, so each pass reads back just its
		// own line.
		delete NLogger::Instance;
		SetClock(c.seconds);
		EXPECT_TRUE(NLogger::GetInstance()->SafeWrite("LoadINIFile"));
		EXPECT_EQ(ReadLog(), c.line);
	}
}

TEST_F(NLoggerTest, FirstLineOfARunTruncatesAndLaterLinesAppend)
{
	NLogger::GetInstance()->SafeWrite("old run");
	delete NLogger::Instance;
	NLogger::GetInstance()->SafeWrite("one");
	NLogger::GetInstance()->SafeWrite("two");
	EXPECT_EQ(ReadLog(), "00000.0000: one\r\n00000.0000: two\r\n");
}

TEST_F(NLoggerTest, TextIsNeverReadAsAFormat)
{
	// Used as a format, this would make %s, %n and %d fetch arguments that were never passed.
	const char* text = "100% done %s %n %d";
	testing::internal::CaptureStdout();
	NLogger::GetInstance()->OutWrite(text);
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, std::string("00000.0000: ") + text + "\r\n");
	NLogger::GetInstance()->SafeWrite(text);
	EXPECT_EQ(ReadLog(), out);
}

TEST_F(NLoggerTest, LogWritesBothCopiesOnlyWhileLoggingIsOn)
{
	// Writes one line before logging goes off, so the last check also shows that the same file is
	// continued afterwards.
	NLogger::GetInstance()->SafeWrite("first");
	core->logging = false;
	testing::internal::CaptureStdout();
	NLogger::Log("hidden");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	core->logging = true;
	testing::internal::CaptureStdout();
	NLogger::Log("shown");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "00000.0000: shown\r\n");
	EXPECT_EQ(ReadLog(), "00000.0000: first\r\n00000.0000: shown\r\n");
}

// Until the application knows whether it logs, lines are held with the stamps of their time.
TEST_F(NLoggerTest, HeldLinesAreWrittenOnceLoggingIsDecidedOrTheirMessagesPrintedToStandardError)
{
	// Queues one line by each of three routes at 1.5 seconds, then moves the clock to 2.0. Output
	// stamped 1.5 therefore proves that the stamp was taken when the line was logged, not when it
	// was released.
	const auto hold = [this]
	{
		delete NLogger::Instance;
		NLogger::Instance = nullptr;
		remove(LogPath().c_str());
		core->decided = false;
		SetClock(1.5);
		NLogger::Log("refused");
		NLogger::Emit("step", NLogger::Kind_Trace);
		NLogger::LogFileOnly("note");
		core->decided = true;
		SetClock(2.0);
	};
	hold();
	testing::internal::CaptureStdout();
	// With true, each line goes where it would have gone at once: the note reaches the file but
	// not standard output.
	NLogger::GetInstance()->ReleaseHeldLines(true);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "00001.5000: refused\r\n00001.5000: step\r\n");
	EXPECT_EQ(ReadLog(), "00001.5000: refused\r\n00001.5000: step\r\n00001.5000: note\r\n");

	hold();
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	// With false, only the Log message survives, on standard error; the trace step and the
	// file-only note are dropped.
	NLogger::GetInstance()->ReleaseHeldLines(false);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "00001.5000: refused\r\n");
	EXPECT_EQ(ReadLog(), "");

	// Released once: a later release has nothing left.
	testing::internal::CaptureStderr();
	NLogger::GetInstance()->ReleaseHeldLines(false);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(NLoggerTest, LinesHeldBeyondTheLimitAreOnlyCounted)
{
	core->decided = false;
	// Three lines more than can be held, so the closing summary must count exactly 3.
	for (unsigned int i = 0; i < NLogger::MAX_HELD_LINES + 3; ++i)
		NLogger::Log("refused");
	core->decided = true;
	testing::internal::CaptureStderr();
	NLogger::GetInstance()->ReleaseHeldLines(false);
	const std::string printed = testing::internal::GetCapturedStderr();
	std::string expected;
	for (unsigned int i = 0; i < NLogger::MAX_HELD_LINES; ++i)
		expected += "00000.0000: refused\r\n";
	expected += "00000.0000: 3 more lines logged before it was known whether to log are left out\r\n";
	EXPECT_EQ(printed, expected);
}

TEST_F(NLoggerTest, NothingIsWrittenAfterShutDown)
{
	NLogger::GetInstance()->SafeWrite("before");
	NLogger::GetInstance()->ShutDown();
	testing::internal::CaptureStdout();
	// GetInstance still returns an object after ShutDown; the refusal shows in the false results.
	EXPECT_FALSE(NLogger::GetInstance()->SafeWrite("after"));
	EXPECT_FALSE(NLogger::GetInstance()->OutWrite("after"));
	NLogger::Log("after");
	NLogger::LogFileOnly("after");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(ReadLog(), "00000.0000: before\r\n");
}

TEST_F(NLoggerTest, PerUserPathTooLongForItsBufferLosesTheFileLineButNotTheProcess)
{
	class LongNameCore : public NCore
	{
	public:
		LongNameCore() : name(300, 'n') {}
		const char* GetLocalAppDataPathName() override { return name.c_str(); }
		std::string name;
	};
	// Puts a line in the file under the normal path, so the final read can show that it was
	// neither truncated nor extended.
	NLogger::GetInstance()->SafeWrite("kept");
	NCore* normal = NCore::Instance;
	LongNameCore longName;
	NCore::Instance = &longName;
	// The result is true even though the line never reaches the file.
	EXPECT_TRUE(NLogger::GetInstance()->SafeWrite("lost"));
	testing::internal::CaptureStdout();
	EXPECT_TRUE(NLogger::GetInstance()->OutWrite("printed"));
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "00000.0000: printed\r\n");
	// Put back before longName is destroyed, so the global does not point at a dead local object.
	NCore::Instance = normal;
	EXPECT_EQ(ReadLog(), "00000.0000: kept\r\n");
}

// Making the logger meets the refused folder and reports it through a logger that the report
// makes: one logger stays and the other is freed (the sanitizer build's leak check sees it).
TEST_F(NLoggerTest, ALoggerMadeUnderARefusedPathReportsItOnceAndStaysOne)
{
	class LongNameCore : public Core
	{
	public:
		// Derives from the fixture's Core, unlike the class in the test above, so that DoLogging
		// answers true and Log writes.
		LongNameCore() : name(240, 'n') {}
		const char* GetLocalAppDataPathName() override { return name.c_str(); }
		std::string name;
	};
	LongNameCore longName;
	NCore::Instance = &longName;
	testing::internal::CaptureStdout();
	NLogger::Log("first");
	NLogger* logger = NLogger::Instance;
	NLogger::Log("second");
	const std::string printed = testing::internal::GetCapturedStdout();
	NCore::Instance = core;
	// The second call must reuse the logger that the first one left behind.
	EXPECT_EQ(NLogger::Instance, logger);
	EXPECT_NE(printed.find("is too long, refused"), std::string::npos) << printed;
	for (const char* line : {": first\r\n", ": second\r\n"})
	{
		const size_t at = printed.find(line);
		EXPECT_NE(at, std::string::npos) << line;
		// Searching again from just past the first match shows that the message was printed once,
		// not once per logger.
		EXPECT_EQ(printed.find(line, at + 1), std::string::npos) << line;
	}
}

TEST_F(NLoggerTest, TraceRefreshesTheClockBeforeStampingAndOnlyWhileLoggingIsOn)
{
	core->logging = false;
	testing::internal::CaptureStdout();
	LogTrace("LoadINIFile");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	// The timer still has its held value, so a trace with logging off did not refresh the clock.
	EXPECT_EQ(gTimer->last, 1000u);
	EXPECT_EQ(ReadLog(), "");

	core->logging = true;
	uint64_t before = SDL_GetPerformanceCounter();
	testing::internal::CaptureStdout();
	LogTrace("LoadINIFile");
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_GE(gTimer->last, before);
	// The refresh takes real time, so the expected stamp cannot be a fixed text. It is rebuilt
	// from the timer, which nothing has updated since the trace.
	char stamp[NLogger::StampSize];
	NLogger::FormatStamp(stamp, gTimer->getAbsoluteTime());
	EXPECT_EQ(out, std::string(stamp) + "LoadINIFile\r\n");
	EXPECT_EQ(ReadLog(), out);
}
