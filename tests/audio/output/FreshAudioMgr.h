#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ContentFolder.h"
#include "HeldAudioMgr.h"
#include "HeldClock.h"
#include "NAudioInterface.h"
#include "NAudioMgr.h"
#include "QELTAudioMixer.h"

// Gives a test its own audio manager, made on first use, with a content folder for its sounds and
// the engine clock held (at 1 s unless moved); the process's manager comes back afterwards. Every
// mixer buffer made during the test must be released by its end.
class FreshAudioMgr : public testing::Test
{
protected:
	void SetUp() override
	{
		held.emplace();
		ASSERT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u);
		clock.Set(1.0);
	}

	void TearDown() override
	{
		held.reset();
		EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u) << "mixer buffers left behind";
	}

	static NAudioMgr* Mgr() { return NAudioMgr::GetInstance(); }

	// Writes the file into the content folder and loads it under the name, in no group.
	NAudioInterface* Load(const std::string& file, const std::string& bytes, const char* name)
	{
		content.Write(file, bytes);
		return Mgr()->LoadSound(file.c_str(), NHashedString(name), gNullStr, false);
	}

	ContentFolder content;
	HeldClock clock;

private:
	std::optional<HeldAudioMgr> held;
};
