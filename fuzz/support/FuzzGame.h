#pragma once

class HalcyraGame;

// The whole game started once as the program starts it, on the game's packs beside the fuzzer, in a
// small window on the display (an Xvfb server with DISPLAY set), past its intro splash and with no
// campaign: for readers whose content becomes rooms, entities and GL objects. Aborts without a
// display or a renderer, so that a fuzz run never passes untested.
namespace FuzzGame
{
HalcyraGame* Start();
} // namespace FuzzGame
