#include "Player.h"

// Back to the respawn checkpoint: the way back comes with death and respawn.
void Player::Respawn() {}
