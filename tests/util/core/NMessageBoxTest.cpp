/*
 * Checks that a message box asked for without a display returns at once and leaves its text on
 * standard error and in the log, and that a null title or text shows nothing. The tests switch
 * modes through the HALCYRA_HEADLESS environment variable, which the whole process shares, so each
 * one that changes it must set it again before ending.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LoggingCore.h"
#include "NMessageBox.h"

using NMessageBoxTest = LoggingCore;

TEST_F(NMessageBoxTest, HeadlessBoxReturnsAtOnceAndLeavesItsTextInTheLog)
{
	ASSERT_TRUE(NMessageBox::IsHeadless());
	SetClock(3.0);
	testing::internal::CaptureStderr();
	EXPECT_EQ(NMessageBox::Show("Shader 'x' failed: 50% of lines", "GLSL Shader Compile Error",
	                            NMessageBoxStyle_Error),
	          0);
	std::string err = testing::internal::GetCapturedStderr();
	EXPECT_NE(err.find("GLSL Shader Compile Error"), std::string::npos);
	EXPECT_NE(err.find("Shader 'x' failed: 50% of lines"), std::string::npos);
	EXPECT_EQ(ReadLog(),
	          "00003.0000: Message box \"GLSL Shader Compile Error\": Shader 'x' failed: 50% of lines\r\n");
}

TEST_F(NMessageBoxTest, NullTitleOrTextShowsNothingEvenWithADisplay)
{
	const char* saved = getenv("HALCYRA_HEADLESS");
	// Copied because changing the environment may invalidate the pointer from getenv.
	std::string kept = saved ? saved : "";
	// With the headless route off, the -1 results below can only come from the null arguments.
	unsetenv("HALCYRA_HEADLESS");
	EXPECT_FALSE(NMessageBox::IsHeadless());
	testing::internal::CaptureStderr();
	EXPECT_EQ(NMessageBox::Show(nullptr, "Error", NMessageBoxStyle_Error), -1);
	EXPECT_EQ(NMessageBox::Show("text", nullptr, NMessageBoxStyle_Warning), -1);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	setenv("HALCYRA_HEADLESS", saved ? kept.c_str() : "1", 1);
	EXPECT_EQ(ReadLog(), "");
}

TEST_F(NMessageBoxTest, HeadlessSwitchReadsTheEnvironmentVariable)
{
	const struct
	{
		// An empty value and "0" both count as off, although the variable is set.
		const char* value;
		bool headless;
	} cases[] = {{"1", true}, {"yes", true}, {"0", false}, {"", false}};
	for (const auto& c : cases)
	{
		setenv("HALCYRA_HEADLESS", c.value, 1);
		EXPECT_EQ(NMessageBox::IsHeadless(), c.headless) << c.value;
	}
	// Leaves headless mode on for tests that run later in the same process.
	setenv("HALCYRA_HEADLESS", "1", 1);
}
