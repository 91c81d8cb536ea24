#include "Player.h"

#include "NBasingComponent.h"
#include "NSpatialComponent.h"

Player::Player()
{
	AddComponent<NSpatialComponent>();
	AddComponent<NBasingComponent>();
}

void Player::Tick_CalcUpdate(float, unsigned char) {}

void Player::Tick_CommitUpdate(float, unsigned char) {}

bool Player::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	return NShaderParamInformant::SetParam(mapping, pass, source);
}

void Player::SetOverworld(bool isOverworld)
{
	overworld = isOverworld;
}
