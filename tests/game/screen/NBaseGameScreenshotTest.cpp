/*
 * The tests start a real application with a 64 x 48 window, fill its final target with known
 * colours and read the saved bitmap back pixel by pixel. Colour comes from two extra render
 * passes, which are drawn either by hand through the renderer or by a whole game frame.
 * Screenshots land in the Screenshots folder under the user folder, and LoadShot makes that folder
 * a content source before it loads one. The remaining tests look at file names, raw bytes and log
 * lines instead of pixels.
 */
#include <GL/glew.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "NImage.h"
#include "NRenderPass.h"
#include "NRenderer.h"
#include "NResSensTarget.h"
#include "NStreamMgr.h"
#include "StartupFixture.h"
#include "TestFiles.h"

namespace
{
// Logging is on because two of the tests look for lines in the log.
const char* const Config = "DoLogging: true\r\n\r\n[Video]\r\nWidthWindowed: 64\r\nHeightWindowed: 48\r\n"
                           "Fullscreen: false\r\n";

// A started application, whose final target is the size of its 64 x 48 screen.
class ScreenshotGL : public StartupFixture
{
protected:
	void SetUp() override
	{
		// The preferences have to be in place before StartUp, or the window would not get the 64 x
		// 48 size the pixel checks count on.
		WriteUserFile("Config/", "Config.ini", Config);
		StartUp();
		ASSERT_NE(game->finalTarget, nullptr);
	}

	static std::string Folder() { return UserFolder() + "Screenshots/"; }

	// Passes that only clear the final target, drawn in every frame from now on.
	void ClearFinalTargetEachFrame(NColor8 colour)
	{
		NRenderer* renderer = NRenderer::Instance;
		// This pass draws nothing itself: it makes the final target the default one, so that the
		// clear pass below fills that target.
		NRenderPass* setter = renderer->CreateRenderPass(NHashedString("Test Final Setter"));
		setter->setsDefaultTarget = true;
		setter->newDefaultTarget = game->finalTarget;
		NRenderPass* clear = renderer->CreateRenderPass(NHashedString("Test Clear"));
		clear->clearColorFlag = true;
		clear->clearColorValue = colour;
	}

	void DrawClearedFrame(NColor8 colour)
	{
		// Draws one frame through the renderer directly, without RunFrame, so a staged screenshot
		// plays no part in it.
		ClearFinalTargetEachFrame(colour);
		NRenderer* renderer = NRenderer::Instance;
		renderer->Begin();
		renderer->RenderAll(NHashedString());
		renderer->End();
		renderer->Present();
	}

	// Images are read as content: the folder joins the sources.
	static bool LoadShot(NImage& image, const char* name)
	{
		NStreamMgr::GetInstance()->AddSourceFolder(Folder().c_str());
		return image.loadBMP(name);
	}
};
} // namespace

TEST_F(ScreenshotGL, TheFinalFrameIsSavedAsABitmap)
{
	DrawClearedFrame(NColor8(200, 100, 50, 255));
	game->SaveScreenshot();
	NImage image;
	ASSERT_TRUE(LoadShot(image, "screen_0000.bmp"));
	ASSERT_EQ(image.width, 64);
	ASSERT_EQ(image.height, 48);
	for (int y = 0; y < image.height; ++y)
	{
		for (int x = 0; x < image.width; ++x)
		{
			const NColor8 pixel = image.getPixel(x, y);
			// Every pixel has the same colour, so this loop cannot tell which way up the image is;
			// a later test covers that.
			ASSERT_EQ(pixel.r, 200) << x << ", " << y;
			ASSERT_EQ(pixel.g, 100) << x << ", " << y;
			ASSERT_EQ(pixel.b, 50) << x << ", " << y;
		}
	}
	EXPECT_TRUE(LogHas("Taking screenshot (legacy path)"));
}

TEST_F(ScreenshotGL, AStagedScreenshotIsTakenAfterTheNextFrame)
{
	ClearFinalTargetEachFrame(NColor8(10, 20, 30, 255));
	game->StageScreenshot();
	// Staging only leaves a request. The frame draws the clear colour first, then saves it and
	// drops the flag.
	game->RunFrame();
	EXPECT_FALSE(game->screenshotStaged);
	NImage image;
	ASSERT_TRUE(LoadShot(image, "screen_0000.bmp"));
	// The far corner of the 64 x 48 image, which a shot cut short would miss.
	EXPECT_EQ(image.getPixel(63, 47), NColor8(10, 20, 30, 255));
	// A second frame without a new staging: had the request survived, screen_0001.bmp would turn
	// up in the folder.
	game->RunFrame();
	EXPECT_EQ(FolderNames(Folder()), std::vector<std::string>{"screen_0000.bmp"})
	    << "one screenshot a staging";
}

TEST_F(ScreenshotGL, TheTopOfTheFrameIsTheTopOfTheImage)
{
	DrawClearedFrame(NColor8(255, 0, 0, 255));
	// GL counts rows from the bottom: the upper half of the target turns blue.
	game->finalTarget->setAsActiveTarget(0);
	glEnable(GL_SCISSOR_TEST);
	// Covers GL rows 24 to 47. Flipped, row 47 becomes image row 0 and row 24 becomes image row
	// 23, so the colour changes between image rows 23 and 24.
	glScissor(0, 24, 64, 24);
	glClearColor(0, 0, 1, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	glDisable(GL_SCISSOR_TEST);
	game->SaveScreenshot_Legacy();
	NImage image;
	ASSERT_TRUE(LoadShot(image, "screen_0000.bmp"));
	EXPECT_EQ(image.getPixel(5, 0), NColor8(0, 0, 255, 255)) << "top";
	EXPECT_EQ(image.getPixel(5, 23), NColor8(0, 0, 255, 255));
	EXPECT_EQ(image.getPixel(5, 24), NColor8(255, 0, 0, 255));
	EXPECT_EQ(image.getPixel(5, 47), NColor8(255, 0, 0, 255)) << "bottom";
}

TEST_F(ScreenshotGL, EachScreenshotTakesTheFirstFreeNumber)
{
	mkdir(Folder().c_str(), 0777);
	WriteBytes(Folder() + "screen_0000.bmp", "kept");
	WriteBytes(Folder() + "screen_0002.bmp", "kept");
	// A file nobody may read and a link to nothing are taken names too.
	WriteBytes(Folder() + "screen_0004.bmp", "locked");
	chmod((Folder() + "screen_0004.bmp").c_str(), 0);
	ASSERT_EQ(symlink("nowhere.bmp", (Folder() + "screen_0005.bmp").c_str()), 0);
	// Names 0, 2, 4 and 5 are taken, so the three shots get 1, 3 and 6: gaps are filled before the
	// numbering goes on.
	for (int shot = 0; shot < 3; ++shot)
		game->SaveScreenshot();
	EXPECT_EQ(
	    FolderNames(Folder()),
	    (std::vector<std::string>{"screen_0000.bmp", "screen_0001.bmp", "screen_0002.bmp", "screen_0003.bmp",
	                              "screen_0004.bmp", "screen_0005.bmp", "screen_0006.bmp"}));
	EXPECT_EQ(ReadBytes(Folder() + "screen_0000.bmp"), "kept");
	EXPECT_EQ(ReadBytes(Folder() + "screen_0002.bmp"), "kept");
	// Read permission has to come back before the bytes can be compared.
	chmod((Folder() + "screen_0004.bmp").c_str(), 0644);
	EXPECT_EQ(ReadBytes(Folder() + "screen_0004.bmp"), "locked");
	NImage image;
	EXPECT_TRUE(LoadShot(image, "screen_0006.bmp"));
}

TEST_F(ScreenshotGL, AScreenshotThatCannotBeWrittenIsLogged)
{
	// The folder's name is taken by a file, so nothing can be written under it.
	WriteBytes(UserFolder() + "Screenshots", "not a folder");
	game->SaveScreenshot();
	EXPECT_TRUE(LogHas("The screenshot " + Folder() + "screen_0000.bmp could not be written"));
	EXPECT_EQ(ReadBytes(UserFolder() + "Screenshots"), "not a folder");

	// The pointer is cleared along with the target, since a null final target is what the next
	// call must notice and log.
	delete game->finalTarget;
	game->finalTarget = nullptr;
	game->SaveScreenshot();
	EXPECT_TRUE(LogHas("No screenshot: there is no final frame to take it from"));
}
