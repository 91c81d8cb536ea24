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
          [&] {
	          givenOptions.steps = INT_MAX;
	          givenOptions.observer = [this](const Step& step) {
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
	auto put = [&](const char* key, const std::string& value) {
		report.CreateEntry(NHashedString(SECTION), NHashedString(key, true), NString(value.c_str()));
	};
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
	const int width = finalTarget ? finalTarget->width : 0;
	const int height = finalTarget ? finalTarget->height : 0;
	put("FrameLeft", "0");
	put("FrameTop", "0");
	put("FrameWidth", std::to_string(width));
	put("FrameHeight", std::to_string(height));
	if (!report.SaveINIFile(reportPath.c_str()))
		NLogger::Log(Text("The playtest report %s could not be written", reportPath.c_str()));
}
