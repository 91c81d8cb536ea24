#pragma once

#include <gtest/gtest.h>

#include <functional>

// How a save run in a child process is cut short by a file-size limit below what it writes:
// the limit's signal kills the child with SIGKILL in the middle of the write (a crash), or is
// ignored, so that the write fails as on a full disk.
enum class SaveCut
{
	Killed,
	DiskFull,
};

// Runs the save in a child process that may write at most limit bytes to a file. Succeeds when
// the child ended as the cut asks: killed, or exited after the save answered false.
testing::AssertionResult SaveCutShort(SaveCut cut, long limit, const std::function<bool()>& save);
