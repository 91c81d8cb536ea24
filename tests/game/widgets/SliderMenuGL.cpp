#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DefaultMenuWidgets.h"
#include "MenuWindowFixture.h"
#include "NAudioMgr.h"
#include "NConfigFile.h"
#include "NConfigSlider.h"
#include "NDefaultFont.h"
#include "NGameMenu.h"
#include "NInputHandler.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "TestFiles.h"
#include "VirtualJoystick.h"

// A config slider on a page of its own in the window of the engine's application, worked as a
// player works it: arrow keys and a pad's d-pad step it, a press on the bar puts the knob under the
// pointer, motion drags it and the release commits. The knob is read back from the picture, the
// value from its label, the preference, the audio manager and the saved preferences file.

namespace
{
// Back below, a hint label above, and a slider at scale 1 on (256, 384): its bar runs 448 units.
class SliderPage : public NGameMenu
{
public:
	SliderPage(NHashedString section, const char* key, const char* format)
	{
		AddCentred(*this, new NMenuButton(), NString("Back"), 512.0f, 576.0f);
		hint = static_cast<NMenuLabel*>(AddCentred(*this, new NMenuLabel(), NString("Hint"), 512.0f, 192.0f));
		slider = AddSlider(256.0f, 384.0f, 1.0f, 1.0f, section, NHashedString(key), NString("Volume"),
		                   NString("Loud\\nor soft"), hint, NString(format));
	}

	NMenuLabel* Label(int index) const { return static_cast<NMenuLabel*>(buttons[(unsigned int)index]); }

	NMenuLabel* hint = nullptr;
	NConfigSlider* slider = nullptr;
};

// A page of one spinner: left and right change its choice, as a settings page's spinners do.
class SpinnerPage : public NGameMenu
{
public:
	SpinnerPage()
	{
		AddCentred(*this, new NMenuButton(), NString("Low"), 512.0f, 384.0f)->clickMode = NMenuButton::Click_LeftRight;
		AddCentred(*this, new NMenuButton(), NString("Back"), 512.0f, 576.0f);
	}
	void Handle(EMenuMessage const& message, void* payload) override
	{
		NGameMenu::Handle(message, payload);
		const int step = message.kind == EMenuMessage::NavLeft ? -1 : message.kind == EMenuMessage::NavRight ? 1 : 0;
		if (step == 0 || selectedIndex != 0)
			return;
		static const char* const choices[] = {"Low", "Middle", "High"};
		choice = std::clamp(choice + step, 0, 2);
		buttons[0]->SetText(NString(choices[choice]));
	}

	int choice = 0;
};

class SliderMenuGL : public MenuWindowFixture
{
protected:
	void SetUp() override { StartMenus(1024, 768, nullptr, false, "DoLogging: true\r\n"); }

	SliderPage* ShowPage(const char* storedVolume)
	{
		NBaseGame::PrefsFile.SetVariableValue(NHashedString("Audio"), NHashedString("MasterVolume"), storedVolume);
		SliderPage* page = new SliderPage(NHashedString("Audio"), "MasterVolume", "%.2f");
		Show(page);
		return page;
	}
	// From Back, the only other selectable widget.
	void SelectSlider(SliderPage* page)
	{
		Tap(XK_Up);
		ASSERT_EQ(page->ButtonAt(page->selectedIndex), page->slider);
	}
	NString ValueShown(SliderPage* page) const { return page->Label(3)->text; }
	// The texts the value label queues when the page draws.
	std::vector<std::string> ValueQueued(SliderPage* page)
	{
		NFont* font = game->GetDefaultMenuFont();
		font->queuedStrings.clear();
		menus->DrawMenu();
		std::vector<std::string> texts;
		for (const NFont::QueuedString& queued : font->queuedStrings)
		{
			if (queued.x == page->Label(3)->left)
				texts.push_back(std::string(queued.text, queued.length));
		}
		font->queuedStrings.clear();
		return texts;
	}
};
} // namespace

// The page's widgets in order, the labels beside the bar, and the stored value written back at the
// format's precision as the slider is built, before anything moves it; a value off the range shows
// and is stored at its end.
TEST_F(SliderMenuGL, BuildingTheSliderPlacesItsLabelsAndWritesTheStoredValueBackAsShown)
{
	const struct
	{
		const char* stored;
		const char* shown;
		float volume;
		float t;
	} cases[] = {
	    {"0.737", "0.74", 0.74f, 0.737f},
	    {"0.71", "0.71", 0.71f, 0.71f},
	    {"1.5", "1.00", 1.0f, 1.0f},
	    {"-2", "0.00", 0.0f, 0.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.stored);
		NBaseGame::PrefsFile.SetVariableValue(NHashedString("Audio"), NHashedString("MasterVolume"), c.stored);
		std::unique_ptr<SliderPage> page(new SliderPage(NHashedString("Audio"), "MasterVolume", "%.2f"));
		ASSERT_EQ(page->buttons.count, 5u) << "Back, the hint, then the name label, the value label and the slider";
		EXPECT_EQ(page->ButtonAt(4), page->slider);
		EXPECT_EQ(page->slider->nameLabel, page->Label(2));
		EXPECT_EQ(page->slider->valueLabel, page->Label(3));
		EXPECT_EQ(page->Label(2)->text, NString("Volume"));
		EXPECT_EQ(ValueShown(page.get()), NString(c.shown));
		EXPECT_EQ(game->MasterVolume, c.volume);
		EXPECT_EQ(NAudioMgr::GetInstance()->GetMasterVolume(), c.volume) << "the preference's callback ran";
		EXPECT_NEAR(page->slider->GetNormalizedSliderPosition(), c.t, 0.0001f) << "no pull to the default's notch";
	}
	std::unique_ptr<SliderPage> page(new SliderPage(NHashedString("Audio"), "MasterVolume", "%.2f"));
	const NMenuLabel* name = page->Label(2);
	const NMenuLabel* value = page->Label(3);
	const NConfigSlider* slider = page->slider;
	EXPECT_NEAR(name->left + name->width, 256.0f - 16.0f, 1.0f) << "the name ends 16 units before the bar";
	EXPECT_EQ(value->left, 256.0f + 448.0f + 16.0f) << "the value starts 16 units after it";
	EXPECT_EQ(slider->left, 256.0f);
	EXPECT_FLOAT_EQ(slider->width, 448.0f) << "eight glyphs of a 56-unit font";
	NVec2 knob;
	slider->GetSliderDims(knob);
	EXPECT_FLOAT_EQ(knob.x, 28.0f) << "half a glyph";
	const float width = slider->width;
	page->slider->SetText(NString("Wider than any bar could ever be"));
	EXPECT_EQ(slider->text, NString());
	EXPECT_EQ(slider->width, width) << "setting a slider's text changes nothing";
}

// One step moves the knob by step x W / (W - k): 16/15 of 0.05 on this bar. Stepping up from the
// default's notch is not pulled back onto it; the knob stops at both ends.
TEST_F(SliderMenuGL, ArrowKeysStepTheKnobAndTheVolumeFollowsAtOnce)
{
	SliderPage* page = ShowPage("0.7");
	SelectSlider(page);
	EXPECT_EQ(page->hint->text, NString("Loud\nor soft")) << "the hint shows while selected, escapes resolved";
	EXPECT_NEAR(KnobSeen(page->slider), KnobAt(page->slider), 1.5f);
	const float before = page->slider->GetNormalizedSliderPosition();
	Tap(XK_Right);
	EXPECT_NEAR(page->slider->GetNormalizedSliderPosition() - before, 0.05f * 16.0f / 15.0f, 0.0001f);
	EXPECT_EQ(ValueShown(page), NString("0.75"));
	EXPECT_EQ(ValueQueued(page), (std::vector<std::string>{"0.75"}));
	EXPECT_EQ(game->MasterVolume, 0.75f);
	EXPECT_EQ(NAudioMgr::GetInstance()->GetMasterVolume(), 0.75f);
	EXPECT_NEAR(KnobSeen(page->slider), KnobAt(page->slider), 1.5f) << "the knob drawn where it is";
	Tap(XK_Right);
	EXPECT_EQ(ValueShown(page), NString("0.81"));
	Tap(XK_Left);
	EXPECT_EQ(ValueShown(page), NString("0.75"));
	for (int i = 0; i < 8; ++i)
		Tap(XK_Right);
	EXPECT_EQ(ValueShown(page), NString("1.00"));
	EXPECT_EQ(page->slider->GetNormalizedSliderPosition(), 1.0f);
	EXPECT_NEAR(KnobSeen(page->slider), page->slider->left + page->slider->width - 14.0f, 1.5f)
	    << "the knob's right edge on the bar's";
	for (int i = 0; i < 24; ++i)
		Tap(XK_Left);
	EXPECT_EQ(ValueShown(page), NString("0.00"));
	EXPECT_EQ(page->slider->GetNormalizedSliderPosition(), 0.0f);
	EXPECT_EQ(NAudioMgr::GetInstance()->GetMasterVolume(), 0.0f);
	Tap(XK_Right);
	Tap(XK_Down);
	EXPECT_EQ(page->selectedIndex, 0) << "up and down leave the slider";
	EXPECT_NE(SavedPreferences().find("\r\nMasterVolume: 0.050000\r\n"), std::string::npos);
}

TEST_F(SliderMenuGL, APadsDPadStepsTheSelectedSlider)
{
	std::unique_ptr<VirtualJoystick> pad(VirtualJoystick::Controller("Slider Pad"));
	NInputHandler* handler = NInputHandler::GetInstance();
	handler->availableJoysticks = handler->EnumJoysticks();
	handler->SelectJoystickByName(nullptr, "Slider Pad");
	const auto press = [&](int button)
	{
		pad->SetButton(button, true);
		Frame();
		pad->SetButton(button, false);
		Frame();
	};
	SliderPage* page = ShowPage("0.3");
	press(SDL_CONTROLLER_BUTTON_DPAD_UP);
	ASSERT_EQ(page->ButtonAt(page->selectedIndex), page->slider);
	press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
	EXPECT_EQ(ValueShown(page), NString("0.35"));
	press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
	press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
	EXPECT_EQ(ValueShown(page), NString("0.25"));
	EXPECT_EQ(game->MasterVolume, 0.25f);
}

// A press puts the knob under the pointer at once (a press near the default's notch lands on it);
// holding and moving drags it without committing, beyond the end it stops there, and the release
// commits where it stopped.
TEST_F(SliderMenuGL, APressPutsTheKnobUnderThePointerAndADragMovesItUntilTheRelease)
{
	SliderPage* page = ShowPage("0.2");
	NConfigSlider* slider = page->slider;
	const float y = slider->y;
	// The knob's centre runs 420 units, from 270 to 690.
	const auto pointAtT = [&](float t) { return NVec2(270.0f + 420.0f * t, y); };
	PointAt(pointAtT(0.25f));
	input.PressButton(1);
	Frame();
	EXPECT_EQ(page->ButtonAt(page->selectedIndex), slider) << "the press selects it";
	EXPECT_NEAR(slider->GetNormalizedSliderPosition(), 0.25f, 0.003f);
	EXPECT_EQ(ValueShown(page), NString("0.25"));
	EXPECT_EQ(game->MasterVolume, 0.25f) << "written as the knob moves";
	EXPECT_NEAR(KnobSeen(slider), KnobAt(slider), 1.5f);
	input.MoveBy(105, 0);
	Frame();
	EXPECT_NEAR(slider->GetNormalizedSliderPosition(), 0.5f, 0.003f);
	EXPECT_EQ(ValueShown(page), NString("0.50"));
	input.MoveBy(80, 0);
	Frame();
	EXPECT_EQ(ValueShown(page), NString("0.70")) << "0.69 lies within reach of the default's notch";
	input.MoveBy(400, 0);
	Frame();
	EXPECT_EQ(slider->GetNormalizedSliderPosition(), 1.0f) << "stops at the end";
	EXPECT_EQ(ValueShown(page), NString("1.00"));
	EXPECT_NEAR(KnobSeen(slider), KnobAt(slider), 1.5f);
	input.MoveBy(-10, 0);
	Frame();
	EXPECT_EQ(ValueShown(page), NString("1.00")) << "the drag, not committed, is still beyond the end";
	input.ReleaseButton(1);
	Frame();
	EXPECT_EQ(slider->dragPosition, slider->knobPosition) << "the release commits the knob";
	Tap(XK_Left);
	EXPECT_EQ(ValueShown(page), NString("0.95")) << "a step goes on from the end, not from the drag beyond it";
	Click(pointAtT(0.69f));
	EXPECT_EQ(ValueShown(page), NString("0.70")) << "a click near the notch lands on it";
	EXPECT_NEAR(slider->GetNormalizedSliderPosition(), slider->notches[0], 0.0001f);
}

// The engine's own "FOV" has no slider data: its slider shows the value and neither moves nor
// writes, with one line in the log, where its empty range once divided by zero.
TEST_F(SliderMenuGL, APreferenceWithoutSliderDataShowsItsValueAndStaysStill)
{
	const float fov = game->FOV;
	SliderPage* page = new SliderPage(NHashedString(), "FOV", "%.0f");
	ASSERT_EQ(page->buttons.count, 5u) << "three widgets all the same";
	Show(page);
	const std::string expected = "Preference FOV has no slider range: its slider shows the value and stays still";
	const std::vector<std::string> lines = LogLines();
	EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1);
	char shown[16];
	snprintf(shown, sizeof(shown), "%.0f", (double)fov);
	EXPECT_EQ(ValueShown(page), NString(shown));
	SelectSlider(page);
	const float knob = page->slider->knobPosition;
	Tap(XK_Right);
	Click(NVec2(600, page->slider->y));
	EXPECT_EQ(page->ButtonAt(page->selectedIndex), page->slider);
	EXPECT_EQ(page->slider->knobPosition, knob);
	EXPECT_EQ(ValueShown(page), NString(shown));
	EXPECT_EQ(game->FOV, fov);
	EXPECT_EQ(LogLines().size() - lines.size(), 0u) << "logged once";
}

// A spinner keeps the selection on left and right, which its page turns into its next choice; a
// click on either half does the same.
TEST_F(SliderMenuGL, ASpinnersPageChangesItsChoiceOnLeftAndRightWhileTheSelectionStays)
{
	SpinnerPage* page = new SpinnerPage();
	Show(page);
	NMenuButton* spinner = page->buttons[0];
	Tap(XK_Right);
	EXPECT_EQ(spinner->text, NString("Middle"));
	Tap(XK_Right);
	Tap(XK_Right);
	EXPECT_EQ(spinner->text, NString("High"));
	EXPECT_EQ(page->selectedIndex, 0);
	Click(NVec2(spinner->left + 4.0f, spinner->y));
	EXPECT_EQ(spinner->text, NString("Middle")) << "the left half";
	Click(NVec2(spinner->left + spinner->width - 4.0f, spinner->y));
	EXPECT_EQ(spinner->text, NString("High")) << "the right half";
	Tap(XK_Down);
	EXPECT_EQ(page->selectedIndex, 1);
}

// The value text has 15 characters at most, and a value that is no number is shown but never
// written: a range too wide for a float makes one.
TEST_F(SliderMenuGL, TheValueTextIsCutAt15CharactersAndAValueThatIsNoNumberIsNotWritten)
{
	NBaseGame::PrefsFile.SetVariableValue(NHashedString("Audio"), NHashedString("MasterVolume"), "0.5");
	const struct
	{
		const char* what;
		float minimum, maximum;
		const char* format;
		const char* shown;
	} cases[] = {
	    {"fourteen decimals", 0.25f, 1.0f, "%.14f", "0.2500000000000"},
	    {"a range of no finite width", -3.0e38f, 3.0e38f, "%.2f", "nan"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		NConfigSlider slider;
		NMenuLabel value;
		slider.SetFont(game->GetDefaultMenuFont());
		slider.SetValueLabel(&value);
		slider.SetValueFormatText(NString(c.format));
		slider.SetRange(c.minimum, c.maximum);
		slider.section = NHashedString("Audio");
		slider.key = NHashedString("MasterVolume");
		slider.SetCachedValue(c.minimum);
		EXPECT_NE(std::string(value.text.GetText()).find(c.shown), std::string::npos) << value.text.GetText();
		EXPECT_LE(value.text.byteLength, 15);
	}
	EXPECT_EQ(game->MasterVolume, 0.25f) << "the first case wrote its value, the second nothing";
}
