#include "Player.h"

// The callbacks the player installs on its components. The movement, water, death and dialog
// behaviour they lead to comes with those parts of the player; until then they change nothing.

void Player::OnDataWritten(NEntity*, NHashedString) {}

void Player::OnBaseAboutToMove(NEntity*, NEntity*) {}

void Player::OnBaseMoved(NEntity*, NEntity*) {}

void Player::OnCollision(NEntity*, const NCollisionResult&) {}

void Player::OnJump(NEntity*, int) {}

void Player::OnLand(NEntity*, const NCollisionResult&, bool) {}

void Player::OnUnground(NEntity*) {}

void Player::OnWallHug(NEntity*, const NCollisionResult&) {}

bool Player::CanWallHug(NEntity*, const NCollisionResult&)
{
	return true;
}

// The player's box never blocks another shape.
bool Player::BlocksOther(NCollisionInterface*, NCollisionInterface*)
{
	return false;
}

// The player's box always reports its contacts.
bool Player::PingsOther(NCollisionInterface*, NCollisionInterface*)
{
	return true;
}

void Player::OnDialogClosed(NEntity*) {}

void Player::OnHealthDamaged(NEntity*, NHandle) {}
