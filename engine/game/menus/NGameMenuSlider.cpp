#include "NGameMenu.h"

#include "NBaseGame.h"
#include "NConfigFile.h"
#include "NConfigSlider.h"
#include "NDefaultFont.h"
#include "NLogger.h"
#include "NMenuLabel.h"
#include "NStringMgr.h"

// Config sliders with their name and value labels.

namespace
{
// Bars are eight glyphs of a 56-unit font at scale 1.
constexpr float BAR_GLYPHS = 8.0f;
constexpr float REFERENCE_FONT_SIZE = 56.0f;
constexpr float LABEL_GAP = 16.0f;

NMenuLabel* MakeLabel(EPinLocation pin, float x, float y, NFont* font, float scale)
{
	NMenuLabel* label = new NMenuLabel();
	label->SetLocation(pin, x, y);
	label->SetFont(font);
	label->SetScale(scale);
	return label;
}

// A preference that was never given slider data would divide by its empty range.
void WarnOfEmptyRange(NHashedString section, NHashedString key)
{
	const bool topLevel = section == NHashedString();
	NLogger::Log(Text("Preference %s%s%s has no slider range: its slider shows the value and stays still",
	                  topLevel ? "" : section.getString(), topLevel ? "" : ".", key.getString()));
}
} // namespace

NConfigSlider* NGameMenu::AddSlider(float x, float y, float labelScale, float sliderScale, NHashedString section,
                                    NHashedString key, NString const& nameText, NString const& hintText,
                                    NMenuLabel* hintLabel, NString const& valueFormat)
{
	NFont* font = NBaseGame::RunningMenuFont();
	NMenuLabel* nameLabel = MakeLabel(Pin_MiddleRight, x - LABEL_GAP, y, font, labelScale);
	AddButton(nameLabel);
	NMenuLabel* valueLabel =
	    MakeLabel(Pin_MiddleLeft, x + sliderScale * REFERENCE_FONT_SIZE * BAR_GLYPHS + LABEL_GAP, y, font, labelScale);
	AddButton(valueLabel);
	float step = 0.0f;
	float minimum = 0.0f;
	float maximum = 0.0f;
	float defaultValue = 0.0f;
	float current = 0.0f;
	NBaseGame::PrefsFile.GetInstrumented(section, key, step, minimum, maximum, defaultValue, current);
	NConfigSlider* slider = new NConfigSlider();
	slider->SetLocation(Pin_MiddleLeft, x, y);
	slider->SetFont(font);
	slider->SetScale(sliderScale);
	slider->SetHintLabel(hintLabel);
	slider->SetHintText(hintText);
	slider->SetNameLabel(nameLabel);
	slider->SetNameText(nameText);
	slider->SetValueLabel(valueLabel);
	slider->SetValueFormatText(valueFormat);
	slider->SetRange(minimum, maximum);
	slider->SetStepValue(step);
	// Bound before the value is set, so that setting it writes it back; the notch comes after, so
	// that a value near the default is not pulled onto it.
	slider->section = section;
	slider->key = key;
	if (!slider->HasRange())
		WarnOfEmptyRange(section, key);
	slider->SetCachedValue(current);
	slider->AddNotchValue(defaultValue);
	AddButton(slider);
	return slider;
}
