/*
 * Runs the engine's application with a factory that creates this game.
 */
#include "HalcyraGame.h"

int main(int, char**)
{
	return NBaseGame::RunApplication([]() -> NBaseGame* { return new HalcyraGame(); });
}
