#pragma once

#include "NMessageBoxStyle.h"

// A blocking modal message box for errors someone must see. When no one can
// answer it (HALCYRA_HEADLESS set to anything but "0", as tests and CI do), the
// title and text go to the log and standard error instead and Show returns as
// if the box had been dismissed.
class NMessageBox
{
public:
	// Shows nothing when the text or the title is null. Returns SDL's result.
	static int Show(const char* text, const char* title, NMessageBoxStyle style);

	static bool IsHeadless();

private:
	static int Report(const char* text, const char* title);
	static unsigned int FlagsFor(NMessageBoxStyle style);
};
