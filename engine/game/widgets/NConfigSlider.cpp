/*
 * Turns each knob move into text for the value label and the preferences file. OnSliderPosChanged
 * drives it: the base places the knob, ValueText formats the resulting value, and StoredText picks
 * the text to write. The name reaches its label whichever of the two is set first. Range, section
 * and key must be set before a move if that move is to be stored.
 */
#include "NConfigSlider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "NBaseGame.h"
#include "NConfigFile.h"
#include "NMenuLabel.h"

namespace
{
// The value text's room, its NUL included.
constexpr int VALUE_TEXT_SIZE = 16;
} // namespace

void NConfigSlider::SetNameLabel(NMenuLabel* label)
{
	nameLabel = label;
	if (nameLabel)
		nameLabel->SetText(nameText);
}

void NConfigSlider::SetValueLabel(NMenuLabel* label)
{
	valueLabel = label;
}

void NConfigSlider::SetHintLabel(NMenuLabel* label)
{
	hintLabel = label;
}

void NConfigSlider::SetNameText(NString text)
{
	nameText = text;
	if (nameLabel)
		nameLabel->SetText(nameText);
}

void NConfigSlider::SetHintText(NString text)
{
	hintText = NString::ResolveEscapeChars(text);
}

void NConfigSlider::SetValueFormatText(NString format)
{
	valueFormat = format;
}

void NConfigSlider::OnSelected()
{
	if (hintLabel)
		hintLabel->SetText(hintText);
}

NString NConfigSlider::ValueText() const
{
	char text[VALUE_TEXT_SIZE] = {};
	snprintf(text, sizeof(text), valueFormat.GetText(), (double)GetValue());
	return NString(text);
}

NString NConfigSlider::StoredText(const NString& shown) const
{
	const double written = strtod(shown.GetText(), nullptr);
	if (written >= std::min(rangeMinimum, rangeMaximum) && written <= std::max(rangeMinimum, rangeMaximum))
		return shown;
	char text[VALUE_TEXT_SIZE] = {};
	// Nine significant digits are enough to tell any float from its neighbours, and the longest
	// such text, as in -1.23456789e-10, has 15 characters, so it fits with its NUL.
	snprintf(text, sizeof(text), "%.9g", (double)GetValue());
	return NString(text);
}

void NConfigSlider::OnSliderPosChanged(ESliderDirection direction)
{
	// The base goes first because GetValue reads the knob position it sets. SetCachedValue also
	// ends up here, so giving a bound slider its value writes the preference too.
	NMenuSlider::OnSliderPosChanged(direction);
	const NString text = ValueText();
	if (valueLabel)
		valueLabel->SetText(text);
	if (HasRange() && std::isfinite(GetValue()) && key != NHashedString())
		NBaseGame::PrefsFile.SetVariableValue(section, key, StoredText(text).GetText());
}
