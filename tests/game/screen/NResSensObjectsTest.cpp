#include <gtest/gtest.h>

#include "NMaterialInterface.h"
#include "NResSensQuad.h"
#include "NResSensTarget.h"
#include "StartupFixture.h"

namespace
{
// Counts the pass materials made and deleted.
class CountedMaterial : public NMaterialInterface
{
public:
	CountedMaterial() { ++alive; }
	~CountedMaterial() override { --alive; }
	static int alive;
};

int CountedMaterial::alive = 0;

class MaterialGame : public StartupGame
{
public:
	NMaterialInterface* GetNewPreHUDPassMaterial() override { return new CountedMaterial(); }
};

const char* const Config =
    "\r\n[Video]\r\nWidthWindowed: 640\r\nHeightWindowed: 480\r\nFullscreen: false\r\n";

using ResSensObjectsGL = StartupFixture;
} // namespace

TEST_F(ResSensObjectsGL, TargetsKeepTheirShareOfTheLogicalScreen)
{
	WriteUserFile("Config/", "Config.ini", Config);
	StartUp();
	NResSensTarget whole(NHashedString("Whole"), NTF_RGBA, false, false);
	NResSensTarget part(0.5f, 0.25f, NHashedString("Part"), NTF_RGB, false, true);
	EXPECT_EQ(whole.width, 640);
	EXPECT_EQ(whole.height, 480);
	EXPECT_EQ(part.width, 320);
	EXPECT_EQ(part.height, 120);
	game->PixelSize = 2;
	game->SetResolution(1001, 600);
	EXPECT_EQ(whole.width, 500);
	EXPECT_EQ(whole.height, 300);
	EXPECT_EQ(part.width, 250);
	EXPECT_EQ(part.height, 75);
	EXPECT_EQ(game->resolutionSensitives.count, 2u);
}

TEST_F(ResSensObjectsGL, VideoOptionsGiveThePreHUDQuadANewMaterial)
{
	WriteUserFile("Config/", "Config.ini", Config);
	StartUp(new MaterialGame());
	game->preHUDQuad = new NResSensQuad();
	ASSERT_NE(game->preHUDQuad->vertexBuffer, nullptr);
	game->preHUDQuad->material = new CountedMaterial();
	game->SetResolution(800, 600);
	EXPECT_EQ(CountedMaterial::alive, 1) << "the old material is gone, a new one in its place";
	EXPECT_NE(game->preHUDQuad->material, nullptr);
	EXPECT_NE(game->preHUDQuad->vertexBuffer, nullptr);
	delete game->preHUDQuad;
	game->preHUDQuad = nullptr;
	EXPECT_EQ(CountedMaterial::alive, 0) << "the quad owns its material";
	EXPECT_EQ(game->resolutionSensitives.count, 0u);
}
