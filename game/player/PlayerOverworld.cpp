#include "Player.h"

// Top-down steps from cell to cell come with the overworld movement; until then the input is
// used up and the player stands.
void Player::HandleOverworldMovement(float, unsigned char, NVec3& input)
{
	input = NVec3();
}
