#include <gtest/gtest.h>

#include "CountedMaterial.h"
#include "NResSensCamera.h"
#include "NResSensQuad.h"
#include "NResSensTarget.h"
#include "StartupFixture.h"

namespace
{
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
	const unsigned int engineObjects = game->resolutionSensitives.count;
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
	EXPECT_EQ(game->resolutionSensitives.count, engineObjects + 2);
}

// A bloom buffer's sixteenth of a screen under 16 pixels would have no pixels to draw into.
TEST_F(ResSensObjectsGL, ATargetOfATinyScreenKeepsOnePixel)
{
	WriteUserFile("Config/", "Config.ini", Config);
	StartUp();
	NResSensTarget sixteenth(0.0625f, 0.0625f, NHashedString("Sixteenth"), NTF_RGB, false, false);
	EXPECT_EQ(sixteenth.width, 40);
	EXPECT_EQ(sixteenth.height, 30);
	game->PixelSize = 100; // a logical screen of 10 x 6
	game->SetResolution(1001, 600);
	ASSERT_EQ(game->logicalWidth, 10);
	EXPECT_EQ(sixteenth.width, 1);
	EXPECT_EQ(sixteenth.height, 1);
}

TEST_F(ResSensObjectsGL, VideoOptionsGiveThePreHUDQuadANewMaterial)
{
	WriteUserFile("Config/", "Config.ini", Config);
	StartUp(new MaterialGame());
	NResSensQuad* quad = game->preHUDQuad;
	ASSERT_NE(quad, nullptr);
	ASSERT_NE(quad->vertexBuffer, nullptr);
	const NMaterialInterface* first = quad->material;
	EXPECT_EQ(CountedMaterial::alive, 1);
	game->SetResolution(800, 600);
	EXPECT_EQ(CountedMaterial::alive, 1) << "the old material is gone, a new one in its place";
	EXPECT_NE(quad->material, nullptr);
	EXPECT_NE(quad->material, first);
	EXPECT_NE(quad->vertexBuffer, nullptr);
	delete quad;
	game->preHUDQuad = nullptr;
	EXPECT_EQ(CountedMaterial::alive, 0) << "the quad owns its material";
	for (NResolutionSensitive* listed : game->resolutionSensitives)
		EXPECT_NE(listed, static_cast<NResolutionSensitive*>(quad)) << "the quad left the list";
}

// Objects built in tests or destroyed by late destructors find no application to join or leave:
// they never make one, and never reach into the list of one that is gone.
TEST(ResSensObjects, OnlyARunningApplicationListsThem)
{
	// Without an application, whatever an earlier test left as the process's.
	NCore* const kept = NCore::Instance;
	NCore::Instance = nullptr;
	{
		NResSensCamera alone;
		EXPECT_EQ(NCore::Instance, nullptr) << "no application made for it";
	}
	EXPECT_EQ(NCore::Instance, nullptr);

	NBaseGame* game = new NBaseGame();
	NCore::Instance = game;
	NResSensCamera* outliving = new NResSensCamera();
	EXPECT_EQ(game->resolutionSensitives.count, 1u);
	delete game;
	EXPECT_EQ(NCore::Instance, nullptr);
	delete outliving;
	EXPECT_EQ(NCore::Instance, nullptr);
	NCore::Instance = kept;
}
