#include "NBaseGame.h"

#include <sys/stat.h>

#include <cstdio>

#include "NFileHelpers.h"
#include "NImage.h"
#include "NLogger.h"
#include "NResSensTarget.h"
#include "NStringMgr.h"
#include "NUtilVector.h"

namespace
{
// Anything under the name counts, even a file nobody may read or a dangling link: a
// screenshot never takes the place of something already there.
bool NameTaken(const char* path)
{
	struct stat info;
	return lstat(path, &info) == 0;
}
} // namespace

void NBaseGame::SaveScreenshot()
{
	SaveScreenshot_Legacy();
}

// "screen_NNNN.bmp" with the first number whose name is free, from 0000 up.
void NBaseGame::SaveScreenshot_Legacy()
{
	NLogger::LogFileOnly("Taking screenshot (legacy path)");
	if (!finalTarget || finalTarget->width < 1 || finalTarget->height < 1)
	{
		NLogger::Log("No screenshot: there is no final frame to take it from");
		return;
	}
	NImage image;
	finalTarget->CopyToImage(image);
	char folder[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(folder, GetLocalAppDataPathName(), GetScreenshotFolderName(), true);
	if (!folder[0])
	{
		NLogger::Log("No screenshot: the screenshot folder has no usable path");
		return;
	}
	char path[LOCAL_APP_DATA_PATH_SIZE];
	for (int number = 0;; ++number)
	{
		const int length =
		    snprintf(path, sizeof(path), "%s%s%04d.bmp", folder, GetScreenshotPrefix(), number);
		if (length < 0 || length >= (int)sizeof(path))
		{
			NLogger::Log("No screenshot: its path is too long");
			return;
		}
		if (!NameTaken(path))
		{
			break;
		}
	}
	if (!image.saveBMP(path))
	{
		NLogger::Log(Text("The screenshot %s could not be written", path));
	}
}
