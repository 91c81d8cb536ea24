/*
 * Plays the game through the harness and gets results out of it in two separate ways. The observer
 * counts steps of play and, at the asked one, stages a screenshot and writes the place report;
 * update_game then waits for the screenshot before finishing. A script works by engine frames
 * instead: isRunning sends the frame's events ahead of the base class's check, shots are only
 * queued, and postrender writes them once the frame is drawn. Both ways end in Finish().
 */
#include "PlaytestGame.h"

#include <climits>
#include <cstdio>
#include <utility>

#include "NImage.h"
#include "NINIFile.h"
#include "NInputRecorder.h"
#include "NLogger.h"
#include "NPhysicsComponent.h"
#include "NResSensTarget.h"
#include "NStringMgr.h"
#include "NWindowSub.h"
#include "Player.h"

namespace
{
const char* const SECTION = "Playtest";
// The screenshot is taken as the report's frame is drawn; a few frames more mean none will be.
const int FRAMES_FOR_SCREENSHOT = 8;

std::string Number(float value)
{
	// Nine significant digits are enough to read the same float back. The longest such text, like
	// "-1.17549435e-38", fits well within the 32 characters.
	char text[32];
	std::snprintf(text, sizeof(text), "%.9g", (double)value);
	return text;
}
} // namespace

PlaytestGame::PlaytestGame(Options givenOptions, int givenSteps, std::string givenReport)
    : GameHarness(
          [&]
          {
	          // The lambda is called on the spot because the options must be changed before the
	          // base class takes them. The harness gets INT_MAX for its count, while the asked
	          // count stays in this class's own steps.
	          givenOptions.steps = INT_MAX;
	          // The observer holds this while the base is still being built, so it must not be
	          // called before the constructor ends: steps and reported are set only after the
	          // base.
	          givenOptions.observer = [this](const Step& step)
	          {
		          // Indexes count from 0: with steps at 100 the report comes at index 99. With
		          // steps at 0 no index matches, so no report is made.
		          if (!reported && step.index + 1 == steps)
			          Report(step);
	          };
	          return std::move(givenOptions);
          }()),
      steps(givenSteps), reportPath(std::move(givenReport))
{
}

void PlaytestGame::update_game()
{
	// The counter goes up only while the screenshot is still staged. If it stays staged, the ninth
	// update after the report ends the run; if it has been taken, the next update does.
	if (reported && (!screenshotStaged || ++framesSinceReport > FRAMES_FOR_SCREENSHOT))
	{
		if (screenshotStaged)
			NLogger::Log("No frame was drawn for the playtest's screenshot; the run ends without it");
		Finish();
		return;
	}
	GameHarness::update_game();
}

// The flat picture as its material fits it to the window; the television's picture on its glass,
// whose curve bends its edges a little.
PictureFit::Rect PlaytestGame::FrameRect() const
{
	// Without a final target the sizes are zero rather than a null pointer being read.
	const float width = finalTarget ? (float)finalTarget->width : 0.0f;
	const float height = finalTarget ? (float)finalTarget->height : 0.0f;
	const float overscan = PictureFit::OverscanScale(Overscan);
	if (!CRTSim)
		return PictureFit::Placement(width, height, PictureFit::FlatScalar(logicalAspect, PixelAspectRatio),
		                             PictureFit::FlatOffset(logicalAspect, PixelAspectRatio), overscan);
	const PictureFit::Rect glass = PictureFit::Glass(width, height);
	PictureFit::Rect frame =
	    PictureFit::Placement(glass.width, glass.height, PictureFit::GlassScalar(PixelAspectRatio),
	                          PictureFit::GlassOffset(PixelAspectRatio), overscan);
	// The placement was worked out within the glass, so its corner is moved by the glass's own: a
	// frame at 10 on a glass at 40 lies at 50 in the window.
	frame.left += glass.left;
	frame.top += glass.top;
	return frame;
}

void PlaytestGame::Report(const Step& step)
{
	// Set first, so that no further step reports again and update_game starts to wait for the
	// screenshot.
	reported = true;
	// The tokens hold char*, which a string literal does not convert to, hence the local array; it
	// has to outlive the command call.
	char word[] = "screenshot";
	NUtilVector<char*> tokens;
	tokens.push(word);
	runConsoleCommand(tokens);
	if (!reportPath.empty())
		WritePlace(reportPath, step);
}

void PlaytestGame::WritePlace(const std::string& path, const Step& step) const
{
	NINIFile report;
	auto put = [&](const char* key, const std::string& value)
	{ report.CreateEntry(NHashedString(SECTION), NHashedString(key, true), NString(value.c_str())); };
	put("Map", step.map.GetText());
	put("RoomX", std::to_string(step.room.x));
	put("RoomY", std::to_string(step.room.y));
	put("X", Number(step.position.x));
	put("Y", Number(step.position.y));
	// Without a player or its physics component the report says 0 here, and Deaths below falls
	// back to 0 in the same way.
	const bool grounded = step.player && step.player->physicsComp && step.player->physicsComp->grounded;
	put("Grounded", grounded ? "1" : "0");
	put("Swimming", SWIMMING_MOTION ? "1" : "0");
	put("Overworld", OVERWORLD_MOTION ? "1" : "0");
	put("Deaths", std::to_string(step.player ? step.player->GetDeaths() : 0));
	put("Steps", std::to_string(step.index + 1));
	const PictureFit::Rect frame = FrameRect();
	// The casts cut the fraction off: 12.8 is written as 12.
	put("FrameLeft", std::to_string((int)frame.left));
	put("FrameTop", std::to_string((int)frame.top));
	put("FrameWidth", std::to_string((int)frame.width));
	put("FrameHeight", std::to_string((int)frame.height));
	if (!report.SaveINIFile(path.c_str()))
		NLogger::Log(Text("The playtest report %s could not be written", path.c_str()));
}

void PlaytestGame::UseScript(PlaytestScript given, std::string folder)
{
	script = std::move(given);
	shotsFolder = std::move(folder);
}

// The script's frames count from the first whose engine time runs: how many frames the start-up
// throttling holds at no time depends on how fast the machine starts, and would shift every
// timed picture against the events.
bool PlaytestGame::isRunning()
{
	if (script && !scriptEnded && throttlingDone)
		RunScriptFrame();
	return GameHarness::isRunning();
}

void PlaytestGame::RunScriptFrame()
{
	// The pad is attached only if the input opened. A failure leaves engineFrame at 0, but
	// EndScript sets scriptEnded, so this is not tried again.
	if (engineFrame == 0 && (!input.Open(window ? window->window : nullptr) || !pad.Attach()))
	{
		NLogger::Log("The playtest script needs an X server with XTest and a virtual pad for its input; the run "
		             "ends");
		EndScript();
		return;
	}
	// The frames before drew the title's static, which takes rand() numbers, as many more as the
	// throttling lasted.
	if (engineFrame == 0)
		Reseed();
	// A quit at frame 50 only sets endDue; frame 50 is still drawn and its shots written, and the
	// call for frame 51 ends the run here.
	if (endDue)
	{
		EndScript();
		return;
	}
	// The release comes before this frame's events, so that a new click in the very next frame is
	// a fresh press.
	if (clickHeld)
		input.Button(false);
	clickHeld = false;
	const std::vector<PlaytestScript::Event>& events = script->Events();
	// This relies on the events being in frame order and on engineFrame rising by one from 0, so
	// no event is stepped over. Events that share a frame go out in script order, and those after
	// a quit are dropped.
	for (; nextEvent < events.size() && events[nextEvent].frame == engineFrame && !endDue; ++nextEvent)
		Send(events[nextEvent]);
	input.Sync();
	// With the last event at frame 100 the run is bounded at frame 700; a script without events
	// has -1 as its last frame and stops at 599.
	if (!endDue && engineFrame >= script->LastFrame() + FRAMES_AFTER_SCRIPT)
	{
		NLogger::Log(Text("The playtest script ended at frame %d without quit; the run ends at frame %d",
		                  script->LastFrame(), engineFrame));
		Shoot("bound");
		endDue = true;
	}
	++engineFrame;
}

void PlaytestGame::Send(const PlaytestScript::Event& event)
{
	using Kind = PlaytestScript::Event::Kind;
	switch (event.kind)
	{
	case Kind::Key:
		input.Key(event.code, event.down);
		break;
	case Kind::Click:
		// As the menus place their widgets: menu units over the canvas's units per pixel.
		input.MoveTo((int)(event.x / canvasUnitsPerPixelX - canvasOffsetX),
		             (int)(event.y / canvasUnitsPerPixelY - canvasOffsetY));
		input.Button(true);
		clickHeld = true;
		break;
	case Kind::Pad:
		pad.Press((int)event.code, event.down);
		break;
	case Kind::Type:
		for (char c : event.text)
			if (!input.Type(c))
				NLogger::Log(Text("Frame %d: no key types the character %d; it is passed over", event.frame, (int)c));
		break;
	case Kind::Play:
	{
		NInputRecorder* recorder = NInputRecorder::GetInstance();
		// Any route still playing is stopped before the new one is loaded, because playback is
		// started with a toggle.
		recorder->StopRecordingPlayback();
		if (recorder->LoadFromDisk(event.text.c_str()))
			recorder->TogglePlayback();
		else
			NLogger::Log(Text("Frame %d: the route %s could not be read; play goes on without it", event.frame,
			                  event.text.c_str()));
		break;
	}
	case Kind::Shot:
		Shoot(event.text);
		break;
	case Kind::Quit:
		endDue = true;
		break;
	}
}

void PlaytestGame::Shoot(const std::string& name)
{
	// Only the name is kept, since the frame to be pictured has not been drawn yet.
	shotsDue.push_back(name);
}

void PlaytestGame::EndScript()
{
	scriptEnded = true;
	Finish();
}

void PlaytestGame::postrender()
{
	GameHarness::postrender();
	for (const std::string& name : shotsDue)
	{
		const struct
		{
			NRenderTarget* target;
			const char* suffix;
		} pictures[] = {{finalTarget, "_window.bmp"}, {cleanFrame, "_clean.bmp"}};
		for (const auto& picture : pictures)
		{
			const std::string path = shotsFolder + "/" + name + picture.suffix;
			NImage image;
			if (picture.target)
				picture.target->CopyToImage(image);
			// A missing target is logged like a failed save, and the other picture and the place
			// file are still attempted.
			if (!picture.target || !image.saveBMP(path.c_str()))
				NLogger::Log(Text("The playtest shot %s could not be written", path.c_str()));
		}
		WritePlace(shotsFolder + "/" + name + "_place.ini", CurrentStep());
	}
	// Without this the same shots would be written over again with each later frame.
	shotsDue.clear();
}
