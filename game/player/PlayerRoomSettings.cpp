#include "Player.h"

#include "HalcyraGame.h"
#include "NMSTune.h"
#include "NRenderableComponent.h"
#include "NStreamingAudio_NMS.h"
#include "PlayerSprite.h"
#include "SpeedrunComponent.h"

// The settings room compilation hands the player for every room it compiles.

namespace
{
constexpr const char* MUSIC_CHANNEL = "BGMusicTune";
// Entering rooms quickly in a row plays only the last room's music.
constexpr float MUSIC_CHANGE_DELAY = 0.35f;
constexpr int MUSIC_PRIORITY = 1;
constexpr uint8_t MUSIC_VOICES = 255;
constexpr const char* OVERWORLD_SHEET = "capmanmapsheet.bmp";
constexpr const char* OVERWORLD_TEXTURE = "Texture_PlayerSprite_Overworld";
constexpr const char* ALTERNATE_TEXTURE = "Texture_PlayerSprite_Alternate_";

NStreamingAudio_NMS* MusicSynth()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	return game ? game->musicSynth : nullptr;
}

PlayerSprite* SpriteOf(NRenderableComponent* renderables)
{
	return renderables ? dynamic_cast<PlayerSprite*>(renderables->GetRenderableByName(NHashedString()))
	                   : nullptr;
}
} // namespace

void Player::SetBGMusic(NString const& music)
{
	if (music == musicName)
	{
		return;
	}
	musicName = music;
	musicChangeDelay = MUSIC_CHANGE_DELAY;
	if (NStreamingAudio_NMS* synth = MusicSynth())
	{
		synth->StopTune(NHashedString(MUSIC_CHANNEL));
	}
}

void Player::TickCommitBGMusicChange(float dt)
{
	if (!(musicChangeDelay > 0.0f))
	{
		return;
	}
	musicChangeDelay -= dt;
	NStreamingAudio_NMS* synth = MusicSynth();
	if (musicChangeDelay > 0.0f || *musicName.GetText() == '\0' || !synth)
	{
		return;
	}
	// The name is a content name from the map: the stream manager finds it or refuses it.
	const NString file = HalcyraGame::GetRunningGame()->campaignPrefix + musicName;
	const NMSTune tune(file.GetText(), MUSIC_PRIORITY, MUSIC_VOICES);
	synth->PlayTune(tune, NHashedString(MUSIC_CHANNEL), NMS_USAGE_MUSIC, false);
}

void Player::ShowDefaultSheet()
{
	if (PlayerSprite* sprite = SpriteOf(renderableComp))
	{
		if (OVERWORLD_MOTION)
			sprite->SetSprite(OVERWORLD_SHEET, NHashedString(OVERWORLD_TEXTURE));
		else
			sprite->SetSprite(PlayerSprite::DEFAULT_SHEET, NHashedString(PlayerSprite::DEFAULT_TEXTURE));
	}
}

void Player::SetSprite(NString const& sheet)
{
	PlayerSprite* sprite = SpriteOf(renderableComp);
	if (!sprite)
	{
		return;
	}
	if (*sheet.GetText() == '\0')
	{
		ShowDefaultSheet();
		return;
	}
	// The file is a content name from the map, read through the stream manager like any other.
	const NString texture = NString(ALTERNATE_TEXTURE) + sheet;
	sprite->SetSprite(sheet.GetText(), NHashedString(texture.GetText()));
}

void Player::SetSafeSpace(bool safe)
{
	safeSpace = safe;
}

void Player::SetSwimmingRegion(bool water, bool toxic)
{
	regionWater = water;
	regionToxic = water && toxic;
	SetSwimming(false, false);
}

void Player::SetSpeedrun(bool onCourse, bool active, NHashedString course)
{
	if (SpeedrunComponent* speedrun = GetComponent<SpeedrunComponent>())
	{
		speedrun->SetProps(onCourse, active, course);
	}
}
