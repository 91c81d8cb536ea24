#pragma once

#include "NHashedString.h"

// One entry of an options menu: the name its button is known by when accepted, and where its text
// is found (string file, section, key).
struct NSubMenuDatum
{
	NHashedString name;
	NHashedString file;
	NHashedString section;
	NHashedString key;
};
