#include "Player.h"

// Under water: the bubbles the player breathes out come with the water's effects.
void Player::TryBubble(float) {}
