#pragma once

#include "NHashedString.h"
#include "NMenuSlider.h"
#include "NString.h"

class NMenuLabel;

// A slider bound to one preference: it shows the preference's name on one label and its value, in
// a printf format, on another, puts its hint on a label it shares with the menu's other sliders
// when selected, and writes every move straight into the preference, whose change callback runs
// at once. A slider whose preference has no range, or that is bound to none, writes nothing.
class NConfigSlider : public NMenuSlider
{
public:
	// Not owned: the labels are the menu's.
	void SetNameLabel(NMenuLabel* label);
	void SetValueLabel(NMenuLabel* label);
	void SetHintLabel(NMenuLabel* label);
	void SetNameText(NString text);
	// Kept with its escape sequences resolved.
	void SetHintText(NString text);
	void SetValueFormatText(NString format);
	void OnSelected() override;
	// The knob placed, then the value formatted, shown and written.
	void OnSliderPosChanged(ESliderDirection direction) override;

	// The value as the format writes it, cut at 15 characters.
	NString ValueText() const;
	// What the preference takes: the shown text, unless its rounding left the slider's range (0.05
	// shown as "0" for a range from 0.05), then the value itself.
	NString StoredText(const NString& shown) const;

	NMenuLabel* nameLabel = nullptr;
	NMenuLabel* valueLabel = nullptr;
	NMenuLabel* hintLabel = nullptr;
	NString nameText;
	NString hintText;
	NString valueFormat;
	// The preference; a null key binds none.
	NHashedString section;
	NHashedString key;
};
