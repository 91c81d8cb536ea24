// playtest [--play r.nir] [--record out.nir] [--steps N] [--report out.ini]
//          [--script s.txt [--shots folder]] -- <command line>
// Runs the game with the words after "--" as its command line (the quick start, for one), its
// input played from or recorded to an input recording from the first step of play. After N steps
// of play it takes a screenshot, writes the report and quits; without --steps it plays until the
// window is closed. With a script, the script's events drive the game from its first frame, as a
// player would, New Game included; its shots go into the shots folder (the working folder by
// default). For route authors and the tests that play routes and scripts.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "NBaseGame.h"
#include "PlaytestGame.h"

namespace
{
struct Arguments
{
	GameHarness::Options options;
	int steps = 0;
	std::string report;
	std::string script;
	std::string shots;
};

int Usage()
{
	std::fprintf(stderr, "usage: playtest [--play r.nir] [--record out.nir] [--steps N] [--report out.ini] "
	                     "[--script s.txt [--shots folder]] -- <command line>\n");
	return 2;
}

// Start-up moves into the program's own folder.
std::string Absolute(const char* path)
{
	return std::filesystem::absolute(path).string();
}

bool ParseSteps(const char* text, int& steps)
{
	char* end = nullptr;
	const long value = std::strtol(text, &end, 10);
	if (end == text || *end != '\0' || value < 1 || value > INT_MAX)
		return false;
	steps = (int)value;
	return true;
}

// A word with a blank is quoted, so the engine reads it as one.
void AppendWord(std::string& line, const char* word)
{
	if (!line.empty())
		line += ' ';
	const bool quoted = std::strchr(word, ' ') != nullptr;
	line += quoted ? std::string("\"") + word + "\"" : std::string(word);
}

bool Parse(int argc, char** argv, Arguments& args)
{
	int i = 1;
	for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2)
	{
		if (i + 1 >= argc)
			return false;
		const char* option = argv[i];
		const char* value = argv[i + 1];
		if (std::strcmp(option, "--play") == 0 || std::strcmp(option, "--record") == 0)
		{
			if (args.options.input != GameHarness::Input::Live)
				return false;
			args.options.input =
			    std::strcmp(option, "--play") == 0 ? GameHarness::Input::Play : GameHarness::Input::Record;
			args.options.recording = Absolute(value);
		}
		else if (std::strcmp(option, "--steps") == 0)
		{
			if (!ParseSteps(value, args.steps))
				return false;
		}
		else if (std::strcmp(option, "--report") == 0)
			args.report = Absolute(value);
		else if (std::strcmp(option, "--script") == 0)
			args.script = Absolute(value);
		else if (std::strcmp(option, "--shots") == 0)
			args.shots = Absolute(value);
		else
			return false;
	}
	for (++i; i < argc; ++i)
		AppendWord(args.options.commandLine, argv[i]);
	return true;
}
} // namespace

int main(int argc, char** argv)
{
	Arguments args;
	if (!Parse(argc, argv, args))
		return Usage();
	// The engine keeps this much of a command line and would start with a cut one.
	const size_t room = sizeof(NBaseGame::CommandText) - 1;
	if (args.options.commandLine.size() > room)
	{
		std::fprintf(stderr, "playtest: the command line \"%s\" is %zu characters; the game reads at most %zu\n",
		             args.options.commandLine.c_str(), args.options.commandLine.size(), room);
		return 1;
	}
	if (!args.report.empty() && args.steps == 0)
	{
		std::fprintf(stderr, "playtest: --report needs --steps\n");
		return 2;
	}
	if (!args.shots.empty() && args.script.empty())
	{
		std::fprintf(stderr, "playtest: --shots needs --script\n");
		return 2;
	}
	PlaytestScript script;
	if (!args.script.empty() && !script.Read(args.script))
	{
		std::fprintf(stderr, "playtest: %s\n", script.Error().c_str());
		return 2;
	}
	args.options.scripted = !args.script.empty();
	std::error_code made;
	if (!args.shots.empty() && !std::filesystem::create_directories(args.shots, made) && made)
	{
		std::fprintf(stderr, "playtest: the shots folder %s cannot be made: %s\n", args.shots.c_str(),
		             made.message().c_str());
		return 1;
	}
	PlaytestGame game(args.options, args.steps, args.report);
	if (args.options.scripted)
		game.UseScript(script, args.shots.empty() ? Absolute(".") : args.shots);
	game.Play();
	return 0;
}
