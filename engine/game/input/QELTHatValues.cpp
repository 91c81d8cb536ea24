/*
 * Maps a hat's direction bits to a vector by direct table lookup, with a bounds check in front.
 */
#include "QELTHatValues.h"

// Bits add up to the index: up 1 plus right 2 gives entry 3, of length about 1.
const NVec2 QELTHatValues[16] = {
    {0.0f, 0.0f},           // centred
    {0.0f, 1.0f},           // up
    {1.0f, 0.0f},           // right
    {0.707107f, 0.707107f}, // right-up
    {0.0f, -1.0f},          // down
    {0.0f, 0.0f},
    {0.707107f, -0.707107f}, // right-down
    {0.0f, 0.0f},
    {-1.0f, 0.0f},           // left
    {-0.707107f, 0.707107f}, // left-up
    {0.0f, 0.0f},
    {0.0f, 0.0f},
    {-0.707107f, -0.707107f}, // left-down
    {0.0f, 0.0f},
    {0.0f, 0.0f},
    {0.0f, 0.0f},
};

NVec2 QELTHatValue(unsigned int bits)
{
	return bits < 16 ? QELTHatValues[bits] : NVec2();
}
