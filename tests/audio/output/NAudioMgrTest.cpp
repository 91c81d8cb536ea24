#include <gtest/gtest.h>

#include "NAudioMgr.h"
#include "NSoundGroup.h"

TEST(NAudioMgr, KeepsGroupsByNameAndAGroupKeepsItsVolume)
{
	NAudioMgr audio;
	const NHashedString effects("Effects");
	EXPECT_EQ(audio.GetSoundGroup(effects), nullptr);
	NSoundGroup* group = audio.CreateSoundGroup(effects);
	ASSERT_NE(group, nullptr);
	EXPECT_EQ(audio.GetSoundGroup(NHashedString("EFFECTS")), group);
	EXPECT_EQ(group->GetVolume(), 1.0f);
	group->SetVolume(0.25f);
	EXPECT_EQ(audio.GetSoundGroup(effects)->GetVolume(), 0.25f);
	EXPECT_EQ(audio.GetSoundGroup(NHashedString("Music")), nullptr);
}

TEST(NAudioMgr, CountsReferencesToSoundNames)
{
	NAudioMgr audio;
	const NHashedString zup("zup");
	audio.LoadSound("zup.wav", zup, NHashedString("Effects"), false);
	audio.LoadSound("other.wav", zup, gNullStr, true);
	EXPECT_EQ(audio.GetSoundRefCount(zup), 2);
	EXPECT_NE(audio.GetSoundGroup(NHashedString("Effects")), nullptr) << "a named group is made on demand";
	audio.UnloadSound(zup);
	EXPECT_EQ(audio.GetSoundRefCount(zup), 1);
	audio.UnloadSound(zup);
	EXPECT_EQ(audio.GetSoundRefCount(zup), 0);
	audio.UnloadSound(zup);
	audio.UnloadSound(NHashedString("never loaded"));
	EXPECT_EQ(audio.GetSoundRefCount(zup), 0);

	audio.LoadSound("a.wav", NHashedString("a"), gNullStr, false);
	audio.LoadSound("a.wav", NHashedString("a"), gNullStr, false);
	audio.UnloadAllSounds();
	EXPECT_EQ(audio.GetSoundRefCount(NHashedString("a")), 0);
}
