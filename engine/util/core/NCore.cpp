/*
 * Answers the engine's questions about the running program with fixed defaults that a derived
 * class can override. Constructing an object does not register it: GetInstance() returns Instance
 * when set, and otherwise makes a plain NCore and stores it there. The exception is after
 * WantsToQuit is set, when it returns a static object and Instance stays null.
 */
#include "NCore.h"

NCore* NCore::Instance = nullptr;
bool NCore::WantsToQuit = false;

NCore::NCore()
{
	WantsToQuit = false;
}

NCore::NCore(KeepQuitFlag) {}

NCore::~NCore()
{
	// Forget the application object once it is deleted, so nothing reaches it afterwards.
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

const char* NCore::GetConfigFolderName()
{
	return "Config/";
}

const char* NCore::GetLocalizationFolderName()
{
	return "Localization/";
}

const char* NCore::GetContentDumpFolderName()
{
	return "Content Dump/";
}

const char* NCore::GetLogsFolderName()
{
	return "Logs/";
}

const char* NCore::GetModsFolderName()
{
	return "Mods/";
}

const char* NCore::GetScreenshotFolderName()
{
	return "Screenshots/";
}

const char* NCore::GetLocalAppDataPathName()
{
	return "ZELM Core";
}

const char* NCore::GetPublisherName()
{
	return "Brightcairn";
}

const char* NCore::GetLocalAppDataSubfolderName()
{
	return "My Games";
}

bool NCore::SupportsRift()
{
	return false;
}

bool NCore::IsUTF8()
{
	return true;
}

bool NCore::IsCommandLineTool()
{
	return true;
}

void NCore::TouchLibs() {}

void NCore::DebuggerHook() {}

bool NCore::DoLogging()
{
	return false;
}

void NCore::SetDoLogging(bool) {}

bool NCore::LoggingDecided()
{
	return true;
}

bool NCore::PopulateUnhandledExceptionString(char*, unsigned int)
{
	return false;
}

void NCore::OnQuit() {}

NCore* NCore::GetInstance()
{
	if (Instance != nullptr)
	{
		return Instance;
	}
	if (WantsToQuit)
	{
		// The tag constructor leaves WantsToQuit set; the default one would clear it, and the next
		// call would then put a new NCore into Instance.
		static NCore quitting{KeepQuitFlag{}};
		return &quitting;
	}
	Instance = new NCore();
	return Instance;
}
