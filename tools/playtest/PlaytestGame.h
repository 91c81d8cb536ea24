#pragma once

#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "PictureFit.h"
#include "PlaytestScript.h"
#include "ScriptInput.h"
#include "ScriptPad.h"

// The harness run for a report: after the asked steps of play it stages a screenshot, writes
// where the player is as an INI file, and quits once the screenshot is taken.
class PlaytestGame : public GameHarness
{
public:
	// With no steps the game plays until it is closed.
	PlaytestGame(Options options, int steps, std::string reportPath);

	// The script's events, each sent at the start of its engine frame; shots go into the folder as
	// "<name>_window.bmp" and "<name>_clean.bmp", with where the player was in "<name>_place.ini". The run ends at its quit, or a while after the
	// last event.
	void UseScript(PlaytestScript script, std::string shotsFolder);

	void update_game() override;
	// This frame's script events, before the game polls its events.
	bool isRunning() override;
	// The shots of this frame, once it is drawn.
	void postrender() override;

	// Frames after the script's last event before a run without quit ends.
	static constexpr int FRAMES_AFTER_SCRIPT = 600;

private:
	void RunScriptFrame();
	void Send(const PlaytestScript::Event& event);
	void Shoot(const std::string& name);
	// The script's end: quit, or the frame bound.
	void EndScript();

	void Report(const Step& step);
	// Where the player is, as an INI file: the report's, and each shot's "<name>_place.ini".
	void WritePlace(const std::string& path, const Step& step) const;
	// Where the 256 x 224 frame shows in the window's picture.
	PictureFit::Rect FrameRect() const;

	int steps = 0;
	std::string reportPath;
	bool reported = false;
	// Frames since the report, bounded in case no frame is drawn to take the screenshot from.
	int framesSinceReport = 0;

	std::optional<PlaytestScript> script;
	std::string shotsFolder;
	ScriptInput input;
	ScriptPad pad;
	size_t nextEvent = 0;
	int engineFrame = 0;
	// A click lets go of the button in the frame after it pressed it.
	bool clickHeld = false;
	bool scriptEnded = false;
	// The end waits a frame, so that the shots of the frame before are drawn.
	bool endDue = false;
	std::vector<std::string> shotsDue;
};
