/*
 * Checks that an Ogg stream plays silence while its file is opened, kept open and let go like that
 * of other streams. Passes are run by hand between mixed blocks, for a loose file and for one
 * inside a pack. The first pass after loading opens the file, so a test that wants the opening to
 * fail must remove the file before that pass.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FreshAudioMgr.h"
#include "LogCapture.h"
#include "MixerOutput.h"
#include "NSoundAsset.h"
#include "NStreamMgr.h"
#include "NStreamingAudioMgr.h"
#include "NStreamingAudio_Ogg.h"
#include "PackFixtures.h"
#include "TempFolder.h"

namespace
{
using OggStream = FreshAudioMgr;

std::vector<MixerOutput::Frame> Silence(uint32_t frames)
{
	return std::vector<MixerOutput::Frame>(frames, MixerOutput::Frame{0, 0});
}

TEST_F(OggStream, SilentLoopingOrNotAndOpenAtItsEntryWhileItPlays)
{
	content.Write("loose.ogg", "OggS loose");
	TempFolder folder;
	std::string const pack = folder.File("music.npk");
	ASSERT_TRUE(PackFixtures::BuildPack(pack, {{"first.bin", "0123456789"}, {"packed.ogg", "OggS packed"}}));
	NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
	for (const char* path : {"loose.ogg", "packed.ogg"})
	{
		for (bool loop : {true, false})
		{
			// The cast gives null if the manager chose another kind of stream for the path.
			auto* ogg = dynamic_cast<NStreamingAudio_Ogg*>(
			    Mgr()->LoadSound(path, NHashedString("Ogg"), gNullStr, true));
			ASSERT_NE(ogg, nullptr) << path;
			ogg->Play(loop);
			NStreamingAudioMgr::MsT_RunPass();
			ASSERT_NE(ogg->GetFile(), nullptr) << path;
			// The handle must stand at the entry's own start, which in the pack lies beyond the
			// pack's first bytes.
			EXPECT_EQ(ftello(ogg->GetFile()), (off_t)ogg->GetAsset()->GetEntryOffset()) << path;
			for (int round = 0; round < 20; ++round)
			{
				ASSERT_EQ(MixerOutput::Mix(1024), Silence(1024)) << path << " loop " << loop;
				NStreamingAudioMgr::MsT_RunPass();
			}
			ogg->Stop();
			ogg->Pause();
			NStreamingAudioMgr::MsT_RunPass();
			EXPECT_EQ(MixerOutput::Mix(1024), Silence(1024));
			EXPECT_FALSE(ogg->HasEnded());
			Mgr()->UnloadSound(NHashedString("Ogg"));
			// This pass deletes the unloaded stream, so the next case starts with a new one under
			// the same name.
			NStreamingAudioMgr::MsT_RunPass();
		}
	}
	NStreamMgr::GetInstance()->RemoveSourcePack(pack.c_str());
}

TEST_F(OggStream, AFileGoneBeforeTheMusicThreadOpensItIsLoggedOnceAndStaysSilent)
{
	content.Write("gone.ogg", "OggS");
	NAudioInterface* ogg = Mgr()->LoadSound("gone.ogg", NHashedString("Gone"), gNullStr, true);
	ASSERT_NE(ogg, nullptr);
	ASSERT_EQ(remove(content.Path("gone.ogg").c_str()), 0);
	ogg->Play(true);
	// The capture starts after loading, so the text holds what the passes log.
	LogCapture log;
	for (int round = 0; round < 5; ++round)
	{
		NStreamingAudioMgr::MsT_RunPass();
		ASSERT_EQ(MixerOutput::Mix(1024), Silence(1024));
	}
	std::string const text = log.Text();
	std::string const line = "NStreamingAudio_File: cannot open \"" + content.Path("gone.ogg") + "\"";
	ASSERT_NE(text.find(line), std::string::npos) << text;
	// Searching on from one character past the first match finds a second copy of the line, which
	// a retry on each of the five passes would leave.
	EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << text;
	EXPECT_EQ(static_cast<NStreamingAudio_Ogg*>(ogg)->GetFile(), nullptr);
}
} // namespace
