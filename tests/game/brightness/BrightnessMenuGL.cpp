#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "MenuWindowFixture.h"
#include "NColor32f.h"
#include "NConfigSlider.h"
#include "NDefaultBrightnessMenu.h"
#include "NDefaultCalibrationMaterial.h"
#include "NDefaultVideoMenu.h"
#include "NImage.h"
#include "NInputHandler.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NMesh.h"
#include "VirtualJoystick.h"

// The engine's brightness page reached from the video page in the window of the engine's
// application: its calibration picture read back where its matrix puts it on screens of three
// shapes, and the final picture read back as the slider moves.

namespace
{
// The quadrants of the test's calibration picture: top-left, top-right, bottom-left, bottom-right.
const NColor8 QUADRANTS[4] = {{200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}, {200, 200, 40, 255}};

class CalibrationGame : public StartupGame
{
public:
	const char* GetDefaultCalibrationTextureFilename() override { return picture; }

	const char* picture = "test_calibration.bmp";
};

class BrightnessMenuGL : public MenuWindowFixture
{
protected:
	// A window of that size and a calibration picture of four flat quadrants, width x height.
	void Start(int width, int height, int pictureWidth = 64, int pictureHeight = 64)
	{
		NImage picture;
		picture.init(pictureWidth, pictureHeight, 3, 24);
		for (int y = 0; y < pictureHeight; ++y)
			for (int x = 0; x < pictureWidth; ++x)
				picture.setPixel(x, y, QUADRANTS[(y * 2 / pictureHeight) * 2 + x * 2 / pictureWidth]);
		ASSERT_TRUE(picture.saveBMP(content.File("test_calibration.bmp").c_str()));
		StartMenus(width, height, application);
	}
	// From the video page by keys: Up walks from Back to the brightness entry.
	NDefaultBrightnessMenu* OpenFromVideo()
	{
		NGameMenu* video = game->GetVideoMenu();
		Show(video);
		for (int i = 0; i < 5 && video->ButtonAt(video->selectedIndex)->name != NHashedString("Brightness"); ++i)
			Tap(XK_Up);
		Tap(XK_Return);
		Settle();
		return Page();
	}
	NDefaultBrightnessMenu* Page() const { return dynamic_cast<NDefaultBrightnessMenu*>(menus->TopMenu()); }
	static NConfigSlider* Slider(NGameMenu* page) { return static_cast<NConfigSlider*>(page->ButtonAt(3)); }
	// The window pixel at a point of clip space.
	static NColor8 At(const Picture& picture, float x, float y)
	{
		return picture.At((int)((x + 1.0f) * 0.5f * (float)picture.width),
		                  (int)((1.0f - y) * 0.5f * (float)picture.height));
	}
	static bool Near(NColor8 seen, NColor8 expected, int tolerance = 3)
	{
		return std::abs(seen.r - expected.r) <= tolerance && std::abs(seen.g - expected.g) <= tolerance &&
		       std::abs(seen.b - expected.b) <= tolerance;
	}
	// Each quadrant's middle, as the matrix for the slide places it, shows its colour.
	void ExpectQuadrantsWhereTheMatrixPutsThem(float imageRatio, float slide)
	{
		const NMat4 m = NDefaultCalibrationMaterial::PictureMatrix(game->logicalAspect, imageRatio, 0.45f, slide, 0.3f);
		const Picture picture = Shown();
		const float corners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
		for (int q = 0; q < 4; ++q)
		{
			const NColor8 seen =
			    At(picture, m.m[12] + corners[q][0] * m.m[0], m.m[13] + corners[q][1] * m.m[5]);
			EXPECT_TRUE(Near(seen, QUADRANTS[q])) << "quadrant " << q << " seen " << (int)seen.r << ","
			                                      << (int)seen.g << "," << (int)seen.b;
		}
	}

	CalibrationGame* application = new CalibrationGame();
};
} // namespace

// On screens of 16:9, 4:3 and 5:4 the picture keeps its square shape, reduced on the narrower
// one, and its frame lies about it; Back is the first widget and the slider sits below.
struct Screen
{
	int width;
	int height;
	float sx;
	float sy;
	float ty;
};

class BrightnessScreenGL : public BrightnessMenuGL, public testing::WithParamInterface<Screen>
{
};

TEST_P(BrightnessScreenGL, ThePictureKeepsItsShapeWithItsFrameAbout)
{
	const Screen s = GetParam();
	Start(s.width, s.height);
	NDefaultBrightnessMenu* page = OpenFromVideo();
	ASSERT_NE(page, nullptr);
	const NMat4 m = NDefaultCalibrationMaterial::PictureMatrix(game->logicalAspect, 1.0f, 0.45f, 0.0f, 0.3f);
	EXPECT_NEAR(m.m[0], s.sx, 1e-5f);
	EXPECT_NEAR(m.m[5], s.sy, 1e-5f);
	EXPECT_NEAR(m.m[13], s.ty, 1e-5f);
	ExpectQuadrantsWhereTheMatrixPutsThem(1.0f, 0.0f);
	EXPECT_EQ(page->ButtonAt(0)->text, NString("Back"));
	EXPECT_EQ(Slider(page)->nameLabel->text, NString("Brightness"));
	ASSERT_EQ(page->underlays.count, 2u);
	EXPECT_EQ(page->underlays[0]->x, 512.0f);
	EXPECT_GE(page->underlays[0]->width, 960.0f);
	const NMenuUnderlay* frame = page->underlays[1];
	EXPECT_FLOAT_EQ(frame->x, 512.0f);
	EXPECT_FLOAT_EQ(frame->y, 268.8f);
	EXPECT_FLOAT_EQ(frame->width, 505.6f);
	EXPECT_FLOAT_EQ(frame->height, 473.6f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BrightnessScreenGL,
                         testing::Values(Screen{1280, 720, 0.253125f, 0.45f, 0.3f},
                                         Screen{1024, 768, 0.3375f, 0.45f, 0.3f},
                                         Screen{1280, 1024, 0.3375f, 0.421875f, 0.28125f}),
                         [](const testing::TestParamInfo<Screen>& info)
                         { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// A picture twice as wide as high is shown twice as wide; one that does not load gives the frame
// no more than its margin, and the page still works.
TEST_F(BrightnessMenuGL, AWidePictureIsFramedWideAndAMissingOneNotAtAll)
{
	Start(1280, 720, 128, 64);
	NDefaultBrightnessMenu* page = OpenFromVideo();
	ASSERT_NE(page, nullptr);
	EXPECT_NEAR(NDefaultCalibrationMaterial::PictureMatrix(game->logicalAspect, 2.0f, 0.45f, 0.0f, 0.3f).m[0],
	            0.50625f, 1e-5f);
	ExpectQuadrantsWhereTheMatrixPutsThem(2.0f, 0.0f);
	EXPECT_FLOAT_EQ(page->underlays[1]->width, 768.0f * 0.45f * 2.0f + 160.0f);
	menus->CloseAll(MenuNavigation_Back);
	Settle();

	application->picture = "missing_calibration.bmp";
	page = new NDefaultBrightnessMenu();
	Show(page);
	EXPECT_EQ(page->underlays[1]->width, 160.0f);
	Tap(XK_Down);
	Tap(XK_Right);
	EXPECT_NEAR(game->Brightness, 0.05f, 1e-5f);
	Tap(XK_Escape);
	Settle();
	EXPECT_TRUE(menus->Empty());
}

// While the page slides in, the picture slides with the menu and takes its colour's alpha; the
// picture shows only while the page is on top.
TEST_F(BrightnessMenuGL, ThePictureSlidesAndFadesWithThePageAndHidesWhenCovered)
{
	Start(1024, 768);
	NDefaultBrightnessMenu* page = new NDefaultBrightnessMenu();
	menus->OpenMenu(page, MenuNavigation_Forward);
	Frame();
	ASSERT_NE(menus->slideOffset, 0.0f) << "still sliding";
	NMaterial* material = static_cast<NMaterial*>(page->CalibrationImage->material);
	NTechnique* technique = material->defaultTechnique;
	ASSERT_NE(technique, nullptr);
	const std::vector<float> colour = UniformValues(technique, *material, EPS_MATERIAL, "OpacityColor", 4);
	EXPECT_FLOAT_EQ(colour[3], NColor32f(menus->color).a);
	const std::vector<float> matrix = UniformValues(technique, *material, EPS_MATERIAL, "wvpMat", 16);
	EXPECT_FLOAT_EQ(matrix[12], menus->slideOffset);
	Settle();
	EXPECT_TRUE(page->CalibrationImage->visible);
	ExpectQuadrantsWhereTheMatrixPutsThem(1.0f, 0.0f);
	menus->OpenMenu(game->GetAudioMenu(), MenuNavigation_Forward);
	Settle();
	EXPECT_FALSE(page->CalibrationImage->visible) << "covered";
	Tap(XK_Escape);
	Settle();
	EXPECT_TRUE(page->CalibrationImage->visible) << "on top again";
}

// Each press of Right or Left changes a mid-grey quad's final picture at once, as grey raised to
// 2 to the minus value; the value label shows its sign and stops at -1.00 and +1.00. Accept on
// the slider keeps the page; Back closes it with the value kept and saved.
TEST_F(BrightnessMenuGL, TheSliderBrightensTheFinalPictureAtOnce)
{
	Start(1024, 768);
	const NColor8 grey(128, 128, 128, 255);
	AddQuad(game->GetDefaultTitleScreenGroupName(), -1.0f, -0.8f, -0.8f, -1.0f, grey);
	NDefaultBrightnessMenu* page = OpenFromVideo();
	ASSERT_NE(page, nullptr);
	NConfigSlider* slider = Slider(page);
	Tap(XK_Down);
	ASSERT_EQ(page->ButtonAt(page->selectedIndex), slider);
	EXPECT_TRUE(Queued("+0.00"));
	const struct
	{
		KeySym key;
		int presses;
		float value;
		const char* shown;
	} steps[] = {{XK_Left, 1, -0.05f, "-0.05"}, {XK_Left, 30, -1.0f, "-1.00"}, {XK_Right, 45, 1.0f, "+1.00"}};
	for (const auto& s : steps)
	{
		SCOPED_TRACE(s.shown);
		for (int i = 0; i < s.presses; ++i)
			Tap(s.key);
		EXPECT_NEAR(game->Brightness, s.value, 1e-5f);
		EXPECT_TRUE(Queued(s.shown));
		const float expected = 255.0f * std::pow(128.0f / 255.0f, std::pow(2.0f, -s.value));
		EXPECT_NEAR((float)At(Shown(), -0.9f, -0.9f).r, expected, 2.0f);
	}
	Tap(XK_Return);
	Settle();
	EXPECT_EQ(menus->TopMenu(), page) << "accept on the slider";
	Tap(XK_Up);
	Tap(XK_Return);
	Settle();
	ASSERT_NE(dynamic_cast<NDefaultVideoMenu*>(menus->TopMenu()), nullptr) << "Back returns to the video page";
	EXPECT_EQ(game->Brightness, 1.0f);
	EXPECT_NE(SavedPreferences().find("\r\nBrightness: 1.000000\r\n"), std::string::npos);
}

// A pad steps the slider; the cancel input closes it with the value kept.
TEST_F(BrightnessMenuGL, APadStepsTheBrightness)
{
	std::unique_ptr<VirtualJoystick> pad(VirtualJoystick::Controller("Brightness Pad"));
	Start(1024, 768);
	NInputHandler* handler = NInputHandler::GetInstance();
	handler->availableJoysticks = handler->EnumJoysticks();
	handler->SelectJoystickByName(nullptr, "Brightness Pad");
	NDefaultBrightnessMenu* page = OpenFromVideo();
	ASSERT_NE(page, nullptr);
	for (int button : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT})
	{
		pad->SetButton(button, true);
		Frame();
		pad->SetButton(button, false);
		Frame();
	}
	EXPECT_NEAR(game->Brightness, 0.05f, 1e-5f);
	Tap(XK_Escape);
	Settle();
	EXPECT_NE(dynamic_cast<NDefaultVideoMenu*>(menus->TopMenu()), nullptr);
	EXPECT_NEAR(game->Brightness, 0.05f, 1e-5f);
}
