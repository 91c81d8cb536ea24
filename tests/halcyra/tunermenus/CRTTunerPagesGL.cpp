#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CRTTunerMenu_Color.h"
#include "CRTTunerMenu_Lighting.h"
#include "CRTTunerMenu_Shape.h"
#include "FrameQuad.h"
#include "GameMenuWindowFixture.h"
#include "NCamera.h"
#include "NConfigSlider.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NTSCLUT.h"
#include "ScreenMaterial.h"
#include "SelectedController.h"
#include "TestFiles.h"
#include "TextureReadback.h"
#include "TunerBallMaterial.h"

// The CRT tuner's three slider pages over the started game with the simulated television on and
// the tuner picture shown, each opened as the CRT options page opens it and worked with real keys
// and the pointer; the preferences, the materials and the window read back.

namespace
{
struct PageCase
{
	const char* name;
	CRTTunerMenu* (*make)();
	int sliders;
	// Keys in table order, then which slider shows three decimals (-1 for none).
	std::vector<std::string> keys;
	int threeDecimals;
};

std::string Describe(NColor8 c)
{
	return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

std::string Describe(const NVec3& v)
{
	return std::to_string(v.x) + " " + std::to_string(v.y);
}

template <typename Page> CRTTunerMenu* Make()
{
	return new Page();
}

const PageCase PAGES[] = {
    {"Color", Make<CRTTunerMenu_Color>, 12,
     {"ScanOpacity", "ScanBright", "NTSC", "NTSCBlend", "Sharp", "Pers", "Bleed", "NTSCLUTBlend", "Tint", "IScalar",
      "QScalar", "Sat"},
     -1},
    {"Lighting", Make<CRTTunerMenu_Lighting>, 11,
     {"LightPosX", "LightPosY", "DiffuseLight", "SpecularLight", "SpecularPower", "FresnelLight", "BorderBrightness",
      "Dim", "Refl", "Bloom", "BloomPower"},
     -1},
    {"Shape", Make<CRTTunerMenu_Shape>, 4, {"FOV", "Overscan", "Barrel", "PixelAspectRatio"}, 1},
};

class CRTTunerPagesGL : public GameMenuWindowFixture
{
protected:
	void SetUp() override
	{
		GameMenuWindowFixture::SetUp();
		ASSERT_TRUE(halcyra->CRTSim);
		for (HalcyraGame::FeatureQuad quad : {HalcyraGame::TUNER_BACK_QUAD, HalcyraGame::TUNER_BALL_QUAD})
			halcyra->featureQuads[quad]->visible = true;
		halcyra->crtMenuOpen = true;
	}

	// Built, set up and opened forward, as the CRT options page opens it.
	CRTTunerMenu* Open(CRTTunerMenu* page)
	{
		page->SetUpButtons();
		menus->OpenMenu(page, MenuNavigation_Forward);
		Settle();
		EXPECT_EQ(menus->TopMenu(), page);
		return page;
	}
	template <typename Page> Page* Open() { return static_cast<Page*>(Open(new Page())); }

	// Slider i of the page: after Back and the hint, each slider's name and value labels come first.
	static NConfigSlider* Slider(CRTTunerMenu* page, int i)
	{
		return dynamic_cast<NConfigSlider*>(page->ButtonAt(2 + 3 * i + 2));
	}
	// Up from Back reaches the lowest slider, Up and Down from a slider its neighbours.
	void SelectSlider(CRTTunerMenu* page, int i)
	{
		for (int step = 0; step < 32 && page->ButtonAt(page->selectedIndex) != Slider(page, i); ++step)
		{
			const int at = (page->selectedIndex - 4) / 3;
			Tap(page->selectedIndex < 2 || at > i ? XK_Up : XK_Down);
		}
		ASSERT_EQ(page->ButtonAt(page->selectedIndex), Slider(page, i));
	}
	static std::string Shown(float value)
	{
		char text[32];
		snprintf(text, sizeof text, "%.2f", value);
		return text;
	}
	static std::string ValueText(const NConfigSlider* slider)
	{
		const NString text = slider->valueLabel->text;
		return text.GetText() ? text.GetText() : "";
	}
	// The part of the window right of the sliders and above the panel, where no widget lies: the
	// tuner picture.
	struct Clear
	{
		int left;
		int bottom;
	};
	Clear ClearOfWidgets() const
	{
		return {(int)(540.0f / halcyra->canvasUnitsPerPixelX - halcyra->canvasOffsetX),
		        (int)(560.0f / halcyra->canvasUnitsPerPixelY - halcyra->canvasOffsetY)};
	}
	// Mean of |r - g| + |g - b| there over blocks of 6 x 6 pixels, which take in whole triads of the
	// shadow mask: 0 for a grey picture.
	double Chroma(const Picture& picture) const
	{
		const Clear clear = ClearOfWidgets();
		const int block = 6;
		double sum = 0.0;
		int count = 0;
		for (int top = 0; top + block <= clear.bottom; top += block)
			for (int left = clear.left; left + block <= picture.width; left += block, ++count)
			{
				double r = 0.0, g = 0.0, b = 0.0;
				for (int y = top; y < top + block; ++y)
					for (int x = left; x < left + block; ++x)
					{
						r += picture.At(x, y).r;
						g += picture.At(x, y).g;
						b += picture.At(x, y).b;
					}
				sum += (std::fabs(r - g) + std::fabs(g - b)) / (block * block);
			}
		return sum / count;
	}
	// The window as the next frame shows it.
	Picture Window()
	{
		Frame();
		return BackBuffer();
	}
};

} // namespace

// Each page in its order: Back, the hint, its sliders 28 units apart from y 64 on the preferences of
// its table, the value in two decimals (Overscan in three), and one panel at least 960 wide.
TEST_F(CRTTunerPagesGL, EachPageLaysOutItsTableOfSliders)
{
	for (const PageCase& c : PAGES)
	{
		SCOPED_TRACE(c.name);
		CRTTunerMenu* page = Open(c.make());
		ASSERT_EQ((int)page->buttons.count, 2 + 3 * c.sliders);
		EXPECT_STREQ(page->ButtonAt(0)->text.GetText(), "Back");
		EXPECT_EQ(dynamic_cast<NMenuLabel*>(page->ButtonAt(0)), nullptr) << "Back can be selected";
		NMenuLabel* hint = dynamic_cast<NMenuLabel*>(page->ButtonAt(1));
		ASSERT_NE(hint, nullptr);
		EXPECT_STREQ(hint->text.GetText(), " \n \n ");
		for (int i = 0; i < c.sliders; ++i)
		{
			NConfigSlider* slider = Slider(page, i);
			ASSERT_NE(slider, nullptr) << i;
			EXPECT_EQ(slider->key, NHashedString(c.keys[(size_t)i].c_str())) << i;
			EXPECT_EQ(slider->y, 64.0f + 28.0f * (float)i) << i;
			const std::string value = ValueText(slider);
			const size_t point = value.find('.');
			ASSERT_NE(point, std::string::npos) << value;
			EXPECT_EQ(value.size() - point - 1, i == c.threeDecimals ? 3u : 2u) << c.keys[(size_t)i] << " " << value;
		}
		EXPECT_EQ(Slider(page, 0)->section, c.keys[0] == "FOV" ? NHashedString() : Slider(page, 0)->section);
		ASSERT_EQ(page->underlays.count, 1u);
		EXPECT_GE(page->underlays[0]->width, 960.0f);
		float opacity = 1.0f;
		page->OverrideBackdropOpacity(opacity);
		EXPECT_EQ(opacity, 0.0f);
		EXPECT_EQ(menus->GetOpacityForBackdrop(), 0.0f);
		Tap(XK_Escape);
		Settle();
		EXPECT_TRUE(menus->Empty()) << "cancel closes the page";
	}
}

// The lowest slider of each page, and the Shape page's top-level FOV.
TEST_F(CRTTunerPagesGL, TheLowestSliderSitsAtItsPagesDepth)
{
	const struct
	{
		CRTTunerMenu* (*make)();
		int lowest;
		float y;
	} cases[] = {{Make<CRTTunerMenu_Color>, 11, 372.0f}, {Make<CRTTunerMenu_Lighting>, 10, 344.0f},
	             {Make<CRTTunerMenu_Shape>, 3, 148.0f}};
	for (const auto& c : cases)
	{
		CRTTunerMenu* page = Open(c.make());
		ASSERT_NE(Slider(page, c.lowest), nullptr);
		EXPECT_EQ(Slider(page, c.lowest)->y, c.y);
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
	CRTTunerMenu_Shape* shape = Open<CRTTunerMenu_Shape>();
	EXPECT_EQ(Slider(shape, 0)->section, NHashedString()) << "FOV lies in the group without a section";
	EXPECT_EQ(ValueText(Slider(shape, 0)), "30.00");
}

// Accept on a slider leaves the page open; accept on Back closes it, and nothing is applied or
// reverted on the way out.
TEST_F(CRTTunerPagesGL, BackClosesThePageAndASliderDoesNot)
{
	CRTTunerMenu_Color* page = Open<CRTTunerMenu_Color>();
	EXPECT_EQ(page->selectedIndex, 0);
	SelectSlider(page, 11);
	Tap(XK_Right);
	const float moved = halcyra->Sat;
	EXPECT_GT(moved, 1.35f);
	EXPECT_EQ(ValueText(Slider(page, 11)), Shown(moved)) << "written as it moves";
	Tap(XK_Return);
	Settle();
	EXPECT_EQ(menus->TopMenu(), page);
	Tap(XK_Down);
	EXPECT_EQ(page->selectedIndex, 0);
	Tap(XK_Return);
	Settle();
	EXPECT_TRUE(menus->Empty());
	EXPECT_EQ(halcyra->Sat, moved);
}

// Outside the page's widgets and panel the window is the frame without the page: nothing dims it.
// The ball, which moves on at every frame, is hidden, and the picture settles first (the persistence
// of the television keeps a trace of what moved). The composite signal alternates frame by frame,
// so frames of the same parity are compared.
TEST_F(CRTTunerPagesGL, ThePictureBehindAPageIsNeverDimmed)
{
	halcyra->featureQuads[HalcyraGame::TUNER_BALL_QUAD]->visible = false;
	for (int i = 0; i < 16; ++i)
		Frame();
	const Picture without[2] = {Window(), Window()};
	Open(new CRTTunerMenu_Lighting());
	for (int i = 0; i < 16; ++i)
		Frame();
	const Picture with[2] = {Window(), Window()};
	const Clear clear = ClearOfWidgets();
	auto differing = [&](const Picture& a, const Picture& b) {
		int count = 0;
		for (int y = 0; y < clear.bottom; ++y)
			for (int x = clear.left; x < a.width; ++x)
				count += Describe(a.At(x, y)) != Describe(b.At(x, y));
		return count;
	};
	EXPECT_EQ(std::min(differing(with[0], without[0]), differing(with[0], without[1])), 0);
	EXPECT_EQ(std::min(differing(with[1], without[0]), differing(with[1], without[1])), 0);
}

// Each slider's preference is written at once and the picture follows in the next frame.
TEST_F(CRTTunerPagesGL, MovingASliderChangesThePictureInTheNextFrame)
{
	CRTTunerMenu_Color* color = Open<CRTTunerMenu_Color>();
	const double colourful = Chroma(Window());
	SelectSlider(color, 11);
	for (int i = 0; i < 24; ++i)
		Tap(XK_Left);
	EXPECT_EQ(halcyra->Sat, 0.0f);
	EXPECT_EQ(ValueText(Slider(color, 11)), "0.00");
	const double grey = Chroma(Window());
	EXPECT_LT(grey, colourful / 4.0) << colourful;

	// Each step of Tint makes the look-up's colours again at once.
	SelectSlider(color, 8);
	std::vector<uint8_t> lut = ReadRGBA(halcyra->ntscLUT->texture, 1024, 32);
	for (int i = 0; i < 3; ++i)
	{
		const float tint = halcyra->Tint;
		Tap(XK_Left);
		EXPECT_LT(halcyra->Tint, tint);
		const std::vector<uint8_t> moved = ReadRGBA(halcyra->ntscLUT->texture, 1024, 32);
		EXPECT_NE(moved, lut) << i;
		lut = moved;
	}
	// Held, the key repeats; each step it makes has rebuilt the look-up by the frame's end, frame
	// after frame.
	input.PressKey(XK_Right);
	int steps = 0;
	for (int frame = 0; frame < 24; ++frame)
	{
		const float tint = halcyra->Tint;
		Frame();
		const std::vector<uint8_t> now = ReadRGBA(halcyra->ntscLUT->texture, 1024, 32);
		if (halcyra->Tint != tint)
		{
			++steps;
			EXPECT_NE(now, lut) << frame;
		}
		lut = now;
	}
	input.ReleaseKey(XK_Right);
	Frame();
	EXPECT_GE(steps, 3);
	Tap(XK_Escape);
	Settle();

	CRTTunerMenu_Shape* shape = Open<CRTTunerMenu_Shape>();
	SelectSlider(shape, 0);
	for (int i = 0; i < 5; ++i)
		Tap(XK_Right);
	EXPECT_GT(halcyra->FOV, 38.0f);
	EXPECT_EQ(ValueText(Slider(shape, 0)), Shown(halcyra->FOV));
	// Where OnSetFOV places the camera for the field of view.
	const float half = halcyra->FOV * 0.5f * 0.017453292f;
	EXPECT_NEAR(halcyra->GetCamera()->pos.x, -std::cos(half) / std::sin(half), 1e-4f);
	SelectSlider(shape, 1);
	for (int i = 0; i < 60; ++i)
		Tap(XK_Right);
	EXPECT_FLOAT_EQ(halcyra->Overscan, 2.0f);
	EXPECT_EQ(ValueText(Slider(shape, 1)), "2.000");
	const std::vector<float> scale =
	    UniformValues(halcyra->screenMaterial->defaultTechnique, *halcyra->screenMaterial, EPS_MATERIAL, "Tuning_Overscan", 1);
	EXPECT_EQ(scale[0], 0.5f) << "the glass shows the frame's centre half";
}

// The ball swings on behind the page, and what the pages wrote is in "Config.ini" after shut-down.
TEST_F(CRTTunerPagesGL, TheBallMovesBehindThePageAndTheValuesAreSaved)
{
	CRTTunerMenu_Lighting* page = Open<CRTTunerMenu_Lighting>();
	auto* ball = dynamic_cast<TunerBallMaterial*>(halcyra->featureQuads[HalcyraGame::TUNER_BALL_QUAD]->material);
	ASSERT_NE(ball, nullptr);
	const NVec3 before = ball->position;
	Frame();
	Frame();
	EXPECT_NE(Describe(ball->position), Describe(before)) << "the engine clock runs under a menu";
	SelectSlider(page, 9);
	Tap(XK_Right);
	const float bloom = halcyra->Bloom;
	EXPECT_GT(bloom, 0.25f);
	halcyra->deinit();
	delete halcyra;
	game = halcyra = nullptr;
	EXPECT_NE(ReadBytes(QuintarraFolder() + "Config/Config.ini").find("\r\nBloom: " + std::to_string(bloom) + "\r\n"), std::string::npos);
}

// The pointer drags a knob and the value follows, written as it goes; a controller's D-pad walks to
// a slider and steps it, and its B closes the page.
TEST_F(CRTTunerPagesGL, ThePointerAndAControllerWorkTheSliders)
{
	CRTTunerMenu_Lighting* page = Open<CRTTunerMenu_Lighting>();
	NConfigSlider* slider = Slider(page, 4);
	NVec2 knob;
	slider->GetSliderDims(knob);
	// SpecularPower from 5 to 200: the knob's middle a quarter of the way along.
	const float along = slider->left + knob.x * 0.5f + (slider->width - knob.x) * 0.25f;
	PointAt(NVec2(along, slider->y));
	input.PressButton(1);
	Frame();
	input.MoveBy(-400, 0);
	Frame();
	input.ReleaseButton(1);
	Frame();
	EXPECT_EQ(slider->GetNormalizedSliderPosition(), 0.0f) << "dragged to the left end";
	EXPECT_EQ(halcyra->SpecularPower, 5.0f);
	EXPECT_EQ(ValueText(slider), "5.00");

	SelectedController pad("Tuner Pad");
	const auto tapPad = [&](int button) {
		pad.Press(button, true);
		Frame();
		pad.Press(button, false);
		Frame();
	};
	page->Select(0);
	tapPad(SDL_CONTROLLER_BUTTON_DPAD_UP);
	ASSERT_EQ(page->ButtonAt(page->selectedIndex), Slider(page, 10));
	const float power = halcyra->BloomPower;
	tapPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
	EXPECT_GT(halcyra->BloomPower, power);
	EXPECT_EQ(ValueText(Slider(page, 10)), Shown(halcyra->BloomPower));
	tapPad(SDL_CONTROLLER_BUTTON_B);
	Settle();
	EXPECT_TRUE(menus->Empty());
}

namespace
{
// The game's menu strings in "Mods/" with only one tuner key, its text a printf format.
class CRTTunerStringsGL : public CRTTunerPagesGL
{
protected:
	void SetUp() override
	{
		WriteUserFile("Mods/", "HalcyraMenus.txt", "[CRTTunerMenu]\nScanOpacity=100%s%n%x\n", "Quintarra");
		CRTTunerPagesGL::SetUp();
	}
};
} // namespace

// A key missing from the strings shows the localisation's not-found text, and a text is shown as it
// stands, never read as a format.
TEST_F(CRTTunerStringsGL, MissingTextsShowAsNotFoundAndNoTextIsAFormat)
{
	CRTTunerMenu_Color* page = Open<CRTTunerMenu_Color>();
	EXPECT_STREQ(Slider(page, 0)->nameLabel->text.GetText(), "100%s%n%x");
	EXPECT_STREQ(Slider(page, 1)->nameLabel->text.GetText(), "[String HalcyraMenus.CRTTunerMenu.ScanBright not found]");
	SelectSlider(page, 0);
	Frame();
	EXPECT_STREQ(page->ButtonAt(1)->text.GetText(), "[String HalcyraMenus.CRTTunerMenu.ScanOpacityDesc not found]");
}
