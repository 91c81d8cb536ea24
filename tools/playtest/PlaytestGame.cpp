#include "PlaytestGame.h"

#include <climits>
#include <cstdio>
#include <utility>

#include "NINIFile.h"
#include "NLogger.h"
#include "NPhysicsComponent.h"
#include "NResSensTarget.h"
#include "NStringMgr.h"
#include "Player.h"

namespace
{
const char* const SECTION = "Playtest";
// The screenshot is taken as the report's frame is drawn; a few frames more mean none will be.
const int FRAMES_FOR_SCREENSHOT = 8;

std::string Number(float value)
{
	char text[32];
	std::snprintf(text, sizeof(text), "%.9g", (double)value);
	return text;
}
} // namespace

PlaytestGame::PlaytestGame(Options givenOptions, int givenSteps, std::string givenReport)
    : GameHarness(
          [&]
          {
	          givenOptions.steps = INT_MAX;
	          givenOptions.observer = [this](const Step& step)
	          {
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
	frame.left += glass.left;
	frame.top += glass.top;
	return frame;
}

void PlaytestGame::Report(const Step& step)
{
	reported = true;
	char word[] = "screenshot";
	NUtilVector<char*> tokens;
	tokens.push(word);
	runConsoleCommand(tokens);
	if (reportPath.empty())
		return;
	NINIFile report;
	auto put = [&](const char* key, const std::string& value)
	{ report.CreateEntry(NHashedString(SECTION), NHashedString(key, true), NString(value.c_str())); };
	put("Map", step.map.GetText());
	put("RoomX", std::to_string(step.room.x));
	put("RoomY", std::to_string(step.room.y));
	put("X", Number(step.position.x));
	put("Y", Number(step.position.y));
	const bool grounded = step.player && step.player->physicsComp && step.player->physicsComp->grounded;
	put("Grounded", grounded ? "1" : "0");
	put("Swimming", SWIMMING_MOTION ? "1" : "0");
	put("Overworld", OVERWORLD_MOTION ? "1" : "0");
	put("Deaths", std::to_string(step.player ? step.player->GetDeaths() : 0));
	put("Steps", std::to_string(step.index + 1));
	const PictureFit::Rect frame = FrameRect();
	put("FrameLeft", std::to_string((int)frame.left));
	put("FrameTop", std::to_string((int)frame.top));
	put("FrameWidth", std::to_string((int)frame.width));
	put("FrameHeight", std::to_string((int)frame.height));
	if (!report.SaveINIFile(reportPath.c_str()))
		NLogger::Log(Text("The playtest report %s could not be written", reportPath.c_str()));
}
