/*
 * Puts a core with logging switched on in place of the current one while standard output is
 * captured, and restores the former on destruction.
 */
#include "LogCapture.h"

#include <gtest/gtest.h>

LogCapture::LogCapture() : saved(NCore::Instance)
{
	NCore::Instance = &core;
	testing::internal::CaptureStdout();
}

LogCapture::~LogCapture()
{
	Text();
	NCore::Instance = saved;
}

const std::string& LogCapture::Text()
{
	if (capturing)
		text = testing::internal::GetCapturedStdout();
	capturing = false;
	return text;
}
