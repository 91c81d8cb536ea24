/*
 * Runs one frame: upkeep measures time, splits it into game steps, polls input and runs the
 * engine's ticks; the game steps, hotkeys and captions, render ticks and drawing follow if
 * shouldUpdate allows it. The deltas and the step count are set in upkeep and read by what comes
 * after, so it has to run first. The frame-rate ring filled in one frame feeds the startup
 * throttling of the next.
 */
#include "NBaseGame.h"

#include <SDL.h>

#include <cmath>

#include "NAudioMgr.h"
#include "NControlConfig.h"
#include "NInputHandler.h"
#include "NInputRecorder.h"
#include "NLogger.h"
#include "NMenuMgr.h"
#include "NRenderer.h"
#include "NSteamworks.h"
#include "NStringMgr.h"
#include "NSubroutineMgr.h"
#include "NTickableBase.h"
#include "NTickableManager.h"

namespace
{
void TickList(unsigned char list, float delta)
{
	NTickableManager* ticks = NTickableManager::GetInstance();
	ticks->Tick_Presort(list);
	ticks->Tick_CalcUpdate(delta, list);
	ticks->Tick_CommitUpdate(delta, list);
}

const char* Met(bool condition)
{
	return condition ? "MET" : "not met";
}
} // namespace

void NBaseGame::RunFrame()
{
	upkeep();
	if (shouldUpdate())
	{
		// The count is read again before every step: a step may change it.
		for (int step = 0; step < stepCount; ++step)
		{
			gameTime += stepDelta;
			update_game();
		}
		// Drawing time runs ahead of the last step by the unspent fraction: two steps of 0.02 from
		// 1.00 reach 1.04, and an alpha of 0.5 makes it 1.05.
		renderTime = gameTime + interpolationAlpha * GetEffFixedGameDeltaTime();
		update_engine();
		update_render();
		prerender();
		render();
		postrender();
	}
	DispatchCachedSDLEvents();
	// Yields without sleeping: the swap interval paces the loop.
	SDL_Delay(0);
}

void NBaseGame::upkeep()
{
	gTimer->update();
	absoluteTime = gTimer->getAbsoluteTime();
	rawDelta = (float)gTimer->delta;
	engineDelta = fixedEngineDelta > 0.0f ? fixedEngineDelta : rawDelta;
	DoStartupThrottling(engineDelta);
	engineTime += engineDelta;
	if (fixedEngineDelta > 0.0f && engineDelta > 0.0f)
	{
		engineDelta = fixedEngineDelta;
	}
	if (GamePaused())
	{
		// One step of no length; the accumulated fraction waits for the game to go on.
		gameDelta = stepDelta = frameGameDelta = 0.0f;
		stepCount = 1;
	}
	else
	{
		SplitGameDelta();
	}
	NInputHandler::GetInstance()->poll(engineDelta, NControlConfig::GetInstance()->primaryDevice);
	NControlConfig::GetInstance()->Tick(engineDelta, engineTime, NControlPass_EngineFrame);
	NStringMgr::GetInstance()->update();
	NAudioMgr::GetInstance()->Update();
	RunEngineTicks();
}

// The frame's game time, capped and scaled, as whole fixed steps or as one step of its own
// length.
void NBaseGame::SplitGameDelta()
{
	float delta = engineDelta;
	// Caps a stall: with a limit of 0.05 a frame of 0.2 s moves the game by only 0.05 s, before
	// the time scales apply.
	if (maxGameDelta > 0.0f && engineDelta >= maxGameDelta)
	{
		delta = maxGameDelta;
	}
	delta = delta * dialogTimeScale * slowMotion;
	frameGameDelta = gameDelta = delta;
	gameTimeTotal += delta;
	const float step = GetEffFixedGameDeltaTime();
	if (step <= 0.0f)
	{
		stepDelta = delta;
		stepAccumulator = 0.0f;
		interpolationAlpha = 1.0f;
		stepCount = 1;
		return;
	}
	stepDelta = step;
	// With steps of 0.02 and an empty accumulator, a delta of 0.05 gives two steps, leaves about
	// 0.01 for the next frame and an alpha of about 0.5.
	stepAccumulator += delta;
	stepCount = 0;
	while (stepAccumulator >= step && stepCount < MaxStepsPerFrame)
	{
		stepAccumulator -= step;
		++stepCount;
	}
	if (stepAccumulator >= step)
	{
		// A tiny step or a long stall would otherwise hold the frame for ever.
		stepAccumulator = std::fmod(stepAccumulator, step);
		if (!stepLimitLogged)
		{
			stepLimitLogged = true;
			NLogger::Log(Text("More than %d game steps were due in one frame; the game time beyond them is dropped",
			                  MaxStepsPerFrame));
		}
	}
	interpolationAlpha = stepAccumulator / step;
	// A time scale of zero or the startup throttling still gets one step of no length, so
	// update_game runs; a short frame whose time is only saved up runs none.
	if (stepCount == 0 && delta <= 0.0f)
	{
		stepCount = 1;
		stepDelta = 0.0f;
	}
}

void NBaseGame::RunEngineTicks()
{
	TickList(NTickGroup_Engine, engineDelta);
	if (NSubroutineMgr::Instance)
	{
		NSubroutineMgr::Instance->Update_Engine(engineTime, engineDelta);
	}
	NMenuMgr::GetInstance()->Update(engineTime);
	NSteamworks::GetInstance()->Tick();
}

float NBaseGame::GetEffFixedGameDeltaTime()
{
	return NInputRecorder::GetInstance()->state != 0 ? RecorderStepDelta : fixedGameDelta;
}

// Zeroes the caller's delta, so engine and game time stand still, until a frame is shorter than
// 0.1 s with an average above 10 a second, or 5 s have passed. A 0.02 s frame at an average of 12
// ends it for good.
void NBaseGame::DoStartupThrottling(float& delta)
{
	if (throttlingDone)
	{
		return;
	}
	const float average = frameTimeSum / (float)GetNumFrameTimes();
	const bool steady = rawDelta < 0.1f;
	const bool fast = average > 10.0f;
	const bool late = absoluteTime > 5.0f;
	if (!(steady && fast) && !late)
	{
		delta = 0.0f;
		return;
	}
	NLogger::Log(Text("#### Startup throttling threshold reached.\r\n"
	                  "####     True delta: %f (%s)\r\n"
	                  "####     True absolute: %f (%s)\r\n"
	                  "####     Average FPS: %f (%s)",
	                  rawDelta, Met(steady), absoluteTime, Met(late), average, Met(fast)));
	throttlingDone = true;
	OnStartupThrottlingDisabled();
}

void NBaseGame::OnStartupThrottlingDisabled() {}

void NBaseGame::update_game()
{
	NControlConfig::GetInstance()->Tick(stepDelta, gameTime, NControlPass_GameStep);
	TickList(NTickGroup_Game, stepDelta);
	if (NSubroutineMgr::Instance)
	{
		NSubroutineMgr::Instance->Update_Game(gameTime, stepDelta);
	}
	DeleteMarkedEntities();
	if (GameWantsDebugCameraMovement())
	{
		DoDebugCameraMovement();
	}
}

void NBaseGame::update_render()
{
	// Runs once a frame, so it takes the frame's whole scaled time and not the length of a step.
	TickList(NTickGroup_Render, gameDelta);
}

void NBaseGame::prerender() {}

void NBaseGame::postrender() {}

void NBaseGame::render()
{
	NRenderer* renderer = NRenderer::Instance;
	if (WantsToQuit || !renderer || !renderer->initialised)
	{
		return;
	}
	if (renderer->deviceLost)
	{
		NLogger::LogFileOnly("### Resetting due to inability to render due to lost device");
		ResetRenderer();
		return;
	}
	if (DelayPresentation)
	{
		// Shows the image drawn in the previous frame; the one drawn below waits for the next.
		renderer->Present();
	}
	renderer->Begin();
	renderer->RenderAll(gNullStr);
	renderer->End();
	if (!DelayPresentation)
	{
		renderer->Present();
	}
	// A staged shot survives the early returns above and is taken at the next frame that is drawn.
	if (screenshotStaged)
	{
		SaveScreenshot_Legacy();
		UnstageScreenshot();
	}
}

// Each ring keeps its running sum beside it; the averages divide by the whole ring.
void NBaseGame::TickFrameTimes()
{
	const int size = GetNumFrameTimes();
	if (rawDelta <= 0.0f || !frameTimes || size <= 0)
	{
		return;
	}
	const float rate = 1.0f / rawDelta;
	frameTimeSum += rate - frameTimes[frameTimeIndex];
	frameTimes[frameTimeIndex] = rate;
	frameTimeIndex = (frameTimeIndex + 1) % size;
}

void NBaseGame::TickStepNums()
{
	const int size = GetNumStepNums();
	if (!stepNums || size <= 0)
	{
		return;
	}
	stepNumSum += (float)stepCount - stepNums[stepNumIndex];
	stepNums[stepNumIndex] = (float)stepCount;
	stepNumIndex = (stepNumIndex + 1) % size;
}

// The mean of the frames' rates, not frames over time: 0.01 s and 0.03 s count as 100 and 33.3,
// which gives about 66.7 rather than 50.
float NBaseGame::GetAverageFPS()
{
	return frameTimeSum / (float)GetNumFrameTimes();
}

float NBaseGame::GetAverageGameSteps()
{
	return stepNumSum / (float)GetNumStepNums();
}

void NBaseGame::StageScreenshot()
{
	screenshotStaged = true;
}

void NBaseGame::UnstageScreenshot()
{
	screenshotStaged = false;
}
