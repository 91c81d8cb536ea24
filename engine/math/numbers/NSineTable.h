#pragma once

// The engine's 256-entry sine table: entry k is sin(2 pi k / 256).
extern const float sintable[256];

// Sine of an angle in radians read from the table with linear interpolation between
// neighbouring entries. Any angle works, negative ones included.
float TableSine(float angle);
