#pragma once

#include "NVec2.h"

// The direction of a hat by its SDL bit set; diagonals hold 0.707107 as stored and
// impossible bit sets point nowhere.
extern const NVec2 QELTHatValues[16];

// The table's direction of a hat reading; readings beyond the table point nowhere.
NVec2 QELTHatValue(unsigned int bits);
