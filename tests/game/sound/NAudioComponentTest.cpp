#include <cmath>
#include <limits>

#include "NAudioComponent.h"
#include "NAudioMgr.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NSoundInst.h"
#include "SoundWorld.h"

namespace
{
// A listener with its own camera 10 units above a sound at the origin, looking down with a view
// whose tangent is 0.5: the view is 5 units wide, so a half width is 2.5 units. The camera's side
// axis points along -x.
class HeardSounds : public SoundWorld
{
protected:
	HeardSounds()
	{
		LoadSounds({"Hum"});
		source = Thing(NVec3());
		listener = Body("<Spatial/><Camera/><Audio/>");
		audio = listener->GetComponent<NAudioComponent>();
		camera.useWorldUp = false;
		camera.setPos(NVec3(0.0f, 0.0f, 10.0f));
		camera.setForward(NVec3(0.0f, 0.0f, -1.0f));
		camera.setUp(NVec3(0.0f, 1.0f, 0.0f));
		camera.fov = std::atan(0.5f);
		listener->GetComponent<NCameraComponent>()->camera = &camera;
		NAudioComponent::SpatialContext = source->GetHandle();
	}
	~HeardSounds() override { NAudioComponent::SpatialContext = NHandle(); }

	DrivenBody* Thing(const NVec3& position)
	{
		return Body("<Spatial>" + Vector("Position", position) + "</Spatial>");
	}

	// A new voice of the sound, placed for a listener at that position.
	NSoundInst* HeardFrom(const NVec3& position)
	{
		listener->Position() = position;
		Later();
		return static_cast<NSoundInst*>(audio->PlaySound(NHashedString("Hum"), false, true));
	}

	NCamera camera;
	DrivenBody* source = nullptr;
	DrivenBody* listener = nullptr;
	NAudioComponent* audio = nullptr;
};

NAudioInterface* Sound(const char* name)
{
	return NAudioMgr::GetInstance()->GetSound(NHashedString(name));
}
} // namespace

TEST_F(HeardSounds, VolumeFallsOffByHalfViewWidthsAndPanFollowsTheSideAxis)
{
	const struct
	{
		float x; // the listener's distance in half view widths, along +x (negative: along -x)
		float volume;
		float pan;
	} cases[] = {
	    {0.0f, 1.0f, 0.0f},     {1.0f, 0.65f, 0.5f}, {1.5f, 0.45f, 0.75f},
	    {-1.5f, 0.45f, -0.75f}, {3.0f, 0.1f, 1.0f},  {4.5f, 0.0125f, 1.0f},
	    {5.0f, 0.0f, 1.0f},     {7.25f, 0.0f, 1.0f}, {-1.0e6f, 0.0f, -1.0f},
	};
	for (const auto& c : cases)
	{
		NSoundInst* voice = HeardFrom(NVec3(2.5f * c.x, 0.0f, 0.0f));
		ASSERT_NE(voice, nullptr) << c.x;
		EXPECT_NEAR(voice->GetVolume(), c.volume, 1e-4f) << c.x;
		EXPECT_NEAR(voice->GetPan(), c.pan, 1e-4f) << c.x;
	}
	// Straight ahead or behind along the camera's forward axis the pan stays centred.
	NSoundInst* above = HeardFrom(NVec3(0.0f, 0.0f, 2.5f));
	EXPECT_NEAR(above->GetVolume(), 0.65f, 1e-4f);
	EXPECT_NEAR(above->GetPan(), 0.0f, 1e-6f);
}

TEST_F(HeardSounds, AViewWithoutAUsableWidthIsSilentAndCentred)
{
	const struct
	{
		const char* what;
		NVec3 cameraAt;
		float fov;
	} cases[] = {
	    {"camera at the sound", NVec3(), std::atan(0.5f)},
	    {"tangent not positive", NVec3(0.0f, 0.0f, 10.0f), -0.5f},
	    {"no tangent", NVec3(0.0f, 0.0f, 10.0f), std::numeric_limits<float>::quiet_NaN()},
	    {"camera infinitely far", NVec3(0.0f, 0.0f, std::numeric_limits<float>::infinity()), std::atan(0.5f)},
	};
	for (const auto& c : cases)
	{
		camera.pos = c.cameraAt;
		camera.fov = c.fov;
		for (const NVec3& at : {NVec3(), NVec3(2.0f, 0.0f, 0.0f)})
		{
			NSoundInst* voice = HeardFrom(at);
			ASSERT_NE(voice, nullptr) << c.what;
			EXPECT_EQ(voice->GetVolume(), 0.0f) << c.what;
			EXPECT_EQ(voice->GetPan(), 0.0f) << c.what;
		}
	}
}

TEST_F(HeardSounds, WithoutAContextOrACameraAVoiceKeepsItsLevels)
{
	// The context entity is gone: its handle no longer leads anywhere.
	DeleteBody(source);
	NSoundInst* voice = HeardFrom(NVec3(2.5f, 0.0f, 0.0f));
	ASSERT_NE(voice, nullptr);
	EXPECT_EQ(voice->GetVolume(), 1.0f);
	EXPECT_EQ(voice->GetPan(), 0.0f);

	NAudioComponent::SpatialContext = Thing(NVec3())->GetHandle();
	listener->GetComponent<NCameraComponent>()->camera = nullptr;
	EXPECT_EQ(HeardFrom(NVec3(2.5f, 0.0f, 0.0f))->GetVolume(), 1.0f);
	// A null voice is no sound to place.
	audio->Spatialize_Internal(nullptr);
}

TEST_F(HeardSounds, OnlyLoopsAreKeptAndPlacedAgainWhileTheyStillPlay)
{
	const NHashedString hum("Hum");
	listener->Position() = NVec3(2.5f, 0.0f, 0.0f);
	NSoundInst* once = static_cast<NSoundInst*>(audio->PlaySound(hum, false, false));
	ASSERT_NE(once, nullptr);
	EXPECT_EQ(audio->playingLoops.count, 0u);
	audio->SpatializeSound(hum);
	EXPECT_EQ(once->GetVolume(), 1.0f) << "a one-shot is never placed again";

	Later();
	NSoundInst* loop = static_cast<NSoundInst*>(audio->PlaySound(hum, true, true));
	ASSERT_NE(loop, nullptr);
	EXPECT_NEAR(loop->GetVolume(), 0.65f, 1e-4f);
	listener->Position() = NVec3(-5.0f, 0.0f, 0.0f);
	audio->SpatializeSound(hum);
	EXPECT_NEAR(loop->GetVolume(), 0.25f, 1e-4f);
	EXPECT_NEAR(loop->GetPan(), -1.0f, 1e-4f);

	// Stopping deletes the voice: the kept entry is dropped, never touched.
	NAudioMgr::GetInstance()->StopSound(hum);
	audio->SpatializeSound(hum);
	EXPECT_EQ(audio->playingLoops.count, 0u);
	// A name never played as a loop changes nothing.
	audio->SpatializeSound(NHashedString("Unknown"));
	EXPECT_EQ(audio->PlaySound(NHashedString("Unknown"), true, true), nullptr);
	EXPECT_EQ(audio->playingLoops.count, 0u);
}

TEST_F(HeardSounds, EveryLoadIsUnloadedOnceWithTheComponent)
{
	const std::string file = WriteSound("Chime");
	ASSERT_NE(NAudioMgr::GetInstance()->LoadSound(file.c_str(), NHashedString("Chime"), gNullStr, false),
	          nullptr);
	for (int i = 0; i < 2; ++i)
	{
		EXPECT_EQ(audio->LoadSound(file.c_str(), NHashedString("Chime"), gNullStr, false), Sound("Chime"));
	}
	EXPECT_EQ(audio->loadedNames.count, 2u);
	DeleteBody(listener);
	ASSERT_NE(Sound("Chime"), nullptr) << "the manager's own reference is left";
	NAudioMgr::GetInstance()->UnloadSound(NHashedString("Chime"));
	EXPECT_EQ(Sound("Chime"), nullptr);
}
