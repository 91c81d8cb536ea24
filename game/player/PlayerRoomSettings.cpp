#include "Player.h"

#include "SpeedrunComponent.h"

// The room settings the player keeps until its music, sprite, speedrun and minimap behaviour
// take them over.

void Player::SetBGMusic(NString const& music)
{
	musicName = music;
}

void Player::SetSprite(NString const& sheet)
{
	spriteSheet = sheet;
}

void Player::SetSafeSpace(bool safe)
{
	safeSpace = safe;
}

void Player::SetSwimmingRegion(bool water, bool toxic)
{
	regionWater = water;
	regionToxic = water && toxic;
}

void Player::SetSpeedrun(bool onCourse, bool active, NHashedString course)
{
	if (SpeedrunComponent* speedrun = GetComponent<SpeedrunComponent>())
	{
		speedrun->SetProps(onCourse, active, course);
	}
}

void Player::SetBuildMinimap(bool, NString const&) {}
