#include <gtest/gtest.h>

#include "HalcyraGame.h"
#include "NRenderer.h"
#include "StartupFixture.h"
#include "TestFiles.h"

using HalcyraGameGL = StartupFixture;

TEST_F(HalcyraGameGL, StartsUpThroughTheEngineInItsOwnUserFolder)
{
	WriteUserFile("Config/", "Config.ini", "DoLogging: true\r\n", "Quintarra");
	StartUp(new HalcyraGame());
	EXPECT_NE(game->window, nullptr);
	ASSERT_NE(NRenderer::Instance, nullptr);
	EXPECT_TRUE(NRenderer::Instance->initialised);
	const std::vector<std::string> lines = LogLines("Quintarra");
	ASSERT_FALSE(lines.empty());
	EXPECT_EQ(lines.back(), "Running command line arguments (second pass)...");
	EXPECT_TRUE(FolderNames(UserFolder("ZELM Base Game")).empty()) << "nothing lands in the engine's folder";
}
