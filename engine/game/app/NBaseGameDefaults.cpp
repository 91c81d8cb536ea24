/*
 * Supplies the engine's stock answers to questions about fonts, cameras, timing, volumes, title
 * art and game hooks. Nearly all of them are constants, nulls or empty bodies that need no set-up
 * and keep nothing between calls. The camera, font and mouse answers instead read members of the
 * game object, so they are only as current as those members. The anaglyph hooks that return
 * references hand out storage which callers can change.
 */
#include "NBaseGame.h"

#include "NDefaultFont.h"

bool NBaseGame::IsUTF8()
{
	return true;
}

bool NBaseGame::IsCommandLineTool()
{
	return false;
}

void NBaseGame::TouchLibs() {}

void NBaseGame::DebuggerHook() {}

bool NBaseGame::shouldUpdate()
{
	return true;
}

int NBaseGame::GetNumFrameTimes()
{
	return 16;
}

int NBaseGame::GetNumStepNums()
{
	return 32;
}

NCamera* NBaseGame::GetCamera()
{
	return defaultCamera;
}

NCamera* NBaseGame::GetDefaultCameraForComponents()
{
	return defaultCamera;
}

// The pass name is ignored, so every pass gets the same camera as GetCamera.
NCamera* NBaseGame::GetCameraForPass(NHashedString)
{
	return defaultCamera;
}

NFont* NBaseGame::GetDefaultFont()
{
	return hudFont;
}

NFont* NBaseGame::GetDefaultMenuFont()
{
	return menuFont;
}

NFont* NBaseGame::GetDefaultConsoleFont()
{
	return consoleFont;
}

// Shares hudFont with GetDefaultFont, so a change made to the font object through one is seen
// through the other.
NFont* NBaseGame::GetDefaultInGameFont()
{
	return hudFont;
}

bool NBaseGame::AllowEditMode()
{
	return true;
}

// Read afresh on each call, so the answer follows editMode as it is switched.
bool NBaseGame::GameWantsVisibleMouse()
{
	return editMode;
}

bool NBaseGame::AllowConsoleInDemoMode()
{
	return false;
}

float NBaseGame::GetDefaultCameraFOV()
{
	return 75.0f;
}

float NBaseGame::GetDefaultFixedAspectRatio()
{
	return 0.0f;
}

float NBaseGame::GetDefaultPixelRatio()
{
	return 1.0f;
}

float NBaseGame::GetDefaultFixedEngineFPS()
{
	return 0.0f;
}

float NBaseGame::GetDefaultFixedGameFPS()
{
	return 0.0f;
}

float NBaseGame::GetDefaultMinGameFPS()
{
	return 10.0f;
}

float NBaseGame::GetDefaultMasterVolume()
{
	return 0.7f;
}

float NBaseGame::GetDefaultBGMVolume()
{
	return 0.3f;
}

float NBaseGame::GetDefaultSFXVolume()
{
	return 0.7f;
}

bool NBaseGame::GameWantsDepthBackdrop()
{
	return true;
}

bool NBaseGame::GameWantsDebugCameraMovement()
{
	return false;
}

bool NBaseGame::GameWantsMenuUnderlays()
{
	return true;
}

bool NBaseGame::DrawTextualTitle()
{
	return false;
}

// One letter away from DrawTextualTitle and the opposite answer: the title comes from a texture,
// not from text.
bool NBaseGame::DrawTexturalTitle()
{
	return true;
}

// Points at a string literal, which lives for the whole run; a caller must neither free it nor
// write to it.
const char* NBaseGame::GetDefaultTitleScreenTextureFilename()
{
	return "default_title.dds";
}

float NBaseGame::GetDefaultTitleScreenScale()
{
	return 0.5f;
}

float NBaseGame::GetDefaultTitleScreenOffset()
{
	return 0.35f;
}

const char* NBaseGame::GetDefaultCalibrationTextureFilename()
{
	return "default_calibration.dds";
}

float NBaseGame::GetDefaultCalibrationScale()
{
	return 0.45f;
}

float NBaseGame::GetDefaultCalibrationOffset()
{
	return 0.3f;
}

// Null here means there is no surface to use, so a caller has to test the result before reading
// through it.
SDL_Surface* NBaseGame::GetAppIcon()
{
	return nullptr;
}

NRenderable* NBaseGame::GetSpriteRenderableTemplate()
{
	return nullptr;
}

NMaterialInterface* NBaseGame::GetSpriteRenderableMaterial()
{
	return nullptr;
}

// Asks GetDefaultGroupName rather than naming a group, so a change there carries over to sprites.
NHashedString NBaseGame::GetSpriteRenderableGroupName()
{
	return GetDefaultGroupName();
}

NHashedString NBaseGame::GetDialogLocFilename()
{
	return gNullStr;
}

void NBaseGame::GamePostBuildEntity(NEntity*, void*) {}

void NBaseGame::GameDoCheckpoint(NHandle, NHandle) {}

NHandle NBaseGame::GetPlayerHandle()
{
	return NHandle();
}

NString NBaseGame::GetAdditionalDataForReset()
{
	return NString("");
}

void NBaseGame::PlayDialogAudio(DialogAudioCue) {}

// Each hook answers a value of its own that nothing in the engine writes.
float& NBaseGame::HACK_GetAnaglyphDistance()
{
	// Built on the first call and shared by all game objects; a value written through the
	// reference is what later calls return.
	static float distance = 0.0f;
	return distance;
}

float& NBaseGame::HACK_GetAnaglyphDistanceOffset()
{
	static float offset = 0.0f;
	return offset;
}

NVec4& NBaseGame::HACK_GetAnaglyphColor()
{
	static NVec4 color(0.0f, 0.0f, 0.0f, 0.0f);
	return color;
}

bool NBaseGame::HACK_GetAnaglyphSilhFix()
{
	return false;
}

float& NBaseGame::HACK_GetAnaglyphDesat()
{
	static float desaturation = 0.0f;
	return desaturation;
}

NVec4& NBaseGame::HACK_GetAnaglyphGamma()
{
	static NVec4 gamma(0.0f, 0.0f, 0.0f, 0.0f);
	return gamma;
}

unsigned int NBaseGame::HACK_GetSessionGUID()
{
	return 0;
}

bool NBaseGame::HACK_AllowHalfDeadEntityCreation(NDefFileNode const&)
{
	return false;
}

bool NBaseGame::HACK_IsSpeedrunBest()
{
	return false;
}

bool NBaseGame::HACK_IsRandomizerMode()
{
	return false;
}
