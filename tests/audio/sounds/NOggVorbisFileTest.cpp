/*
 * Checks what happens to Ogg files when there is no decoder: they load as streams that play
 * silence. Filling is tried directly on a file object, then loading goes through the audio
 * manager, from a folder and from a pack. Success is told by the log line and by an asset with an
 * empty format and ring; a file that is not found is refused instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "FreshAudioMgr.h"
#include "LogCapture.h"
#include "NOggVorbisFile.h"
#include "NStreamMgr.h"
#include "NStreamingAudio_Ogg.h"
#include "PackFixtures.h"
#include "QELTAudioBuffer.h"
#include "TempFolder.h"

namespace
{
using OggVorbisFile = FreshAudioMgr;

TEST_F(OggVorbisFile, FillsAreSilenceAndOnlyAStoppingFillThatWroteReportsTheEnd)
{
	struct Case
	{
		uint32_t count;
		bool stopAtEnd;
		bool ended;
	};
	// A fill of no bytes reports no end even when told to stop there.
	const Case cases[] = {{10, true, true}, {10, false, false}, {0, true, false}, {0, false, false}};
	NOggVorbisFile ogg;
	for (const Case& c : cases)
	{
		// The extra mark behind the buffer shows a fill that writes too far.
		std::string out(c.count + 1, '#');
		EXPECT_EQ(ogg.FillBuffer(out.data(), c.count, c.stopAtEnd), c.ended) << c.count << " " << c.stopAtEnd;
		EXPECT_EQ(out, std::string(c.count, '\0') + "#") << c.count << " " << c.stopAtEnd;
	}
}

TEST_F(OggVorbisFile, AFileFoundInAFolderOrAPackLoadsAsASilentStreamWithAnEmptyRing)
{
	content.Write("loose.ogg", "OggS loose");
	TempFolder folder;
	std::string const pack = folder.File("music.npk");
	// The wanted file is the second entry, so it must be found behind the data of another.
	ASSERT_TRUE(PackFixtures::BuildPack(pack, {{"first.bin", "0123456789"}, {"packed.ogg", "OggS packed"}}));
	NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
	for (const char* path : {"loose.ogg", "packed.ogg"})
	{
		LogCapture log;
		for (bool stream : {false, true})
		{
			NAudioInterface* sound = Mgr()->LoadSound(path, NHashedString(path), gNullStr, stream);
			ASSERT_NE(sound, nullptr) << path;
			EXPECT_NE(dynamic_cast<NStreamingAudio_Ogg*>(sound), nullptr) << path;
			const NSoundAsset* asset = sound->GetAsset();
			EXPECT_EQ(asset->GetFormat().channels, 0u);
			EXPECT_EQ(asset->GetFormat().bitsPerSample, 0u);
			EXPECT_EQ(asset->GetFormat().samplesPerSecond, 0u);
			EXPECT_EQ(asset->GetBuffer()->GetSize(), 0u) << path;
			Mgr()->UnloadSound(NHashedString(path));
		}
		EXPECT_NE(log.Text().find(std::string("NOggVorbisFile: \"") + path +
		                          "\": Ogg Vorbis is not decoded, the sound plays silence"),
		          std::string::npos);
	}
	// The stream manager is shared by the process and not replaced by the fixture, so the pack has
	// to be taken out again.
	NStreamMgr::GetInstance()->RemoveSourcePack(pack.c_str());

	LogCapture log;
	EXPECT_EQ(Mgr()->LoadSound("missing.ogg", NHashedString("Missing"), gNullStr, true), nullptr);
	EXPECT_NE(log.Text().find("NOggVorbisFile: \"missing.ogg\": not found, refused"), std::string::npos);
	EXPECT_EQ(Mgr()->GetSound(NHashedString("Missing")), nullptr);
}
} // namespace
