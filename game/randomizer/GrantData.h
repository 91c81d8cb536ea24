#pragma once

#include "NString.h"

// How a location grants its item: the definition that makes its pickup, the name of the script
// function that grants it, and the text that stands for it in dialog and option texts. Each is
// empty when its key is absent.
struct GrantData
{
	NString Definition;
	NString Function;
	NString Glyph;
};
