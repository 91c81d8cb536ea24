#pragma once

class HalcyraGame;

// The game started as the program starts it, in a 320 x 240 window of the benchmark's own per-user
// folder, kept for all of the program's runs; null when no OpenGL window came up.
HalcyraGame* StartedHalcyra();
// The intro splash ended and the title screen its end opens closed: both hold the player still.
void EndIntro(HalcyraGame& game);
// Room (0, 0) of a region of its own compiled as the current room: a floor (row 20), two walls
// (columns 0 and 31) and a one-way platform (row 14, columns 8 to 23); sheet cell (t, 0) has
// collision type t; it belongs to the minimap "Ice World". Nothing of the room is left pending.
void CompileBenchRoom(HalcyraGame& game);
// Rooms (0, 0) to (count - 1, 0), each a region of its own with a floor along row 20 and no walls, so
// that the player walks off either side into the next room; room (0, 0) compiled as the current room.
void CompileBenchFloors(HalcyraGame& game, int count);
// A frame of one recorder step: the game step, then the render list, whose animations run too.
void RunFrameOfOneStep(HalcyraGame& game);
