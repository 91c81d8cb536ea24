/*
 * Starts the game anew in each test, sets its public fields by hand, runs frames one at a time and
 * reads the fields back. The composite tests lend the game render targets and materials of their
 * own through Give, while GameParts remembers the game's and puts them back at the end. The
 * deferred-action test learns its result from two file-level variables, because the callback it
 * registers is a plain function with no object to write into.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CompositeMaterial.h"
#include "HackMenuCloser.h"
#include "HalcyraGameFixture.h"
#include "MonitorMaterial.h"
#include "NAudioMgr.h"
#include "NDeleteComponent.h"
#include "NLogicApplicator.h"
#include "NGameMenu.h"
#include "NLogicCore.h"
#include "NMenuMgr.h"
#include "NRenderPass.h"
#include "NRenderTarget.h"
#include "NRenderer.h"
#include "NStreamingAudio_NMS.h"
#include "NSubroutineMgr.h"
#include "NTickableBase.h"
#include "ScreenMaterial.h"

// The game's additions to the frame: deferred actions after the game step, the alternating
// composite frames, the synthesizer's volume around pauses and quitting, and the menu closer.

namespace
{
// Once, in its first game step's commit: marks the entity for deletion and queues "probe" for it.
class StepScript : public NTickableBase
{
public:
	explicit StepScript(NEntity* entity) : NTickableBase(NTickGroup_Game), entity(entity) {}

	void Tick_CalcUpdate(float, unsigned char) override {}
	// Clearing the entity at the end makes later commits return early, so a second frame queues no
	// second "probe".
	void Tick_CommitUpdate(float, unsigned char) override
	{
		if (!entity)
			return;
		entity->GetComponent<NDeleteComponent>()->TryDelete(EDeletionMode_Delete, NDefFileNode());
		// The handle is taken while the entity still exists. The action receives it as its self,
		// and whether it still resolves by then tells the test if the deletion came first.
		NLogicCore::DeferAction(NString("probe"), entity->GetHandle(), NHandle());
		entity = nullptr;
	}

	NEntity* entity;
};

// The test does not set this back, so the counts it expects are totals since the process began.
int probeRuns = 0;
bool probeFoundItsEntity = false;

// Answers to "probe" alone and returns false for any other action name, leaving the counters
// untouched.
bool Probe(const NHashedString& name, const NUtilVector<NString>&, NHandle self, NHandle)
{
	if (!(name == NHashedString("probe")))
		return false;
	++probeRuns;
	// The handle converts to null once the entity it was taken from is gone.
	probeFoundItsEntity = static_cast<NRTTIBase*>(self) != nullptr;
	return true;
}

// The frames and the three materials that take part in the swap.
struct CompositeParts
{
	// The test creates and deletes the two targets itself. The materials below are members and die
	// with this struct, so the game must not run a frame with pointers to them after that.
	NRenderTarget* frame1 = nullptr;
	NRenderTarget* frame2 = nullptr;
	CompositeMaterial composite;
	ScreenMaterial screen;
	MonitorMaterial monitor;
};

// The game's own frames and materials, put back when the test's are done with.
struct GameParts
{
	explicit GameParts(HalcyraGame* owner)
	    : game(owner), frame1(owner->compositeFrame1), frame2(owner->compositeFrame2),
	      composite(owner->compositeMaterial), screen(owner->screenMaterial), monitor(owner->monitorMaterial)
	{
	}
	// Being a destructor, this also runs when a failed ASSERT leaves the test early. The tests
	// declare their GameParts before their CompositeParts, so the lent materials are destroyed
	// first and the game's pointers are restored straight after, with no frame in between.
	~GameParts()
	{
		game->compositeFrame1 = frame1;
		game->compositeFrame2 = frame2;
		game->compositeMaterial = composite;
		game->screenMaterial = screen;
		game->monitorMaterial = monitor;
	}

	HalcyraGame* game;
	NRenderTarget* frame1;
	NRenderTarget* frame2;
	CompositeMaterial* composite;
	ScreenMaterial* screen;
	MonitorMaterial* monitor;
};

// A false flag gives the game nulls for that group, which is how a test acts out frames or
// materials that are not loaded.
void Give(HalcyraGame* game, CompositeParts& parts, bool frames, bool materials)
{
	game->compositeFrame1 = frames ? parts.frame1 : nullptr;
	game->compositeFrame2 = frames ? parts.frame2 : nullptr;
	game->compositeMaterial = materials ? &parts.composite : nullptr;
	game->screenMaterial = materials ? &parts.screen : nullptr;
	game->monitorMaterial = materials ? &parts.monitor : nullptr;
}

// False stands for composite frame 1 and true for frame 2; the three materials must agree.
void ExpectMaterials(const CompositeParts& parts, bool index)
{
	EXPECT_EQ(parts.composite.compositeFrameIndex, index);
	EXPECT_EQ(parts.screen.compositeFrameIndex, index);
	EXPECT_EQ(parts.monitor.compositeFrameIndex, index);
}
} // namespace

using HalcyraFrameGL = HalcyraGameFixture;

TEST_F(HalcyraFrameGL, ADeferredActionQueuedInAStepRunsAfterThatStepsDeletions)
{
	StartGame();
	NLogicApplicator::AddActionCallback(Probe);
	NEntity* doomed = new NEntity();
	doomed->AddComponent<NDeleteComponent>();
	halcyra->dynamicEntities.push(doomed);
	StepScript script(doomed);
	halcyra->RunFrame();
	EXPECT_EQ(probeRuns, 1);
	EXPECT_FALSE(probeFoundItsEntity) << "the entity was deleted before the action ran";
	EXPECT_EQ(halcyra->dynamicEntities.count, 0u);
	halcyra->RunFrame();
	EXPECT_EQ(probeRuns, 1) << "the queue is emptied";
}

TEST_F(HalcyraFrameGL, TheCompositePassWritesFrameOneFirstAndThenAlternates)
{
	StartGame();
	GameParts own(halcyra);
	NRenderPass* pass = NRenderer::Instance->CreateRenderPass(NHashedString("Composite Pass"));
	// Starting from an empty list makes the first swap add the target itself, taking the count
	// from 0 to 1; later swaps must replace it and not add another.
	pass->targets.clear();
	CompositeParts parts;
	parts.frame1 = new NRenderTarget(NHashedString("Composite Frame 1"), 256, 224, NTF_RGBA, false, true);
	parts.frame2 = new NRenderTarget(NHashedString("Composite Frame 2"), 256, 224, NTF_RGBA, false, true);
	Give(halcyra, parts, true, true);
	for (int frame = 1; frame <= 4; ++frame)
	{
		SCOPED_TRACE(frame);
		halcyra->RunFrame();
		// Frame 1 gives false and the first target, frame 2 gives true and the second, frame 3 is
		// back at the first.
		const bool second = frame % 2 == 0;
		ASSERT_EQ(pass->targets.count, 1u);
		EXPECT_EQ(pass->targets[0], second ? parts.frame2 : parts.frame1);
		ExpectMaterials(parts, second);
	}
	// A pass that has a target of its own already gets the frame in its place.
	pass->targets[0] = nullptr;
	// Four frames have ended on the second target, so the fifth swap brings the first. The engine
	// update is enough for it; no whole frame is needed.
	halcyra->update_engine();
	EXPECT_EQ(pass->targets[0], parts.frame1);
	EXPECT_EQ(pass->targets.count, 1u);
	// The game and the pass must both let go of the targets before they are deleted below.
	Give(halcyra, parts, false, false);
	pass->targets.clear();
	delete parts.frame1;
	delete parts.frame2;
}

TEST_F(HalcyraFrameGL, TheSwapPassesOverWhatIsNotThereYet)
{
	StartGame();
	GameParts own(halcyra);
	NRenderer::Instance->DestroyRenderPass(NHashedString("Composite Pass"));
	CompositeParts parts;
	parts.frame1 = new NRenderTarget(NHashedString("Composite Frame 1"), 256, 224, NTF_RGBA, false, true);
	parts.frame2 = new NRenderTarget(NHashedString("Composite Frame 2"), 256, 224, NTF_RGBA, false, true);

	Give(halcyra, parts, true, true);
	halcyra->RunFrame();
	halcyra->RunFrame();
	// No pass: the materials still alternate.
	ExpectMaterials(parts, true);

	NRenderPass* pass = NRenderer::Instance->CreateRenderPass(NHashedString("Composite Pass"));
	// The third swap, so the index is due to go back to false even though there are no frames to
	// hand out.
	Give(halcyra, parts, false, true);
	halcyra->RunFrame();
	EXPECT_EQ(pass->targets.count, 0u) << "no frames: the pass keeps its targets";
	ExpectMaterials(parts, false);

	Give(halcyra, parts, true, false);
	halcyra->RunFrame();
	ASSERT_EQ(pass->targets.count, 1u) << "no materials: the pass still alternates";
	EXPECT_EQ(pass->targets[0], parts.frame2);
	// The fourth swap moved the pass to frame 2, but the game could not reach the materials, so
	// they keep the false of the swap before.
	ExpectMaterials(parts, false);

	Give(halcyra, parts, false, false);
	pass->targets.clear();
	delete parts.frame1;
	delete parts.frame2;
}

TEST_F(HalcyraFrameGL, PausingTurnsTheSynthesizerDownAndResumingBringsItBackToFull)
{
	StartGame();
	NStreamingAudio_NMS* synth = halcyra->musicSynth;
	ASSERT_NE(synth, nullptr) << "start-up loads the synthesizer";
	// Pausing and resuming must also work while there is no synthesizer.
	halcyra->musicSynth = nullptr;
	halcyra->PauseGame(true);
	halcyra->PauseGame(false);
	halcyra->musicSynth = synth;
	halcyra->musicSynth->SetVolume(0.6f);
	halcyra->PauseGame(true);
	EXPECT_EQ(halcyra->musicSynth->GetVolume(), 0.35f);
	// Pauses nest. With two pauses one resume leaves the volume at 0.35, and the second sets it to
	// 1.0, not to the 0.6 it had before.
	halcyra->PauseGame(true);
	halcyra->PauseGame(false);
	EXPECT_EQ(halcyra->musicSynth->GetVolume(), 0.35f) << "still paused once";
	halcyra->PauseGame(false);
	EXPECT_EQ(halcyra->musicSynth->GetVolume(), 1.0f) << "full, whatever it was before the pause";
}

TEST_F(HalcyraFrameGL, QuittingLetsTheSynthesizerGoAndPausesAfterwardsLeaveItAlone)
{
	StartGame();
	ASSERT_NE(halcyra->musicSynth, nullptr);
	halcyra->QuitGame();
	EXPECT_EQ(halcyra->musicSynth, nullptr);
	EXPECT_EQ(NAudioMgr::Instance->GetSound(NHashedString("MultiSynth")), nullptr);
	EXPECT_TRUE(NCore::WantsToQuit);
	// The synthesizer has been handed over for deletion: nothing may reach it any more.
	halcyra->PauseGame(true);
	halcyra->PauseGame(false);
	// A second quit finds the pointer already null and must cope with that.
	halcyra->QuitGame();
	EXPECT_EQ(halcyra->musicSynth, nullptr);
}

TEST_F(HalcyraFrameGL, TheMenuCloserClosesEveryMenuInTheNextEngineFrame)
{
	StartGame();
	UseSteadyFrames();
	NMenuMgr* menus = NMenuMgr::GetInstance();
	menus->OpenMenu(new NGameMenu(), MenuNavigation_Forward);
	menus->OpenMenu(new NGameMenu(), MenuNavigation_Forward);
	halcyra->RunFrame();
	ASSERT_EQ(menus->menuStack.count, 2u);
	NSubroutineMgr::GetInstance()->RunSubroutine(new HackMenuCloser(), NHashedString("HACK_MENU_CLOSER"), -1);
	EXPECT_TRUE(NSubroutineMgr::Instance->IsSubroutineRunning(NHashedString("HACK_MENU_CLOSER")));
	// In this frame the closer runs and ends, but it only leaves a CloseAll request in the queue.
	// The navigation is therefore still the Forward of the opened menus.
	halcyra->RunFrame();
	EXPECT_FALSE(NSubroutineMgr::Instance->IsSubroutineRunning(NHashedString("HACK_MENU_CLOSER")));
	ASSERT_EQ(menus->requestQueue.count, 1u);
	EXPECT_EQ(menus->requestQueue[0].type, NMenuMgr::APIMessage::CloseAll);
	EXPECT_EQ(menus->navigation, MenuNavigation_Forward);
	// Eight steady frames of 0.0625 seconds give the closing half a second.
	for (int frame = 0; frame < 8; ++frame)
		halcyra->RunFrame();
	EXPECT_EQ(menus->menuStack.count, 0u) << "once the top menu has faded out";
	EXPECT_TRUE(menus->Empty());
}
