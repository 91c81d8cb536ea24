/*
 * Answers who and what the program is: folder and file names, product texts, version strings and a
 * hashed machine name. The plain getters return literals, which need no freeing. The longer texts
 * are put together from those getters and from the version and configuration classes, either
 * through Text or into a buffer the caller supplies.
 */
#include "NBaseGame.h"

#include <cstdio>

#include "NStringMgr.h"
#include "NTextHash.h"
#include "NVersionInfo.h"
#include "ZELM_Audio_Info.h"
#include "ZELM_Game_Info.h"
#include "ZELM_Math_Info.h"
#include "ZELM_Renderer_Info.h"
#include "ZELM_Util_Info.h"

// Folder names carry their closing slash, so a file name can be joined on directly: "Config/" and
// "Config.ini" make "Config/Config.ini".
const char* NBaseGame::GetConfigFolderName()
{
	return "Config/";
}

const char* NBaseGame::GetLocalizationFolderName()
{
	return "Localization/";
}

const char* NBaseGame::GetContentDumpFolderName()
{
	return "Content Dump/";
}

const char* NBaseGame::GetLogsFolderName()
{
	return "Logs/";
}

const char* NBaseGame::GetModsFolderName()
{
	return "Mods/";
}

const char* NBaseGame::GetScreenshotFolderName()
{
	return "Screenshots/";
}

const char* NBaseGame::GetLocalAppDataPathName()
{
	return "ZELM Base Game";
}

const char* NBaseGame::GetPublisherName()
{
	return "Brightcairn";
}

const char* NBaseGame::GetPreferencesFileName()
{
	return "Config.ini";
}

const char* NBaseGame::GetConsoleMemoryFileName()
{
	return "ConsoleMemory.txt";
}

const char* NBaseGame::GetControlBindingsFileName()
{
	return "ControlBindings.bnd";
}

const char* NBaseGame::GetSplashScreenFileName()
{
	return "splash.bmp";
}

const char* NBaseGame::GetSetupHeaderFileName()
{
	return "header.bmp";
}

const char* NBaseGame::GetLanguageListFileName()
{
	return "Language List.ini";
}

const char* NBaseGame::GetVersionFileName()
{
	return "Version.ini";
}

const char* NBaseGame::GetScreenshotPrefix()
{
	return "screen_";
}

const char* NBaseGame::GetProjectName()
{
	return "ZELM Base Game";
}

const char* NBaseGame::GetProjectVersion()
{
	return "1.00.0000";
}

const char* NBaseGame::GetProjectSite()
{
	return "https://www.brightcairn.example/zelm";
}

const char* NBaseGame::GetEngineName()
{
	return "QELT Game Engine";
}

// The changelist number is padded to four digits: 37 gives "1.08.0037", while 12345 is kept whole
// as "1.08.12345".
const char* NBaseGame::GetEngineVersion()
{
	return Text("%d.%02d.%04d", 1, 8, NVersionInfo::GetChangelistNumber());
}

const char* NBaseGame::GetCopyright()
{
	return "Copyright (C) Brightcairn";
}

const char* NBaseGame::GetAuthorName()
{
	return "Brightcairn";
}

const char* NBaseGame::GetAuthorSite()
{
	return "https://www.brightcairn.example";
}

const char* NBaseGame::GetScriptHost()
{
	return "https://scripts.brightcairn.example";
}

// The buffer must hold VERSION_TEXT_SIZE bytes, since only the pointer arrives here; snprintf cuts
// a longer text and still ends it with a zero.
void NBaseGame::GetProjectVersionIdentifier(char* out)
{
	snprintf(out, VERSION_TEXT_SIZE, "%s (%s) %s (%s)", GetProjectName(), GetProjectVersion(), GetEngineName(),
	         GetEngineVersion());
}

// Needs a buffer of the same VERSION_TEXT_SIZE bytes.
void NBaseGame::GetDate(char* out)
{
	snprintf(out, VERSION_TEXT_SIZE, "(unknown)");
}

int NBaseGame::GetCPUSpeed()
{
	return 0;
}

// An override that isn't empty wins over the host name. The hash is padded to eight digits: 0x1a2b
// reads "0x00001a2b".
const char* NBaseGame::GetHashedComputerName()
{
	const NString& name = computerNameOverride.byteLength > 0 ? computerNameOverride : hostName;
	return Text("0x%08x", (unsigned int)GetTextHashValue_ELF(name.GetText()));
}

const char* NBaseGame::GetCompleteConfigString()
{
	return Text("%s%s%s%s%s", ZELM_Math_Info::GetConfigString(), ZELM_Util_Info::GetConfigString(),
	            ZELM_Renderer_Info::GetConfigString(), ZELM_Audio_Info::GetConfigString(),
	            ZELM_Game_Info::GetConfigString());
}
