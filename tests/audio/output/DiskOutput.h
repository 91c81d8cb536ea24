#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FreshAudioMgr.h"
#include "MixerOutput.h"
#include "TempFolder.h"
#include "TestFiles.h"

// The whole road to the device: SDL's "disk" driver writes what the mixer hands it to a raw file of
// signed 16-bit little-endian stereo frames, read back once the device has closed.
class DiskOutput : public FreshAudioMgr
{
protected:
	void SetUp() override
	{
		FreshAudioMgr::SetUp();
		const char* driver = getenv("SDL_AUDIODRIVER");
		savedDriver = driver ? driver : "";
		setenv("SDL_AUDIODRIVER", "disk", 1);
		setenv("SDL_DISKAUDIOFILE", folder.File("out.raw").c_str(), 1);
	}

	void TearDown() override
	{
		setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
		unsetenv("SDL_DISKAUDIOFILE");
		FreshAudioMgr::TearDown();
	}

	// Every frame the device was handed.
	std::vector<MixerOutput::Frame> Frames()
	{
		const std::string raw = ReadBytes(folder.File("out.raw"));
		EXPECT_EQ(raw.size() % 4, 0u);
		return MixerOutput::Frames(raw.data(), raw.size());
	}

	TempFolder folder;
	std::string savedDriver;
};
