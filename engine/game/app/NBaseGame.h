#pragma once

#include <cstdint>

#include "ConsoleCommandData.h"
#include "ConsoleCommandMatch.h"
#include "DialogAudioCue.h"
#include "EHighLevelDevice.h"
#include "NCore.h"
#include "NGameConsole.h"
#include "NHandle.h"
#include "NHashedString.h"
#include "NINIFile.h"
#include "NString.h"
#include "NTimer.h"
#include "NUtilMap.h"
#include "NUtilVector.h"
#include "NVec2.h"
#include "NVec4.h"
#include "ScreenResolution.h"
#include "StringTableDump.h"

class NCamera;
class NConfigFile;
class NConsoleBackdrop;
class NDefFileNode;
class NDefaultFont;
class NDefaultConfirmationMenu;
class NDefaultHUDMaterial;
class NEntity;
class NFont;
class NGameMenu;
class NGlyphSet;
class NMaterialInterface;
class NRenderable;
class NRenderableInterface;
class NResSensQuad;
class NResSensTarget;
class NResolutionSensitive;
class NSubroutine;
class NWindowSub;
class QELTTextInput;
struct SDL_Surface;
struct SDL_TextEditingEvent;
struct SDL_TextInputEvent;
struct SDL_WindowEvent;

// The engine's application object: one per process, reached through NCore::Instance.
// Its run drives the life of the process: the start-up phases, the frame loop and
// shut-down. A game derives from it and adapts the engine by overriding the virtual
// operations, calling the engine's version of a phase inside its own.
class NBaseGame : public NCore
{
public:
	// One text-input event kept while the events are pumped.
	struct SDLTextInputMirror
	{
		NString text;
	};

	NBaseGame();
	~NBaseGame() override;
	NBaseGame(const NBaseGame&) = delete;
	NBaseGame& operator=(const NBaseGame&) = delete;

	// NCore::Instance as the application object; null while that is some other core.
	// Without any instance, and unless the process is quitting, a plain one is made.
	static NBaseGame* GetInstance();
	// NCore::Instance as the application object, never made on demand: null in tests without
	// one and after the application has gone.
	static NBaseGame* GetRunningInstance();
	// The running game's menu font; null without a running game.
	static NFont* RunningMenuFont();

	// The program's entry: stores the game that create makes as the instance (replacing
	// a plain core some early lookup left there), runs it and deletes it.
	static int RunApplication(NBaseGame* (*create)());

	void run(void* platformArg1, void* platformArg2, char* commandText, int showModeValue);
	// One pass of the frame loop: timing, the game steps, the engine's frame work, drawing and
	// the typed text.
	void RunFrame();

	// Declared by NCore.
	const char* GetConfigFolderName() override;
	const char* GetLocalizationFolderName() override;
	const char* GetContentDumpFolderName() override;
	const char* GetLogsFolderName() override;
	const char* GetModsFolderName() override;
	const char* GetScreenshotFolderName() override;
	const char* GetLocalAppDataPathName() override;
	const char* GetPublisherName() override;
	bool IsUTF8() override;
	bool IsCommandLineTool() override;
	void TouchLibs() override;
	void DebuggerHook() override;
	bool DoLogging() override;
	void SetDoLogging(bool doLogging) override;
	// Undecided from the start of preinit until the preference file has been read.
	bool LoggingDecided() override;
	bool PopulateUnhandledExceptionString(char* buffer, unsigned int size) override;
	void OnQuit() override;

	// Frame loop, console and start-up phases.
	virtual bool isRunning();
	virtual bool shouldUpdate();
	virtual void upkeep();
	virtual void update_engine();
	virtual void update_game();
	virtual void update_render();
	virtual void prerender();
	virtual void postrender();
	virtual void render();
	virtual void DispatchCachedSDLEvents();
	virtual void RegisterConsoleCommands();
	virtual void runConsoleCommand(NUtilVector<char*>& tokens);
	virtual void runCommandLine(NUtilVector<char*>& tokens, bool secondPass);
	virtual void preinit();
	virtual void init();
	virtual void postinit();
	virtual void addStreamSources();
	virtual void registerConfigVars();
	virtual void setupWindowClass(void*& windowClass);
	virtual void setupWindow();
	virtual void deinit();

	// Render, sound, control and localisation set-up.
	virtual void SetPreHUDDefaultRenderTarget();
	virtual void CreateRenderPasses();
	virtual void SetFinalDefaultRenderTarget();
	virtual void CreateHUDRenderPasses();
	virtual void SetActualDefaultRenderTarget();
	virtual void CreateFinalRenderPass();
	virtual void CreateRenderGroups();
	virtual void AssignGroupsToPasses();
	virtual void CreateSoundGroups();
	virtual void CreateControls();
	virtual void LoadControlBindings();
	virtual void SetUpDefaultControlBindings();
	virtual void AddLocStringFiles();
	virtual void AddLocLanguages();
	virtual void DoStartupThrottling(float& delta);
	virtual void OnStartupThrottlingDisabled();
	virtual void SetUpAchievements();

	// Pass, group and audio-group names.
	virtual NHashedString GetPreHUDRTSetterName();
	virtual NHashedString GetDefaultPassName();
	virtual NHashedString GetFinalRTSetterName();
	virtual NHashedString GetPreHUDPassName();
	virtual NHashedString GetHUDPassName();
	virtual NHashedString GetMenuPassName();
	virtual NHashedString GetConsolePassName();
	virtual NHashedString GetActualRTSetterName();
	virtual NHashedString GetFinalPassName();
	virtual NHashedString GetDefaultGroupName();
	virtual NHashedString GetDefaultBackdropGroupName();
	virtual NHashedString GetDefaultAlphaGroupName();
	virtual NHashedString GetPreHUDGroupName();
	// Drawn first in the HUD pass: the band behind pop-up texts.
	virtual NHashedString GetHUDBackdropGroupName();
	virtual NHashedString GetHUDGroupName();
	virtual NHashedString GetHUDGlyphGroupName();
	virtual NHashedString GetMenuGroupName();
	virtual NHashedString GetMenuGlyphGroupName();
	virtual NHashedString GetMenuBackdropGroupName();
	virtual NHashedString GetMenuUnderlayGroupName();
	virtual NHashedString GetConsoleBackdropGroupName();
	virtual NHashedString GetConsoleGroupName();
	virtual NHashedString GetConsoleGlyphGroupName();
	virtual NHashedString GetFinalGroupName();
	virtual NHashedString GetAudioGroupSFX();
	virtual NHashedString GetAudioGroupBGM();

	// File names and identity.
	virtual const char* GetPreferencesFileName();
	virtual const char* GetConsoleMemoryFileName();
	virtual const char* GetControlBindingsFileName();
	virtual const char* GetSplashScreenFileName();
	virtual const char* GetSetupHeaderFileName();
	virtual const char* GetLanguageListFileName();
	virtual const char* GetVersionFileName();
	virtual const char* GetScreenshotPrefix();
	virtual const char* GetProjectName();
	virtual const char* GetProjectVersion();
	virtual const char* GetProjectSite();
	virtual const char* GetEngineName();
	virtual const char* GetEngineVersion();
	virtual const char* GetCopyright();
	virtual const char* GetAuthorName();
	virtual const char* GetAuthorSite();
	virtual const char* GetScriptHost();

	// Folders, window and game flow.
	virtual void CreateSubfolders();
	// Deletes what saves cut short by a crash left in the per-user folders the engine writes; a game
	// that writes folders of its own adds them.
	virtual void RemoveSaveLeftovers();
	// The same for one subfolder of the per-user folder.
	void RemoveLeftoversIn(const char* subfolder);
	virtual void ActivateWindow(bool flag);
	virtual void DeactivateWindow();
	virtual void CloseWindow();
	virtual void PauseGame(bool pause);
	virtual void QuitGame();
	virtual void ResetGame(bool flag);
	virtual void InitGame(bool flag);
	virtual void EndGame(bool flag);
	virtual bool OnNewGameStart();
	virtual void OnTitleScreenOpened(NGameMenu* menu);
	virtual bool GamePaused();

	// Cameras, depth backdrop, screenshots, statistics, fonts, edit mode and defaults.
	virtual NCamera* GetCamera();
	virtual NCamera* GetDefaultCameraForComponents();
	virtual NCamera* GetCameraForPass(NHashedString pass);
	virtual void OnPauseGame(bool paused);
	virtual bool GameWantsDepthBackdrop();
	virtual NEntity* GetNewDepthBackdropEntity();
	virtual NMaterialInterface* GetNewDepthBackdropMaterial();
	virtual NRenderable* GetNewDepthBackdropRenderable();
	virtual void StageScreenshot();
	virtual void UnstageScreenshot();
	virtual int GetNumFrameTimes();
	virtual int GetNumStepNums();
	virtual void PreLoadEngineAssets();
	virtual NFont* GetDefaultFont();
	virtual NFont* GetDefaultMenuFont();
	virtual NFont* GetDefaultConsoleFont();
	virtual NFont* GetDefaultInGameFont();
	virtual bool AllowEditMode();
	virtual void ToggleEditMode();
	virtual float GetDefaultCameraFOV();
	virtual float GetDefaultFixedAspectRatio();
	virtual float GetDefaultPixelRatio();
	virtual float GetDefaultFixedEngineFPS();
	virtual float GetDefaultFixedGameFPS();
	virtual float GetDefaultMinGameFPS();
	virtual void SetViewports();
	virtual void OnSetScreenRes();
	virtual void OnSetFOV();
	virtual SDL_Surface* GetAppIcon();
	virtual bool GameWantsVisibleMouse();

	// Menu factories and pass materials; the caller owns what they make.
	virtual NGameMenu* GetTitleScreenMenu(bool flag);
	virtual NGameMenu* GetPauseMenu();
	virtual NGameMenu* GetTopLevelControlsMenu();
	virtual NGameMenu* GetControlGroupsMenu();
	virtual NGameMenu* GetJoysticksMenu();
	virtual NGameMenu* GetMouseControlsMenu();
	virtual NGameMenu* GetOptionsMenu();
	virtual NGameMenu* GetAboutMenu();
	virtual NGameMenu* GetLanguageMenu();
	virtual NGameMenu* GetVideoMenu();
	virtual NGameMenu* GetBrightnessMenu();
	virtual NGameMenu* GetAudioMenu();
	virtual NGameMenu* GetGameOptionsMenu();
	// A Yes/No question, with Cancel when the flag is set.
	virtual NDefaultConfirmationMenu* GetConfirmationMenu(bool withCancel);
	virtual NGameMenu* GetControlBindingsMenu(NHashedString group, NHashedString control);
	virtual NGameMenu* GetTextEntryMenu(bool flag);
	virtual bool AllowConsoleInDemoMode();
	virtual NMaterialInterface* GetNewPreHUDPassMaterial();
	virtual NMaterialInterface* GetNewFinalPassMaterial();
	virtual NMaterialInterface* GetMeshUnderlayMaterial();
	virtual NSubroutine* GetSplashCinematic();

	// Entity lists and title screen.
	virtual void ClearDynamicEntities(bool flag);
	virtual void ClearDynamicEntitiesOfType(NUtilVector<NHashedString> types, bool flag);
	virtual void ClearDynamicEntitiesNotOfType(NUtilVector<NHashedString> types, bool flag);
	virtual void ToggleDynamicEntityVisibility(bool visible);
	virtual void ClearPersistentEntities(bool flag);
	virtual void TogglePersistentEntityVisibility(bool visible);
	virtual bool DrawTextualTitle();
	virtual bool DrawTexturalTitle();
	virtual NHashedString GetDefaultTitleScreenGroupName();
	virtual const char* GetDefaultTitleScreenTextureFilename();
	virtual float GetDefaultTitleScreenScale();
	virtual float GetDefaultTitleScreenOffset();
	virtual const char* GetDefaultCalibrationTextureFilename();
	virtual float GetDefaultCalibrationScale();
	virtual float GetDefaultCalibrationOffset();

	// Renderer hooks, debug camera, sprites, dialog, audio defaults and game queries.
	virtual const char* GetCompleteConfigString();
	virtual void OnPreResetRenderer();
	virtual void OnPostResetRenderer();
	virtual void OnLostDevice();
	virtual bool GameWantsDebugCameraMovement();
	virtual void DoDebugCameraMovement();
	virtual bool GameWantsMenuUnderlays();
	virtual NRenderable* GetSpriteRenderableTemplate();
	virtual NMaterialInterface* GetSpriteRenderableMaterial();
	virtual NHashedString GetSpriteRenderableGroupName();
	virtual NHashedString GetDialogLocFilename();
	virtual void GamePostBuildEntity(NEntity* entity, void* context);
	virtual void GameDoCheckpoint(NHandle self, NHandle checkpoint);
	virtual NHandle GetPlayerHandle();
	virtual NString GetAdditionalDataForReset();
	virtual void PlayDialogAudio(DialogAudioCue cue);
	virtual float GetDefaultMasterVolume();
	virtual float GetDefaultBGMVolume();
	virtual float GetDefaultSFXVolume();
	virtual float& HACK_GetAnaglyphDistance();
	virtual float& HACK_GetAnaglyphDistanceOffset();
	virtual NVec4& HACK_GetAnaglyphColor();
	virtual bool HACK_GetAnaglyphSilhFix();
	virtual float& HACK_GetAnaglyphDesat();
	virtual NVec4& HACK_GetAnaglyphGamma();
	virtual unsigned int HACK_GetSessionGUID();
	virtual bool HACK_AllowHalfDeadEntityCreation(NDefFileNode const& node);
	virtual bool HACK_IsSpeedrunBest();
	virtual bool HACK_IsRandomizerMode();

	// The engine's fonts, glyph sets, console backdrop, default camera and full-screen targets
	// with their quads (made by init, deleted by deinit; a second unload finds nothing).
	void LoadEngineAssets();
	void UnloadEngineAssets();
	// The depth backdrop draws with the material from now on; without one the material is
	// deleted. Either way the caller gives it up.
	void AssignDepthBackdropMaterial(NMaterialInterface* material);
	// The depth backdrop's default renderable (the null name); null without one.
	NRenderableInterface* GetDepthBackdropRenderable();

	// Start-up steps.
	void initSubSystems();
	void InputInit();
	// Shut-down steps: every engine singleton deleted in order; the input handler alone.
	void deinitSubSystems();
	void InputDeinit();

	// Frame statistics: rings of the last frame rates and game-step counts, averaged over the
	// whole ring.
	void TickFrameTimes();
	void TickStepNums();
	float GetAverageFPS();
	float GetAverageGameSteps();
	// The fixed game step: RecorderStepDelta while the input recorder records or plays.
	float GetEffFixedGameDeltaTime();

	// The text-input stack: typed text goes to the receiver on top.
	// Pushes the receiver and answers the new count; one already there answers its index.
	int AddQELTTextInterface(QELTTextInput* input);
	void RemoveQELTTextInterface(QELTTextInput* input);
	void EditTextInterface(const SDL_TextEditingEvent& event);
	void InputTextInterface(const SDL_TextInputEvent& event);

	// Copies every pack entry into the per-user "Content Dump/" folder.
	void DumpAllContent();

	// One pass over the command line: tokenised and handed to runCommandLine, unless empty.
	void commandLine(const char* text, bool secondPass);
	// Room for the words of one command line: 64 bytes of text and the NUL.
	using CommandText = char[65];
	// Cuts at most 64 bytes of a line (whole UTF-8 characters) into words at blanks, a quoted
	// stretch counting as one word. The words point into the caller's buffer, so each caller keeps
	// its own while a command it runs tokenises another line. True once a word has been closed by
	// a blank or a quote: false exactly while the text is one bare word, still being typed.
	static bool parseCommand(const char* text, NUtilVector<char*>& tokens, CommandText& buffer);

	// The console command table. Registering a name again replaces its entry; names ignore case.
	void RegisterConsoleCommand(NHashedString name, ConsoleCommandHandler handler, const NString& help,
	                            bool devOnly);
	// Echoes "> " and the line into the console, then runs its words.
	void consoleCommand(const char* text);
	// The commands the first word of the text could name, in table order: any that start with it
	// while the word is still being typed, else the one it names; developer-only ones in developer
	// mode only. Answers the word's length, 0 without a word.
	int GetAutocompleteMatches(const char* text, NUtilVector<ConsoleCommandMatch>& matches);

	// The engine's console commands: each takes the line's words, the first being the command as
	// typed, and a null context, and reports in the console.
	static void CC_Quit(NUtilVector<char*>& tokens, void* context);
	static void CC_Crash(NUtilVector<char*>& tokens, void* context);
	static void CC_ResetRenderer(NUtilVector<char*>& tokens, void* context);
	static void CC_ApplyVideoOptions(NUtilVector<char*>& tokens, void* context);
	static void CC_CLS(NUtilVector<char*>& tokens, void* context);
	static void CC_SetConfig(NUtilVector<char*>& tokens, void* context);
	static void CC_ShowConfig(NUtilVector<char*>& tokens, void* context);
	static void CC_SetRes(NUtilVector<char*>& tokens, void* context);
	static void CC_Screenshot(NUtilVector<char*>& tokens, void* context);
	static void CC_Hitch(NUtilVector<char*>& tokens, void* context);
	static void CC_DumpStrings(NUtilVector<char*>& tokens, void* context);
	static void CC_DumpContent(NUtilVector<char*>& tokens, void* context);
	static void CC_DumpRender(NUtilVector<char*>& tokens, void* context);
	static void CC_Edit(NUtilVector<char*>& tokens, void* context);
	static void CC_Slomo(NUtilVector<char*>& tokens, void* context);
	static void CC_DebugName(NUtilVector<char*>& tokens, void* context);
	static void CC_ShowName(NUtilVector<char*>& tokens, void* context);
	static void CC_Clipboard(NUtilVector<char*>& tokens, void* context);
	static void CC_UITest(NUtilVector<char*>& tokens, void* context);
	static void CC_Thread(NUtilVector<char*>& tokens, void* context);
	static void CC_AllThreads(NUtilVector<char*>& tokens, void* context);
	static void CC_ListConfig(NUtilVector<char*>& tokens, void* context);
	static void CC_ListConfigSections(NUtilVector<char*>& tokens, void* context);
	static void CC_ListConfigDeltas(NUtilVector<char*>& tokens, void* context);
	static void CC_SetLanguage(NUtilVector<char*>& tokens, void* context);
	static void CC_StringCount(NUtilVector<char*>& tokens, void* context);
	static void CC_ToggleFullscreenWindowed(NUtilVector<char*>& tokens, void* context);
	static void CC_OutputVideoStats(NUtilVector<char*>& tokens, void* context);
	static void CC_ListVideoTestCases(NUtilVector<char*>& tokens, void* context);
	static void CC_OpenGameFolder(NUtilVector<char*>& tokens, void* context);
	static void CC_OpenConfigFile(NUtilVector<char*>& tokens, void* context);
	static void CC_UnlockAchievement(NUtilVector<char*>& tokens, void* context);
	static void CC_ResetAchievements(NUtilVector<char*>& tokens, void* context);
	static void CC_DisplayAchievements(NUtilVector<char*>& tokens, void* context);
	static void CC_PlatformTests(NUtilVector<char*>& tokens, void* context);
	static void CC_OutputRenderTargets(NUtilVector<char*>& tokens, void* context);
	static void CC_Version(NUtilVector<char*>& tokens, void* context);
	static void CC_ShowLibConfig(NUtilVector<char*>& tokens, void* context);
	static void CC_LocStats(NUtilVector<char*>& tokens, void* context);

	// Copies every string file the localisation knows into the per-user "Localization/English/"
	// folder, reporting each in the console; answers how many were written and whether any failed.
	StringTableDump DumpStringTable();
	// The crash test of the crash report: prints the text a crash here would report, between
	// pushing and popping its own context. No fault is made.
	void Crash(bool hard);

	// The path of a file in the per-user "Config/" folder (created when missing) into a
	// buffer of LOCAL_APP_DATA_PATH_SIZE bytes; false, with an empty path, when it does not fit.
	bool GetConfigFilePath(const char* fileName, char* path);

	// The start-up warning box of a section of the string table "General": its header,
	// the text of each warning name, its footer.
	void ShowWarningBox(NHashedString section, const NUtilVector<NHashedString>& warnings);

	// Window and video options; before a window exists they only compute.
	void SetCurrentScreenRes();
	void SetAllVideoOptions(int width, int height, bool vsync, bool fullscreen, bool fullscreenWindowed,
	                        bool stretch, int fxaa, int tate);
	void ApplyAllVideoOptions();
	void SetResolution(int width, int height);
	void ToggleFullscreen();
	void SwitchToWindowed();
	void SetCurrentWindowStyle(bool beforeReset);
	void ResizeWindow();
	void CenterWindow();
	void ResetRenderer();
	// Fullscreen windowed, or a window exactly the size of the desktop.
	bool EffectivelyFullscreenWindowed();
	void LockCursor(bool force);
	void UnlockCursor();
	void TryCooperativeLevelChange(bool force);
	void OnPrimaryDeviceChanged(EHighLevelDevice previous, EHighLevelDevice current);
	// The window has the keyboard focus, so grabbing the cursor takes nothing from another window.
	bool AppWndHasFocus();
	// "640x480", "640 480", "640 x 480": false for anything else or a number beyond an int.
	static bool ParseSetResCommand(const char* text, int& width, int& height);
	// The size a preference falls back to: the desktop in fullscreen (once measured), else the
	// largest standard window strictly inside the desktop.
	void GetDefaultWindowSize(bool fullscreen, int& width, int& height);
	// Sizes outside 1 to MAX_WINDOW_SIZE are never used for the window.
	static const int MAX_WINDOW_SIZE = 16384;
	static bool UsableWindowSize(int width, int height);

	// Screenshots from the final target, as "screen_NNNN.bmp" in the per-user folder.
	void SaveScreenshot();
	void SaveScreenshot_Legacy();
	// No browser is started; fullscreen is left so the user can reach one.
	void OpenURL(const NString& url);
	void OpenDonationWindow();
	static const char* DonationSite;

	// The mouse in game pixels from the top left, or from -1 to 1 (y up) when normalised.
	NVec2 GetGameMousePos(bool normalised);

	// The exception-context stack.
	void PushExceptionString(const NHashedString& name);
	void PopExceptionString();

	// Version and identity texts.
	static const int VERSION_TEXT_SIZE = 256;
	// "%s (%s) %s (%s)": project name and version, engine name and version; out holds
	// VERSION_TEXT_SIZE bytes.
	void GetProjectVersionIdentifier(char* out);
	// out holds VERSION_TEXT_SIZE bytes.
	void GetDate(char* out);
	int GetCPUSpeed();
	const char* GetHashedComputerName();

	// Call the instance's hooks of the same names; the renderer runs them around a reset.
	static void StaticOnPreResetRenderer();
	static void StaticOnPostResetRenderer();
	static void StaticOnLostDevice();

	// Preference callbacks.
	static void ConfigCallback_Language();
	static void ConfigCallback_FPS();
	static void ConfigCallback_FOV();
	static void ConfigCallback_ScreenshotFormat();
	static void ConfigCallback_Logging();
	static void ConfigCallback_Video();
	static void ConfigCallback_Brightness();
	static void ConfigCallback_Tate();
	static void ConfigCallback_FixedAspectRatio();
	static void ConfigCallback_PixelRatio();
	static void ConfigCallback_Audio();
	static void ConfigCallback_MouseScalar();
	static void ConfigCallback_LockCursor();

	// The game step while the input recorder records or plays (a little more than 1/60 s).
	static constexpr float RecorderStepDelta = 0.0166667f;
	// Game steps one frame runs at most; game time beyond them is dropped.
	static const int MaxStepsPerFrame = 1000;

	static NConfigFile PrefsFile;
	static NHashedString BasePreHUDRTSetterName;
	static NHashedString BaseDefaultPassName;
	static NHashedString BaseFinalRTSetterName;
	static NHashedString BasePreHUDPassName;
	static NHashedString BaseHUDPassName;
	static NHashedString BaseMenuPassName;
	static NHashedString BaseConsolePassName;
	static NHashedString BaseActualRTSetterName;
	static NHashedString BaseFinalPassName;
	static NHashedString BaseDefaultGroupName;
	static NHashedString BaseDefaultBackdropGroupName;
	static NHashedString BaseDefaultAlphaGroupName;
	static NHashedString BasePreHUDGroupName;
	static NHashedString BaseHUDBackdropGroupName;
	static NHashedString BaseHUDGroupName;
	static NHashedString BaseHUDGlyphGroupName;
	static NHashedString BaseMenuGroupName;
	static NHashedString BaseMenuGlyphGroupName;
	static NHashedString BaseMenuBackdropGroupName;
	static NHashedString BaseMenuUnderlayGroupName;
	static NHashedString BaseConsoleBackdropGroupName;
	static NHashedString BaseConsoleGroupName;
	static NHashedString BaseConsoleGlyphGroupName;
	static NHashedString BaseFinalGroupName;
	static NHashedString BaseDefaultTitleScreenGroupName;
	static NHashedString AudioGroup_SFX;
	static NHashedString AudioGroup_BGM;

	NUtilVector<SDLTextInputMirror> cachedTextInput;
	NUtilMap<ConsoleCommandData, NHashedString> consoleCommands;
	// The last text-input event kept, so that SDL's repeat of an event is dropped.
	uint32_t lastTextInputTime = 0;
	NString lastTextInputText;
	NCamera* defaultCamera = nullptr;
	NResSensTarget* preHUDTarget = nullptr;
	NResSensQuad* preHUDQuad = nullptr;
	NResSensTarget* finalTarget = nullptr;
	NResSensQuad* finalQuad = nullptr;
	int pauseCount = 0;
	bool throttlingDone = false;
	NUtilVector<NResolutionSensitive*> resolutionSensitives;
	bool screenshotStaged = false;
	bool pauseMenuSuppressed = false;
	NDefaultFont* hudFont = nullptr;
	NDefaultFont* menuFont = nullptr;
	NDefaultFont* consoleFont = nullptr;
	NGlyphSet* hudControllerGlyphs = nullptr;
	NGlyphSet* menuControllerGlyphs = nullptr;
	NGlyphSet* consoleControllerGlyphs = nullptr;
	NGlyphSet* hudGenericGlyphs = nullptr;
	NGlyphSet* menuGenericGlyphs = nullptr;
	NGlyphSet* consoleGenericGlyphs = nullptr;
	NGlyphSet* menuInterfaceGlyphs = nullptr;
	float* frameTimes = nullptr;
	int frameTimeIndex = 0;
	float frameTimeSum = 0.0f;
	float* stepNums = nullptr;
	int stepNumIndex = 0;
	float stepNumSum = 0.0f;
	bool editMode = false;
	void* platformArg1 = nullptr;
	void* platformArg2 = nullptr;
	// The command-line text given to run.
	const char* commandLineText = nullptr;
	// Kept from run; nothing reads it on this platform.
	int showMode = 0;

	// Timing.
	float absoluteTime = 0.0f;
	float rawDelta = 0.0f;
	float engineTime = 0.0f;
	float engineDelta = 0.0f;
	float gameTimeTotal = 0.0f;
	float gameDelta = 0.0f;
	float gameTime = 0.0f;
	float stepDelta = 0.0f;
	float stepAccumulator = 0.0f;
	float interpolationAlpha = 0.0f;
	int stepCount = 0;
	// The frame limit on game steps was met once; it is logged only then.
	bool stepLimitLogged = false;
	float frameGameDelta = 0.0f;
	float renderTime = 0.0f;
	float fixedEngineDelta = 0.0f;
	float fixedGameDelta = 0.0f;
	float maxGameDelta = 0.0f;
	float dialogTimeScale = 1.0f;
	float slowMotion = 1.0f;

	bool startupStopped = false;

	// Preferences (registered by registerConfigVars under these names; the two whose
	// names are also operations carry the suffix Pref).
	bool ShowInitialSetup = false;
	NHashedString Language;
	int WidthWindowed = 0;
	int HeightWindowed = 0;
	int WidthFullscreen = 0;
	int HeightFullscreen = 0;
	bool VSync = false;
	bool Fullscreen = false;
	bool FullscreenWindowed = false;
	bool FullscreenWindowedStretch = false;
	int FXAA = 0;
	float Brightness = 0.0f;
	// 2 to the power of minus Brightness, kept by the brightness callback.
	float brightnessFactor = 0.0f;
	int Tate = 0;
	float FixedAspectRatio = 0.0f;
	float PixelSize = 1.0f;
	float FOV = 0.0f;
	float MouseScalar = 0.0f;
	NHashedString Controller;
	bool UsePreferredController = false;
	float FixedEngineFPS = 0.0f;
	float FixedGameFPS = 0.0f;
	float MinGameFPS = 0.0f;
	bool DelayPresentation = false;
	bool ShowFPS = false;
	float MasterVolume = 0.0f;
	float MusicVolume = 0.0f;
	float SoundVolume = 0.0f;
	float StreamLength = 0.0f;
	float StreamUpdatePercent = 0.0f;
	float StreamWriteDelay = 0.0f;
	bool MuteWhenUnfocused = false;
	bool MultiSynthExclusiveChannels = false;
	bool DemoMode = false;
	int DemoModeHLD = 0;
	NHashedString ScreenshotFormat;
	int ScreenshotNumber = 0;
	NVec4 BackgroundColor;
	bool QuickStart = false;
	// Set by a game's command line; read by the intro splash.
	bool commandLineQuickStart = false;
	bool StartInConsole = false;
	bool ShowInitWarnings = false;
	float DeadlockCheckTime = 0.0f;
	bool LockCursorPref = false;
	bool DevMode = false;
	bool DoLoggingPref = false;
	bool loggingDecided = true;
	bool OpaqueDialogBoxes = false;

	int logicalWidth = 0;
	int logicalHeight = 0;
	float logicalAspect = 0.0f;
	float canvasScaleX = 0.0f;
	float canvasScaleY = 0.0f;
	float canvasBorderX = 0.0f;
	float canvasBorderY = 0.0f;
	float canvasUnitsPerPixelX = 0.0f;
	float canvasUnitsPerPixelY = 0.0f;
	float canvasOffsetX = 0.0f;
	float canvasOffsetY = 0.0f;
	int desktopWidth = -1;
	int desktopHeight = -1;
	int backBufferWidth = 0;
	int backBufferHeight = 0;
	bool windowMaximized = false;
	NWindowSub* window = nullptr;
	bool consoleHotkeyBlocked = false;
	NUtilVector<ScreenResolution> displayModes;
	NGameConsole console;
	NConsoleBackdrop* consoleBackdrop = nullptr;
	NTimer timer;
	bool windowShown = false;
	bool cursorReleased = false;
	NINIFile versionFile;
	NUtilVector<NEntity*> dynamicEntities;
	NUtilMap<NEntity*, NHashedString> persistentEntities;
	NString hostName;
	NString computerNameOverride;
	NUtilVector<QELTTextInput*> textInputs;
	float preHUDFade = 1.0f;
	NUtilVector<NHashedString> exceptionContext;

protected:
	// Loads the material, draws the set in the group and registers it as the family's variant.
	static NGlyphSet* MakeGlyphSet(NGlyphSet* set, NDefaultHUDMaterial* material, NHashedString group,
	                               const char* family, const char* variant);

private:
	// The game made last, while it lives.
	static NBaseGame* Newest;
	void SplitGameDelta();
	void RunEngineTicks();
	void RunHotkeys();
	// The frame-rate and input-recorder captions in the default font.
	void DrawCaptions();
	void DeleteMarkedEntities();
	void FinishSubroutines();
	// False for a close request.
	bool HandleWindowEvent(const SDL_WindowEvent& event);
	void HandleResize();
	void CacheTextInput(const SDL_TextInputEvent& event);
	void SavePerUserFiles();
	void WaitForWorkerThreads();
	void LogIdentification();
	void LoadPreferences();
	void SetUpLocalisation(bool critical);
	void ReadHostName();
	void GrabCursor(bool grab);
	void KeepWindowSizesUsable();
	void SetCanvas();
	void ReportWindowFailure();
	bool StretchedToDesktop();
};
