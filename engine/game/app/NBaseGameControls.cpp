#include "NBaseGame.h"

#include "NControlConfig.h"
#include "NFileHelpers.h"
#include "NLogTrace.h"

// The engine's control groups and default bindings come with the controls.
void NBaseGame::CreateControls() {}

void NBaseGame::SetUpDefaultControlBindings() {}

void NBaseGame::LoadControlBindings()
{
	LogTrace("LoadControlBindings");
	char path[LOCAL_APP_DATA_PATH_SIZE];
	if (GetConfigFilePath(GetControlBindingsFileName(), path))
	{
		NControlConfig::GetInstance()->LoadControlFile(path);
	}
}
