#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include <unistd.h>

#include "DefinitionWorld.h"
#include "DefinitionXml.h"
#include "MathTestHelpers.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NEntityFactory.h"
#include "NFileHelpers.h"
#include "NPointerList.h"
#include "NTickableManager.h"
#include "SaveBytes.h"

namespace
{
const NHashedString CameraMan("CameraMan.ndd");
const unsigned int CameraManGuid = 0x2C;
const unsigned int Seed = 20240611;

// The first draws of the C generator after srand(Seed).
std::vector<int> Draws(int count)
{
	srand(Seed);
	std::vector<int> draws;
	for (int i = 0; i < count; ++i)
		draws.push_back(rand());
	srand(Seed);
	return draws;
}

// Where a world point lands on the screen: the row vector times the matrix, divided by w.
NVec3 Projected(const NMat4& matrix, const NVec3& point)
{
	const NVec4 clip = matrix.getTranspose() * NVec4(point, 1);
	return NVec3(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w);
}

// Entities built from a definition with the camera tag, on an application whose camera for
// components is the test's own and whose game steps the test runs. The shake record is the
// process's own, so each test starts it afresh and leaves it so.
class CameraComponent : public DefinitionWorld
{
protected:
	CameraComponent()
	{
		game.componentCamera = &camera;
		NCameraComponent::Shake = NCameraShake();
		srand(Seed);
	}
	~CameraComponent() override { NCameraComponent::Shake = NCameraShake(); }

	// A new entity built from the camera definition, and its camera component.
	NCameraComponent* Built()
	{
		NEntity* entity = Keep(NEntityFactory::BuildEntity<NEntity>(CameraMan, NHandle()));
		return entity->GetComponent<NCameraComponent>();
	}

	// One game step of that length, as the frame loop runs it.
	void Step(float length)
	{
		game.gameTime += length;
		game.stepDelta = length;
		game.update_game();
	}

	// Starts a shake as gameplay does, with the last update at the current game time.
	void Kick(float amount, float decay, float interval = 0.0f)
	{
		NCameraShake& shake = NCameraComponent::Shake;
		shake.lastUpdate = game.gameTime;
		shake.amount = amount;
		shake.decay = decay;
		shake.interval = interval;
	}

	static NCameraShake& Shake() { return NCameraComponent::Shake; }

	NCamera camera;
};

TEST_F(CameraComponent, EveryCameraTagConfiguresOneComponentOnTheApplicationsCamera)
{
	NCameraComponent* component = Built();
	ASSERT_NE(component, nullptr);
	EXPECT_EQ(component->owner->GetAllComponents().count, 2u) << "the GUID and one camera component";
	EXPECT_EQ(component->camera, &camera);
	EXPECT_TRUE(component->events.exists(NHashedString("Shaken"))) << "the first tag's events are kept";
	EXPECT_EQ(component->GetClassName(), NHashedString("NCameraComponent"));
	struct Case
	{
		const char* name;
		bool isA;
	};
	const Case cases[] = {{"NCameraComponent", true},  {"NSerialComponent", true},
	                      {"NDefinedComponent", true}, {"NComponent", true},
	                      {"NRTTIBase", true},         {"NTickableGameFixed", false},
	                      {"NDataComponent", false}};
	for (const Case& c : cases)
		EXPECT_EQ(component->IsA(NHashedString(c.name)), c.isA) << c.name;
}

TEST_F(CameraComponent, SitsInTheGameAndRenderListsWhileItLives)
{
	NCameraComponent* component = Built();
	NTickableBase* tickable = component;
	NTickableManager* ticks = NTickableManager::GetInstance();
	EXPECT_FALSE(ListContains(ticks->lists[0], tickable)) << "engine frames";
	EXPECT_TRUE(ListContains(ticks->lists[1], tickable)) << "game steps";
	EXPECT_TRUE(ListContains(ticks->lists[2], tickable)) << "render updates";

	// Render updates and the calculate phase leave the shake alone, whatever the time.
	Kick(4, 3);
	game.gameTime = 1.0f;
	game.update_render();
	component->Tick_CalcUpdate(1.0f, NTickGroup_Game);
	component->Tick_CommitUpdate(1.0f, NTickGroup_Render);
	EXPECT_EQ(Shake().amount, 4.0f);
	EXPECT_EQ(Shake().lastUpdate, 0.0f);

	Delete(component->owner);
	for (const auto& list : ticks->lists)
		EXPECT_FALSE(ListContains(list, tickable));
	Step(0.25f);
	EXPECT_EQ(Shake().amount, 4.0f) << "no component is left to advance the shake";
}

TEST_F(CameraComponent, ModifiedMatricesShiftAlongTheScreenWhileTheShakeIsHalfAUnitOrMore)
{
	// A 256 x 224 orthographic view looking along +x with +z up: screen right is world -y, so a
	// shift made along world axes instead of the screen's would show.
	camera.toggleOrthographic(true, 224);
	camera.setAspectRatio(256.0f / 224.0f);
	camera.setPos(NVec3(10, 20, 30));
	const NVec3 ahead = camera.pos + NVec3(50, 0, 0);
	const float depthPerUnit = 1.0f / (camera.farClip - camera.nearClip);
	const NVec3 centre = Projected(camera.getViewProjMatrix(), ahead);
	NCameraComponent* component = Built();
	struct Case
	{
		const char* what;
		float amount;
		NVec3 offset;
		NVec3 screenShift;
		NVec3 posShift;
	};
	const Case cases[] = {
	    {"no shake", 0, NVec3(1, 0, 0), NVec3(), NVec3()},
	    {"just below half a unit", 0.49f, NVec3(1, 0, 0), NVec3(), NVec3()},
	    {"half a unit", 0.5f, NVec3(1, 0, 0), NVec3(-0.5f * 2 / 256, 0, 0), NVec3(0.5f, 0, 0)},
	    {"x shifts the picture left", 4, NVec3(1, 0, 0), NVec3(-4.0f * 2 / 256, 0, 0), NVec3(4, 0, 0)},
	    {"y shifts the picture up", 4, NVec3(0, 1, 0), NVec3(0, 4.0f * 2 / 224, 0), NVec3(0, 4, 0)},
	    {"z pushes the picture back", 4, NVec3(0, 0, 1), NVec3(0, 0, 4 * depthPerUnit), NVec3(0, 0, 4)},
	    {"a diagonal", 2, NVec3(0.6f, -0.8f, 0), NVec3(-1.2f * 2 / 256, -1.6f * 2 / 224, 0),
	     NVec3(1.2f, -1.6f, 0)},
	};
	for (const Case& c : cases)
	{
		Shake().amount = c.amount;
		Shake().offset = c.offset;
		const NMat4 modified = component->GetModifiedViewProj();
		if (c.amount < 0.5f)
		{
			EXPECT_EQ(modified, camera.getViewProjMatrix()) << c.what << ": the camera's own matrix";
		}
		EXPECT_TRUE(VecNear(Projected(modified, ahead) - centre, c.screenShift)) << c.what;
		EXPECT_TRUE(VecNear(component->GetModifiedPos(), camera.pos + c.posShift)) << c.what;
	}
}

TEST_F(CameraComponent, WithoutAppliedDefinitionThereIsNoCameraAndNoShake)
{
	NCameraComponent* component = Entity()->AddComponent<NCameraComponent>();
	Shake().amount = 4;
	Shake().offset = NVec3(1, 1, 0);
	EXPECT_EQ(component->camera, nullptr);
	EXPECT_EQ(component->GetModifiedViewProj(), NMat4());
	EXPECT_EQ(component->GetModifiedPos(), NVec3());
}

TEST_F(CameraComponent, EachUpdateDecaysTheShakeByTheTimeSinceTheLastOne)
{
	Built();
	struct Case
	{
		const char* what;
		float amount;
		float decay;
		float elapsed;
		float expected;
	};
	const Case cases[] = {
	    {"a 24th of a second at decay 3", 4, 3, 1.0f / 24, 3.5f},
	    {"a 16th of a second at decay 4", 4, 4, 1.0f / 16, 3},
	    {"exactly half a unit left shakes on", 1, 4, 1.0f / 8, 0.5f},
	    {"below half a unit snaps to none", 0.75f, 4, 1.0f / 8, 0},
	    {"a third of a second at decay 3 ends it", 4, 3, 1.0f / 3, 0},
	    {"a long gap ends it without overshooting", 400, 3, 2, 0},
	    {"no decay", 4, 0, 1, 4},
	    {"a negative decay never grows it", 4, -3, 1.0f / 8, 4},
	};
	for (const Case& c : cases)
	{
		game.gameTime = 0;
		Kick(c.amount, c.decay);
		Step(c.elapsed);
		EXPECT_NEAR(Shake().amount, c.expected, 1e-5f) << c.what;
		EXPECT_EQ(Shake().lastUpdate, c.elapsed) << c.what;
	}
}

TEST_F(CameraComponent, AKickAfterAQuietSpellEndsAtItsFirstUpdate)
{
	NCameraComponent* first = Built();
	Step(1.0f / 64);
	EXPECT_EQ(Shake().lastUpdate, 1.0f / 64);
	// Ten seconds of play with no camera component about.
	Delete(first->owner);
	for (int step = 0; step < 640; ++step)
		Step(1.0f / 64);

	Built();
	Shake().amount = 4;
	Shake().decay = 3;
	Shake().interval = 1.0f / 24;
	Step(1.0f / 64);
	EXPECT_EQ(Shake().amount, 0.0f) << "the elapsed time runs from the last update, not from the kick";
	EXPECT_EQ(Shake().lastUpdate, game.gameTime);
}

TEST_F(CameraComponent, OneUpdatePerIntervalWhicheverComponentCommitsFirst)
{
	Built();
	Built();
	Kick(64, 1, 1.0f / 16);
	std::vector<float> amounts;
	for (int step = 0; step < 12; ++step)
	{
		Step(1.0f / 64);
		amounts.push_back(Shake().amount);
	}
	// Updates at 5/64 s and 10/64 s, the first steps past each interval; each loses 5/64 of it.
	const float afterOne = 64 - 5;
	const float afterTwo = afterOne * (1 - 5.0f / 64);
	const std::vector<float> expected = {64,       64,       64,       64,       afterOne, afterOne,
	                                     afterOne, afterOne, afterOne, afterTwo, afterTwo, afterTwo};
	EXPECT_EQ(amounts, expected);
}

TEST_F(CameraComponent, EveryUpdateDrawsADirectionFromTheCGenerator)
{
	Built();
	const std::vector<int> draws = Draws(4);
	Shake().offset.z = 0.25f;
	for (int update = 0; update < 3; ++update)
	{
		Step(1.0f / 64);
		const double theta = 2 * std::numbers::pi * draws[update] / ((double)INT_MAX + 1);
		EXPECT_NEAR(Shake().offset.x, std::cos(theta), 2e-4) << "update " << update;
		EXPECT_NEAR(Shake().offset.y, std::sin(theta), 2e-4) << "update " << update;
		EXPECT_EQ(Shake().offset.z, 0.25f) << "update " << update;
	}
	EXPECT_EQ(Shake().amount, 0.0f);
	EXPECT_EQ(rand(), draws[3]) << "no strength, and a draw at every update all the same";
}

TEST_F(CameraComponent, PausedStepsFreezeTheShake)
{
	NCameraComponent* component = Built();
	Kick(4, 3);
	Step(1.0f / 64);
	const NCameraShake before = Shake();
	const NMat4 shaken = component->GetModifiedViewProj();
	const std::vector<int> draws = Draws(1);
	for (int step = 0; step < 5; ++step)
		Step(0);
	EXPECT_EQ(Shake().amount, before.amount);
	EXPECT_EQ(Shake().offset, before.offset);
	EXPECT_EQ(Shake().lastUpdate, before.lastUpdate);
	EXPECT_EQ(component->GetModifiedViewProj(), shaken);
	EXPECT_EQ(rand(), draws[0]) << "nothing was drawn";
}

// The application object is looked up, never made: tools and tests build components without one.
TEST_F(CameraComponent, WithoutAnApplicationNothingIsMadeAndNothingMoves)
{
	NCameraComponent* component = Built();
	Kick(4, 3);
	NCore::Instance = nullptr;
	component->ApplyDefinitionData(DefinitionXml("<Camera/>"));
	EXPECT_EQ(component->camera, nullptr);
	component->Tick_CommitUpdate(1.0f / 64, NTickGroup_Game);
	EXPECT_EQ(NCore::Instance, nullptr);
	NCore::Instance = &game;
	EXPECT_EQ(Shake().amount, 4.0f);
	EXPECT_EQ(Shake().lastUpdate, 0.0f);
}

// Through the save store and the save file in the per-user folder, as the game saves.
TEST_F(CameraComponent, SavesNothingAndLoadingChangesNothing)
{
	NCameraComponent* component = Built();
	Kick(4, 3);
	Shake().offset = NVec3(0.6f, 0.8f, 0);
	const NCameraShake kicked = Shake();

	NEntityFactory::SaveEntity(component->owner);
	ASSERT_TRUE(Store().HasSerialData(CameraManGuid));
	EXPECT_EQ(Store().GetSerialData(CameraManGuid).Children.count, 0u);
	NString path;
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	ASSERT_TRUE(Store().SaveToDisk(path.GetText()));
	Store().LoadFromDisk(path.GetText());
	EXPECT_FALSE(Store().HasSerialData(CameraManGuid)) << "an empty node is not written";

	const NDefFileNode saved[] = {Store().GetSerialData(CameraManGuid),
	                              SavedNode("<Camera Amount='9' Camera='x'/>")};
	for (const NDefFileNode& node : saved)
	{
		component->LoadFromSerialData(node);
		component->PostLoad();
		EXPECT_EQ(component->camera, &camera);
		EXPECT_EQ(component->events.count, 1u);
		EXPECT_EQ(Shake().amount, kicked.amount);
		EXPECT_EQ(Shake().offset, kicked.offset);
		EXPECT_EQ(Shake().decay, kicked.decay);
	}
	unlink(path.GetText());
}
} // namespace
