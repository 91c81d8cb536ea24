#include "Player.h"

// Small operations the game and its scripts call on the player.

void Player::AllowRejump()
{
	rejumpPending = true;
}
