#pragma once

#include "NDefinedInput.h"
#include "NHashedString.h"
#include "NLangSens.h"
#include "NString.h"

// A prompt's text for a control ("press [Enter]", a button glyph), kept until the input
// it shows or the language changes. The owner sets group, control and bracketed.
class NCachedControlString : public NLangSens
{
public:
	// The text for the control's best input on the device in use, rebuilt only when that
	// input differs from the cached one; changed, when given, tells whether it was rebuilt. The
	// text held, valid until the next call: a prompt drawn every frame copies nothing.
	const NString& GetString(bool* changed = nullptr);
	// Forgets the cached input, so the next GetString rebuilds.
	void OnLanguageChanged() override;

	NHashedString group;
	NHashedString control;
	// Key names are shown in square brackets; glyphs never are.
	bool bracketed = false;
	NString text;
	NDefinedInput cachedInput;
};
