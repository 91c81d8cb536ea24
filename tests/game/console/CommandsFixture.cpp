/*
 * Starts the application from a written config file and runs console commands in it, handing back
 * just the lines each command printed.
 */
#include "CommandsFixture.h"

#include "ConsoleLines.h"

void CommandsFixture::SetUp()
{
	WriteUserFile("Config/", "Config.ini",
	              "DoLogging: true\r\n\r\n[Video]\r\nWidthWindowed: 640\r\nHeightWindowed: "
	              "480\r\nFullscreen: false\r\n");
	StartUp();
}

CommandsFixture::Lines CommandsFixture::Run(const std::string& line)
{
	// Emptied first, so that lines left by an earlier command cannot pass for this one's output.
	for (char* output : game->console.outputLines)
		output[0] = 0;
	game->consoleCommand(line.c_str());
	Lines lines = OutputLines(game->console);
	EXPECT_EQ(lines.front(), "> " + line);
	lines.erase(lines.begin());
	return lines;
}

bool CommandsFixture::WindowSizeBecomes(int width, int height)
{
	return PumpUntil(
	    [&]
	    {
		    int w = 0;
		    int h = 0;
		    SDL_GetWindowSize(Window(), &w, &h);
		    return w == width && h == height;
	    });
}
