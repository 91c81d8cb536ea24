#include <gtest/gtest.h>

#include "FreshAudioMgr.h"
#include "NSoundGroup.h"
#include "WavFixtures.h"

using namespace WavFixtures;

namespace
{
class SoundGroup : public FreshAudioMgr
{
protected:
	void SetUp() override
	{
		FreshAudioMgr::SetUp();
		one = Load("one.wav", Wav(1, 8000, 8, "ab"), "One");
		two = Load("two.wav", Wav(1, 8000, 8, "cd"), "Two");
		ASSERT_NE(one, nullptr);
		ASSERT_NE(two, nullptr);
	}

	NAudioInterface* one = nullptr;
	NAudioInterface* two = nullptr;
};

TEST_F(SoundGroup, ASoundIsInOneGroupAtMostAndOnlyOnce)
{
	NSoundGroup a(NHashedString("A"));
	NSoundGroup b(NHashedString("B"));
	a.AddSound(one);
	a.AddSound(one);
	a.AddSound(two);
	EXPECT_EQ(a.GetMembers().count, 2u);
	b.AddSound(one);
	EXPECT_EQ(one->GetGroup(), &b);
	ASSERT_EQ(a.GetMembers().count, 1u);
	EXPECT_EQ(a.GetMembers()[0], two);
	// Removing a sound from a group it is not in leaves it where it is.
	a.RemoveSound(one);
	EXPECT_EQ(one->GetGroup(), &b);
	b.RemoveSound(one);
	EXPECT_EQ(one->GetGroup(), nullptr);
	EXPECT_EQ(b.GetMembers().count, 0u);
}

TEST_F(SoundGroup, DeletedGroupsLetTheirMembersGo)
{
	NSoundGroup* group = Mgr()->CreateSoundGroup(NHashedString("Music"));
	Mgr()->AddSoundToGroup(one, NHashedString("Music"));
	Mgr()->AddSoundToGroup(two, NHashedString("Music"));
	Mgr()->AddSoundToGroup(two, NHashedString("NoSuchGroup"));
	EXPECT_EQ(group->GetMembers().count, 2u);
	Mgr()->RemoveSoundFromGroup(two, NHashedString("Music"));
	EXPECT_EQ(two->GetGroup(), nullptr);
	Mgr()->AddSoundToGroup(two, NHashedString("Music"));
	EXPECT_EQ(group->GetMembers().count, 2u);
	Mgr()->DestroySoundGroup(NHashedString("Music"));
	EXPECT_EQ(Mgr()->GetSoundGroup(NHashedString("Music")), nullptr);
	EXPECT_EQ(one->GetGroup(), nullptr);
	EXPECT_EQ(two->GetGroup(), nullptr);
	// The sounds go on working and leave without touching the freed group.
	EXPECT_EQ(one->GetVolumeMod(), 1.0f);
	Mgr()->UnloadSound(NHashedString("One"));

	// Made again under a taken name, a group replaces the old one, whose members are let go.
	NSoundGroup* first = Mgr()->CreateSoundGroup(NHashedString("Effects"));
	first->SetVolume(0.5f);
	first->AddSound(two);
	NSoundGroup* second = Mgr()->CreateSoundGroup(NHashedString("Effects"));
	EXPECT_EQ(Mgr()->GetSoundGroup(NHashedString("Effects")), second);
	EXPECT_EQ(second->GetVolume(), 1.0f);
	EXPECT_EQ(two->GetGroup(), nullptr);

	second->AddSound(two);
	Mgr()->DestroyAllSoundGroups();
	EXPECT_EQ(two->GetGroup(), nullptr);
}
} // namespace
