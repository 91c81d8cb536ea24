/*
 * Sets up and runs one scripted playtest in the constructor, then gives access to what it left
 * behind. The script and its built routes go into the scratch folder and the settings into a fresh
 * user folder before the game starts; the accessors read from those same folders, so they work
 * only while the object lives.
 */
#include "PlaytestScriptRun.h"

#include <cstdlib>
#include <filesystem>

#include "NINIFile.h"
#include "TestFiles.h"
#include "ToolRun.h"

namespace
{
const char* const ROUTES = HALCYRA_SOURCE_DIR "/tests/data/routes/";

// The per-user folder's game folder, as the engine names it.
const char* const GAME_FOLDER = "Brightcairn/Quintarra/";
} // namespace

PlaytestScriptRun::PlaytestScriptRun(const Setup& setup)
{
	const std::string script = scratch.File("script.txt");
	WriteBytes(script, ReadBytes(ROUTES + setup.script));
	for (const std::string& route : setup.routes)
	{
		// Built into the script's own folder, where playtest looks for the routes it plays. On
		// failure the game is never started: status stays -1 and err holds routetool's message.
		const ToolRun built(ROUTETOOL_PATH, {"build", ROUTES + route + ".txt", scratch.File(route + ".nir")});
		if (built.status != 0)
		{
			err = built.err;
			return;
		}
	}
	std::filesystem::create_directories(UserFile("Config"));
	WriteBytes(UserFile("Config/Config.ini"), "[Video]\r\nCRTSim: false\r\nFullscreen: false\r\nWidthWindowed: 256\r\n"
	                                          "HeightWindowed: 224\r\n");
	const std::string report = scratch.File("report.ini");
	// The arguments of timeout: the limit first, then the program to run. It passes on playtest's
	// exit status, or gives 124 when the time ran out.
	std::vector<std::string> args{RUN_SECONDS, PLAYTEST_PATH, "--script", script, "--shots", scratch.File("shots")};
	if (setup.steps > 0)
		args.insert(args.end(), {"--steps", std::to_string(setup.steps), "--report", report});
	args.push_back("--");
	args.insert(args.end(), setup.commandLine.begin(), setup.commandLine.end());

	// Points the game at the temporary user folder, so the run neither reads nor changes the real
	// one.
	const ToolRun run("/usr/bin/timeout", args, true, {"XDG_DATA_HOME=" + user.Path()});
	status = run.status;
	out = run.out;
	err = run.err;
	reportBytes = ReadBytes(report);
}

std::string PlaytestScriptRun::Report(const char* key) const
{
	NINIFile file;
	NString value;
	const std::string report = scratch.File("report.ini");
	file.LoadINIFile(report.c_str(), true, false, true);
	return file.GetEntry(NHashedString("Playtest"), NHashedString(key, true), value) ? value.GetText() : "";
}

ShotPicture PlaytestScriptRun::CleanShot(const std::string& name) const
{
	return ShotPicture(CleanShotBytes(name));
}

std::string PlaytestScriptRun::CleanShotBytes(const std::string& name) const
{
	return ReadBytes(scratch.File("shots/" + name + "_clean.bmp"));
}

std::string PlaytestScriptRun::UserFile(const std::string& name) const
{
	return user.File(GAME_FOLDER + name);
}
