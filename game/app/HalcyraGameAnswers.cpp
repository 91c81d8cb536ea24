#include "HalcyraGame.h"

#include <cmath>

#include "HalcyraVersion.h"
#include "Halcyra_Info.h"
#include "NCamera.h"
#include "NLocMgr.h"
#include "NLogger.h"
#include "NStringMgr.h"

// The game's answers to the engine's questions: names, files, defaults and the text and camera
// the engine asks it for.

const char* HalcyraGame::GetLocalAppDataPathName()
{
	return "Quintarra";
}

const char* HalcyraGame::GetLanguageListFileName()
{
	return "Halcyra Language List.ini";
}

const char* HalcyraGame::GetProjectName()
{
	return "Quintarra";
}

const char* HalcyraGame::GetAuthorName()
{
	return "Dorvane";
}

const char* HalcyraGame::GetProjectVersion()
{
	return Text("%d.%02d.%04d", 1, 1, HalcyraVersion::GetChangelistNumber());
}

const char* HalcyraGame::GetCompleteConfigString()
{
	return Text("%s%s", NBaseGame::GetCompleteConfigString(), Halcyra_Info::GetConfigString());
}

// Nothing calls it; the game needs no library forced into the link.
void HalcyraGame::TouchLibs() {}

NCamera* HalcyraGame::GetDefaultCameraForComponents()
{
	return roomCamera;
}

NFont* HalcyraGame::GetDefaultMenuFont()
{
	return defaultMenuFont;
}

NFont* HalcyraGame::GetDefaultInGameFont()
{
	return defaultInGameFont;
}

bool HalcyraGame::AllowEditMode()
{
	return false;
}

float HalcyraGame::GetDefaultCameraFOV()
{
	return 30.0f;
}

// The distance divides by sin(FOV / 2): anything but a FOV strictly between 0 and 180 degrees
// ("FOV: abc" in Config.ini reads 0) would put the camera at infinity or behind the origin.
void HalcyraGame::OnSetFOV()
{
	NCamera* camera = GetCamera();
	if (!camera)
	{
		return;
	}
	if (!(FOV > 0.0f && FOV < 180.0f))
	{
		NLogger::Log(Text("FOV %f is not between 0 and 180 degrees; the camera stays where it is", FOV));
		return;
	}
	const float half = FOV * 0.5f * 0.017453292f;
	camera->setPos(NVec3(-std::cos(half) / std::sin(half), 0.0f, 0.0f));
}

bool HalcyraGame::AllowConsoleInDemoMode()
{
	return true;
}

const char* HalcyraGame::GetDefaultTitleScreenTextureFilename()
{
	return "title_text.dds";
}

const char* HalcyraGame::GetDefaultCalibrationTextureFilename()
{
	return "calibration.dds";
}

NHashedString HalcyraGame::GetSpriteRenderableGroupName()
{
	return NHashedString("World Sprites Group");
}

NHashedString HalcyraGame::GetDialogLocFilename()
{
	return NHashedString((campaignPrefix + "Strings").GetText());
}

NString HalcyraGame::GetAdditionalDataForReset()
{
	static const NHashedString menus("HalcyraMenus");
	static const NHashedString pauseMenu("PauseMenu");
	NLocMgr* loc = NLocMgr::GetInstance();
	const NString atCheckpoint = loc->GetString(menus, pauseMenu, NHashedString("AtCheckpoint"));
	return loc->GetString(menus, pauseMenu, NHashedString("LastSave"))
	    .Replace("%1", "some time ago")
	    .Replace("%2", atCheckpoint);
}

float HalcyraGame::GetDefaultBGMVolume()
{
	return 0.4f;
}
