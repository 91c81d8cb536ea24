#pragma once

// Root of the application object. Library code asks the running program its
// questions only through GetInstance() and these virtual operations; the
// defaults below suit a program without an application class of its own.
class NCore
{
public:
	NCore();
	virtual ~NCore();

	virtual const char* GetConfigFolderName();
	virtual const char* GetLocalizationFolderName();
	virtual const char* GetContentDumpFolderName();
	virtual const char* GetLogsFolderName();
	virtual const char* GetModsFolderName();
	virtual const char* GetScreenshotFolderName();
	virtual const char* GetLocalAppDataPathName();
	virtual const char* GetPublisherName();
	virtual const char* GetLocalAppDataSubfolderName();
	virtual bool SupportsRift();
	virtual bool IsUTF8();
	virtual bool IsCommandLineTool();
	virtual void TouchLibs();
	virtual void DebuggerHook();
	virtual bool DoLogging();
	virtual void SetDoLogging(bool doLogging);
	// False while the application object does not know yet whether it logs; the log holds lines
	// meanwhile.
	virtual bool LoggingDecided();
	virtual bool PopulateUnhandledExceptionString(char* buffer, unsigned int size);
	virtual void OnQuit();

	// Once quitting has begun and the application object is gone, this answers a
	// shared stand-in with the defaults instead of null, so that the idiom
	// GetInstance()->DoLogging() stays safe in late destructors; Instance stays null.
	static NCore* GetInstance();

	static NCore* Instance;
	static bool WantsToQuit;

private:
	struct KeepQuitFlag
	{
	};
	explicit NCore(KeepQuitFlag);
};
