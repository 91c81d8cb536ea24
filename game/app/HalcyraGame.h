#pragma once

#include <cstdint>
#include <functional>

#include "HalcyraLineDef.h"
#include "HalcyraTileType.h"
#include "HalcyraWorld.h"
#include "NBaseGame.h"
#include "NColor8.h"
#include "NDefFile.h"
#include "NDefFileNode.h"
#include "NHandle.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"
#include "NVec4.h"
#include "POINT.h"
#include "Randomization.h"
#include "WorldHost.h"

class CRTMesh;
class CompositeMaterial;
class DynWorldEntity;
class FrameQuad;
class GroupManager;
class HalcyraSprite;
class MonitorMaterial;
class NFont;
class NDefaultHUDMaterial;
class NRenderPass;
class NRenderTarget;
class NResSensQuad;
class NResSensTarget;
class NStreamingAudio_NMS;
class NTSCLUT;
class Player;
class ScreenMaterial;
class SpeedrunComponent;
class SpriteMaterial;
class StaticMaterial;
class WorldEntity;
struct CustomTile;
struct RoomSettings;

// Halcyra's application object: the engine's start-up and frame with the game's own steps after
// them, the game's answers to the engine's and the world's questions, and what the game owns for the
// whole run. The objects its asset creation makes (fonts, glyph sets, targets, materials, cameras,
// player) are null until then; every operation copes with their absence.
class HalcyraGame : public NBaseGame, public WorldHost
{
public:
	HalcyraGame() = default;
	// Members only: the assets are gone with deinit.
	~HalcyraGame() override = default;

	// NCore::Instance as the game, made when there is none; null while that is another core.
	static HalcyraGame* GetInstance();
	// NCore::Instance when it is the game, else null; never makes one.
	static HalcyraGame* GetRunningGame();

	const char* GetLocalAppDataPathName() override;
	// The engine's folders and the ghost files' "Ghosts/".
	void RemoveSaveLeftovers() override;
	// The engine's sources, then the per-user "Saves/" folder, the game's three packs and every
	// ".vpk" pack those sources list that lies in the working folder.
	void addStreamSources() override;
	// The engine's string files, the game's four, then one per campaign file.
	void AddLocStringFiles() override;
	// The engine's preferences, then the game's with their sliders.
	void registerConfigVars() override;
	// "Gameplay" and "Overworld" ahead of the engine's groups.
	void CreateControls() override;
	// The engine's defaults, then the game's keyboard, controller and joystick inputs.
	void SetUpDefaultControlBindings() override;
	// The engine's library banners, then the game's build tag.
	const char* GetCompleteConfigString() override;
	void TouchLibs() override;
	void update_engine() override;
	// The engine's, then the wait for the intro splash's end.
	// The engine's step, then the logic layer's deferred actions: they see the step's deletions.
	void update_game() override;
	// The engine's words first, then "QuickStart" <campaign> <map> <room x> <room y> [<column>
	// <row> [<seed>]]: the first pass only asks for the quick start, the second starts the
	// campaign in that room, the player at the tile (or the room's best start point).
	void runCommandLine(NUtilVector<char*>& tokens, bool secondPass) override;
	// The game's creation and action callbacks come after the engine's.
	void preinit() override;
	// The engine's start-up, then the autosave into the save store, then the game's assets.
	void init() override;
	// The game's assets, then the engine's shut-down.
	void deinit() override;
	// The game's passes among the engine's, its groups, and which pass draws which group.
	void CreateRenderPasses() override;
	void CreateRenderGroups() override;
	void AssignGroupsToPasses() override;
	// The engine's glyph sets, then the picture's glyph sets and the game's fonts (game/text).
	void PreLoadEngineAssets() override;
	NMaterialInterface* GetNewPreHUDPassMaterial() override;
	NMaterialInterface* GetNewDepthBackdropMaterial() override;
	// A new underlay panel material, initialised.
	NMaterialInterface* GetMeshUnderlayMaterial() override;
	NRenderable* GetSpriteRenderableTemplate() override;
	NMaterialInterface* GetSpriteRenderableMaterial() override;
	const char* GetLanguageListFileName() override;
	const char* GetProjectName() override;
	// "Dorvane", the game's maker; the publisher, whose name the per-user folder takes, stays the
	// engine's.
	const char* GetAuthorName() override;
	// "1.01.NNNN" with the build number of the version file.
	const char* GetProjectVersion() override;
	// Lets "MultiSynth" go while the game holds it, then the engine's quit.
	void QuitGame() override;
	NCamera* GetDefaultCameraForComponents() override;
	// The synthesizer plays at 0.35 while paused, at 1.0 again after; then the engine's pause.
	void OnPauseGame(bool paused) override;
	NFont* GetDefaultMenuFont() override;
	NFont* GetDefaultInGameFont() override;
	bool AllowEditMode() override;
	float GetDefaultCameraFOV() override;
	// Places the engine's camera where its field of view spans -1 to 1 at the origin: on the x
	// axis at cot(FOV / 2) behind it. A FOV outside (0, 180) degrees leaves it, logged.
	void OnSetFOV() override;
	bool AllowConsoleInDemoMode() override;
	const char* GetDefaultTitleScreenTextureFilename() override;
	const char* GetDefaultCalibrationTextureFilename() override;
	NHashedString GetSpriteRenderableGroupName() override;
	// The campaign's dialog strings: the campaign prefix followed by "Strings".
	NHashedString GetDialogLocFilename() override;
	NHandle GetPlayerHandle() override;
	// The pause menu's last-save line with "some time ago" for "%1" and the at-checkpoint text
	// for "%2", replaced as text.
	NString GetAdditionalDataForReset() override;
	float GetDefaultBGMVolume() override;
	// The current eye's stereo values while Anaglyph3D is on, neutral values while it is off.
	float& HACK_GetAnaglyphDistance() override;
	float& HACK_GetAnaglyphDistanceOffset() override;
	NVec4& HACK_GetAnaglyphColor() override;
	bool HACK_GetAnaglyphSilhFix() override;
	float& HACK_GetAnaglyphDesat() override;
	NVec4& HACK_GetAnaglyphGamma() override;

	using NBaseGame::ActivateWindow;
	// The engine's ActivateWindow without forcing.
	virtual void ActivateWindow();

	// The game's render targets, cameras, quads, synthesizer, player and world entities.
	void CreateAssets();
	// "menu.wav" as the sound "Boop", the menus' sound.
	void LoadMenuSound();
	// Lets "Boop" go while the game holds it.
	void ReleaseMenuSound();
	// Frees what CreateAssets and PreLoadEngineAssets made; each pointer is null after.
	void DeleteAssets();
	// The font with its material initialised, in the group, advancing lineSpacing lines per break; a
	// font whose sheet cannot be read is emptied, so that it measures and draws nothing.
	static NFont* MakeFont(NFont* font, NDefaultHUDMaterial* material, NHashedString group, float lineSpacing);

	// Preference callbacks: each does nothing while the game or what it switches does not exist
	// (they also run when their variable is registered, before any asset).
	// CRTSim and Anaglyph3D exclude each other; the later switched on wins.
	static void ConfigCallback_CRTSim();
	static void ConfigCallback_Anaglyph3D();
	static void ConfigCallback_Minimap();
	static void ConfigCallback_ShowBorder();
	// Hands the packed reverb word to the synthesizer.
	static void ConfigCallback_Reverb();
	// The palette and the NTSC look-up texture from Tint, IScalar and QScalar; nothing before the
	// texture exists.
	static void ConfigCallback_RebuildNTSCLUT();
	// "Clear Pass" and "Clear Pass (3D)" callbacks: set up the eye about to be drawn.
	static void BeganRegularFrame(void* unused);
	static void BeganAnaglyphFrame(void* unused);
	// A plain frame: neutral stereo values, both clear passes in the room's clear colour.
	void SetUpNormal();
	// One eye, shifted left or right by 1/128: the red frame ("Clean Frame") or the blue one
	// ("Cln3D Frame"), with its tint and its dimmed, desaturated background.
	void SetUpLeftEye(bool red);
	void SetUpRightEye(bool red);
	void SetUpEye(float distance, bool red);
	NVec4 EyeTint(bool red) const;
	// What the room's clear colour is multiplied by behind the eye being set up.
	NColor32f EyeBackground();
	// The reverb preferences packed as the synthesizer reads them: high delay in bits 20-29, low
	// delay 12-19, dry and wet mix times 15 in 8-11 and 4-7, attenuation speed 0-3; each truncated
	// and clamped to its field; 0 while Reverb is off.
	uint32_t ReverbWord() const;
	// Visits "Clear Pass" (clears: true) and the frame passes after it, or their " (3D)" twins;
	// passes that do not exist are passed over.
	static void ForEachFramePass(bool stereo, const std::function<void(NRenderPass& pass, bool clears)>& visit);
	// Sets what "Clear Pass" and "Clear Pass (3D)" clear their frames to, where they exist.
	static void SetClearPassColour(NColor8 colour);

	// Sets the visible flag of the render group of that name, if there is one.
	static void ShowRenderGroup(const char* name, bool visible);

	static constexpr const char* CLEAR_PASS = "Clear Pass";
	// Makes the campaign's map of that name the loaded map: its settings, its tile sheets packed
	// into the atlas texture with their data files, and its map file. The loaded name again changes
	// nothing. The caller then sets the current room and compiles it.
	void LoadMap(NString const& name);
	// Whether the current campaign lists a map of that name, as LoadMap matches it.
	bool HasCampaignMap(NString const& name) const;
	// Whether the campaign's map of that name (the null name: the loaded map) has the room; another
	// map's file is read to answer, the loaded map left as it is. False for a map the campaign lacks.
	bool MapHasRoom(NHashedString map, POINT room) const;
	// Enters the world's current room: saves and deletes the previous room's entities, applies the
	// settings of the map and of every scroll region holding the room (the last one decides the
	// rooms compiled together) to the clear colour and the player, then builds the region's merged
	// collision faces and meshes and queues its entity instances. Without a player the player's
	// steps are left out.
	void CompileRoom();
	// The campaign's definition of an entity instance: the campaign prefix, "EntInst_", the id as
	// eight lower-case hex digits and ".ndd".
	NString InstanceDefinitionName(uint32_t id) const;
	// Builds the pending instances in queue order into the dynamic entities, placed by their rooms.
	// namedOnly builds only those whose definition has a top-level "Name" node and keeps the rest
	// pending; an instance the save store marks dead, or whose definition name is too long to
	// intern, is dropped. Ids queued while it runs stay pending behind the kept ones.
	void PostTransitionCreateEntities(bool namedOnly);
	// Moves an entity with spatial and GUID components from its own room's coordinates into the
	// current room's: its room is its GUID's entry in instanceRooms, else the current room.
	void GamePostBuildEntity(NEntity* entity, void* context) override;
	// Orders the start points highest priority first; equal priorities in no set order.
	void SortDebugStarts();
	// The room compiler's face rule (RoomFaces).
	static bool NeedsLineDef(HalcyraTileType own, HalcyraTileType other);
	static int GetLineDefTypeForEdge(HalcyraTileType own, HalcyraTileType other);
	// Rebuilds the static world entity (lines and meshes), then the dynamic one, for the rooms.
	void ConstructWorldMeshes(const NUtilVector<HalcyraLineDef>& lines, const HalcyraWorld& source, RECT rooms);
	// Game flow and modes (game/flow).
	// Declares the 33 achievements to the online wrapper, in their fixed order.
	void SetUpAchievements() override;
	// Grants every achievement whose condition holds; the scope "AnyCampaign" (any case) widens
	// the secret code's check to every campaign.
	void CheckAchievements(const NString& scope);
	// A pending safe place first when asked, then the engine's end (the room's entities go), a new
	// game's stats, and the autosave reloaded onto the player and the group manager.
	void EndGame(bool saveFirst) override;
	// Hides the title screen's quads and shows the game's drawables; false, so the caller's menu
	// stays open.
	bool OnNewGameStart() override;
	// The game's title screen (the flag: straight to its main menu).
	NGameMenu* GetTitleScreenMenu(bool mainMenu) override;
	// The game's pause menu (game/menus).
	NGameMenu* GetPauseMenu() override;
	// The game's options root and its own Game and Audio pages (game/optionsmenus).
	NGameMenu* GetOptionsMenu() override;
	NGameMenu* GetGameOptionsMenu() override;
	NGameMenu* GetAudioMenu() override;
	// Back to the title screen: the map, the room's entities, group values, subroutines, tunes and
	// randomizer mode go; the player's progress as loaded stays. Doing it twice changes nothing more.
	void OnTitleScreenOpened(NGameMenu* menu) override;
	// The CRT or the plain picture as CRTSim says, and the depth backdrop darkened.
	void PostIntro();
	// The world meshes, the player's sprite, the in-game font and the dynamic entities.
	void ToggleGameAssetVisibility(bool visible);
	// A checkpoint whose component is the player's: the toucher's place becomes the respawn point,
	// the player's the continue point, and the autosave is written.
	void GameDoCheckpoint(NHandle checkpoint, NHandle toucher) override;
	// Cues 5 (text revealing) and 3, 4 (selection moved) play their blip; 1 and 6 stop the text's.
	void PlayDialogAudio(DialogAudioCue cue) override;
	// From the player's randomizer and speedrun components; false, 0 or (creation) true without.
	bool HACK_IsRandomizerMode() override;
	// Runs the achievement checks whatever it answers.
	bool HACK_IsSpeedrunBest() override;
	unsigned int HACK_GetSessionGUID() override;
	// False only for an entity half-deleted in the running speedrun session.
	bool HACK_AllowHalfDeadEntityCreation(NDefFileNode const& deleteNode) override;
	// The engine's commands, then the game's.
	void RegisterConsoleCommands() override;
	// The game's own debugging words first ("crtref", "currentroom", "power", "gimme", "glitch",
	// ...), matched ignoring case; every other line goes to the engine's table unchanged.
	void runConsoleCommand(NUtilVector<char*>& tokens) override;
	// "nukesave": an empty save store, the autosave deleted where the per-user folder is had, and
	// the player's stats as for a new game.
	static void CC_NukeSave(NUtilVector<char*>& tokens, void* context);
	// "multisynth": how many tunes the synthesizer plays.
	static void CC_MultiSynthDebug(NUtilVector<char*>& tokens, void* context);
	// "stuck", "respawn", "die" and their kin: the player dies and respawns at its checkpoint.
	static void CC_Respawn(NUtilVector<char*>& tokens, void* context);
	// "saveghost", "loadghost", "speedrunclear" and "clearspeedrun" have no effect: the speedrun
	// component saves and loads its ghosts itself. "testlbui" waits for the leaderboard screen.
	static void CC_GhostSave(NUtilVector<char*>& tokens, void* context);
	static void CC_GhostLoad(NUtilVector<char*>& tokens, void* context);
	static void CC_TestLBUI(NUtilVector<char*>& tokens, void* context);
	static void CC_ClearSpeedrunPowers(NUtilVector<char*>& tokens, void* context);
	// Campaign start (game/flow).
	// Makes the cooked campaign file at path current on the reloaded autosave: its maps, palettes
	// and prefix, the player's initial script under the saved progress; a new game enters the entry
	// room. Then the counted items to standard output and a fresh menu closer.
	void OnSelectedCampaign(NString const& path, bool continuing, bool newGame);
	// The campaign file at path made current: maps, palettes, emptied instance rooms, the player's
	// initial script under the saved progress, the prefix.
	void LoadCampaign(NString const& path);
	// The minimap seeded from the campaign's maps, the counted items printed, a fresh menu closer.
	void FinishCampaignStart();
	// Loads the map, makes the room current, compiles it and builds all its pending entities.
	void EnterRoomWithEntities(NString const& map, int roomX, int roomY);
	// Loads the Entry's map, compiles its room with all its entities, checkpoints at the best start
	// point there and places the player. Without a player (or its body) the room is entered alone.
	void EnterCampaignEntry(bool continuing);
	// The player at rest at the slot's checkpoint position, grounded, spawned, the camera on it, in
	// or out of the water it stands in, then a checkpoint with itself.
	void PlacePlayerAtCheckpoint(bool quickSave);
	// After sorting the start points: the first that still leads to a marker; null for none.
	const NHandle* BestStartPoint();

	// The sheet cell of the state a custom tile shows now: state 1 when the player holds the aura
	// its Ghost child names, or whenever it has NoClimb or NoEffects; else its default state 0.
	// (-1, -1) for a tile without states.
	POINT ChooseCustomTileState(const CustomTile& tile) override;
	NCamera* GetTransitionCamera() override { return transitionCamera; }

	static constexpr const char* HASHTAG = "#Quintarra";

	NFont* defaultMenuFont = nullptr;
	NFont* defaultInGameFont = nullptr;
	NFont* hashtagFont = nullptr;
	NGlyphSet* xboxGlyphs = nullptr;
	NGlyphSet* genGlyphs = nullptr;
	NGlyphSet* statusGlyphs = nullptr;

	// Preferences, registered with their defaults at start-up.
	float Overscan = 0.0f;
	float PixelAspectRatio = 0.0f;
	bool ShowBorder = false;
	float BorderBrightness = 0.0f;
	bool AltDownJump = false;
	bool CRTSim = false;
	float Sharp = 0.0f;
	float Pers = 0.0f;
	NVec4 PersColor;
	float Bleed = 0.0f;
	float Dim = 0.0f;
	float Sat = 0.0f;
	float Bloom = 0.0f;
	float BloomPower = 0.0f;
	float Refl = 0.0f;
	float Barrel = 0.0f;
	float ScanBright = 0.0f;
	float ScanOpacity = 0.0f;
	float NTSC = 0.0f;
	float NTSCBlend = 0.0f;
	float NTSCLUTBlend = 0.0f;
	bool Anaglyph3D = false;
	float Desaturation = 0.0f;
	// The anaglyph picture's; the engine's own Brightness is a different preference.
	float Brightness = 0.0f;
	float BlueTint = 0.0f;
	float RedTint = 0.0f;
	float BackgroundDimming = 0.0f;
	bool EyeSwap = false;
	float DiffuseLight = 0.0f;
	float SpecularLight = 0.0f;
	float SpecularPower = 0.0f;
	float FresnelLight = 0.0f;
	float BloomDown = 0.0f;
	float BloomUp = 0.0f;
	bool ShowInteractPrompts = false;
	// How fast the player's velocity on ice blends toward the wanted one, per second; not a
	// preference. The player takes the default while no game runs.
	static constexpr float ICE_BLEND_RATE = 1.5f;
	float iceBlendRate = ICE_BLEND_RATE;
	bool Reverb = false;
	float HighDelay = 0.0f;
	float LowDelay = 0.0f;
	float DryMix = 0.0f;
	float WetMix = 0.0f;
	float AttenSpeed = 0.0f;
	float Tint = 0.0f;
	float IScalar = 0.0f;
	float QScalar = 0.0f;
	float LightPosX = 0.0f;
	float LightPosY = 0.0f;
	bool ShowMinimap = false;
	float TransitionSpeed = 0.0f;

	// The 256 x 224 frames: the picture, the second eye's, the signal, and the two frames the
	// composite pass writes in turn. The materials below are owned by their quads.
	NRenderTarget* cleanFrame = nullptr;
	NRenderTarget* cln3DFrame = nullptr;
	NRenderTarget* ntscFrame = nullptr;
	NRenderTarget* compositeFrame1 = nullptr;
	NRenderTarget* compositeFrame2 = nullptr;
	CompositeMaterial* compositeMaterial = nullptr;
	ScreenMaterial* screenMaterial = nullptr;
	MonitorMaterial* monitorMaterial = nullptr;
	// The static quad's material.
	StaticMaterial* staticMaterial = nullptr;
	// The static quad's material while the quad exists and is shown (the title screen), else null.
	StaticMaterial* GetShownStatic() const;
	// False: "Composite Frame 1" is written this frame.
	bool compositeFrameToggle = false;
	// "NTSC_LUT_Texture" and what its rebuilds keep.
	NTSCLUT* ntscLUT = nullptr;
	// The signal chain: the red-cyan merge, NTSC and composite quads, the CRT television's glass and cabinet, and the
	// flat picture shown instead of the television.
	FrameQuad* anaglyphQuad = nullptr;
	FrameQuad* ntscQuad = nullptr;
	FrameQuad* compositeQuad = nullptr;
	CRTMesh* screenMesh = nullptr;
	CRTMesh* monitorMesh = nullptr;
	NResSensQuad* noCRTQuad = nullptr;
	// The bloom: the window's picture a sixteenth of its size each way, then back up to window size;
	// both follow the window. Each quad owns its material.
	NResSensTarget* downsampledBuffer = nullptr;
	NResSensTarget* upsampledBuffer = nullptr;
	NResSensQuad* downsampleQuad = nullptr;
	NResSensQuad* upsampleQuad = nullptr;
	// The features' quads in the order they are made and deleted.
	enum FeatureQuad
	{
		STATIC_QUAD,
		WIPE_QUAD,
		TUNER_BACK_QUAD,
		TUNER_BALL_QUAD,
		MINIMAP_BACK_QUAD,
		MINIMAP_CONTENT_QUAD,
		MINIMAP_INDICATOR_QUAD,
		FULL_MAP_CONTENT_QUAD,
		FULL_MAP_INDICATOR_QUAD,
		FEATURE_QUAD_COUNT
	};
	FrameQuad* featureQuads[FEATURE_QUAD_COUNT] = {};
	// Set when the current room belongs to a minimap.
	bool minimapActive = false;
	// Set while the CRT options page is open: the picture then persists as the preferences say,
	// also behind the title's static.
	bool crtMenuOpen = false;
	SpriteMaterial* spriteMaterial = nullptr;
	HalcyraSprite* spriteTemplate = nullptr;
	// The colour both clear passes take on a plain frame; room compilation sets it.
	NColor8 roomClearColour;

	// The eye being drawn, as the stereo set-up and room compilation leave it.
	float eyeDistance = 0.0f;
	float eyeDistanceOffset = 0.0f;
	NVec4 eyeColor;
	bool eyeSilhouetteFix = false;

	NCamera* roomCamera = nullptr;
	NCamera* transitionCamera = nullptr;
	Player* player = nullptr;
	// The handles of the live start-point markers (DebugStartComponent), each listed once.
	NUtilVector<NHandle> startPoints;
	// Orders start points by descending priority, for QuickSort; 0 for a null pointer or a handle
	// that no longer leads to a marker.
	static int SortDebugStartHandles(const NHandle* a, const NHandle* b, void* context);
	NStreamingAudio_NMS* musicSynth = nullptr;
	// Set while the game holds its reference to "Boop".
	bool menuSoundHeld = false;
	// Set while the game holds its reference to "Texture_WorldTiles".
	bool worldTilesHeld = false;
	HalcyraWorld world;
	NDefFile campaignFile;
	// The campaign's ID and "_"; empty before a campaign is chosen.
	NString campaignPrefix;
	NUtilVector<NDefFileNode> campaignMaps;
	NUtilVector<NDefFileNode> campaignPalettes;
	NUtilMap<POINT, uint32_t> instanceRooms;
	NUtilVector<uint32_t> pendingInstances;
	// Made and loaded from the save store with the assets, saved again and deleted with them.
	GroupManager* groupManager = nullptr;
	Randomization randomization;
	// The entities that draw the world's tile meshes and hold the room's collision lines; map
	// loading flushes their parameters before the atlas is replaced. Made and deleted with the assets.
	WorldEntity* worldEntity = nullptr;
	DynWorldEntity* dynWorldEntity = nullptr;
	// The world's overworld flag under the name the game's code knows it by.
	bool& overworldMap = world.overworld;

private:
	// The campaign's Map node of that name, ignoring case; null for the empty name or none.
	const NDefFileNode* CampaignMap(const NString& name) const;
	// The words of one quick start, copied: entering the room runs logic lines.
	struct QuickStartWords
	{
		NString campaign;
		NString map;
		NString roomX;
		NString roomY;
		NString column;
		NString row;
		NString seed;
	};
	// False, logged, when fewer than four words follow the keyword at index keyword.
	static bool ReadQuickStart(const NUtilVector<char*>& words, unsigned int keyword, QuickStartWords& out);
	void RunQuickStart(const QuickStartWords& command);
	// Empties the save store and fills it from the autosave, when there is one.
	void ReloadAutosave();
	// The console words the game answers itself; false for a line they do not take.
	bool RunGameWord(const NUtilVector<char*>& tokens);
	// "power" all | swag | none | <hex>; nothing without an argument or a player.
	void ConsolePower(const NUtilVector<char*>& tokens);
	// Sets the powerup from a boolean word, then the physics from the powerups.
	void ConsoleSetPowerup(uint32_t powerup, const char* word);
	// Logs the room camera's place, then moves it to y, then x, where given as finite numbers.
	void ConsoleGlitch(const NUtilVector<char*>& tokens);
	// Shows or hides the screen-simulation reference backdrop, when it exists.
	static void ToggleReferenceBackdrop();
	// Asset creation in steps: the five frames, the passes' targets, clears and callbacks, the quads.
	void CreateFrames();
	void CreateBloom();
	void SetUpPasses();
	void CreateQuads();
	// The CRT reference picture, filed as "Debug Background Entity" with its quad hidden.
	void CreateReferencePicture();
	// Takes the target out of every pass that draws into it.
	static void ForgetTarget(NRenderTarget* target);
	// The target out of every pass, freed and deleted; null after.
	template <typename Target> static void DeleteTarget(Target*& target);
	void DeleteBloom();
	// The fonts and the picture's glyph sets, each with its material (game/text).
	void DeleteTextAssets();
	// Which composite frame the pass writes, and the materials' copy of it; alternates each frame.
	void SwapCompositeFrames();
	// "#Quintarra" in the top right corner, faint.
	void DrawDemoHashtag();
	// Left Ctrl held and R pressed: the forced countdown back to the title screen.
	void CheckDemoResetKeys();
	// Lets "MultiSynth" go while the game holds it.
	void ReleaseSynth();
	// Room compilation in steps: the player leaves what it rides and its minimap recounts; the
	// settings in the player's order; the region and its pixel edges; the region's instances.
	void DetachPlayer();
	void HandSettingsToPlayer(const RoomSettings& settings);
	void SetCurrentRegion(RECT region);
	void QueueRoomInstances(RECT region);
	// The player's answer to HasPowerup(powerup, false); false while the game has no player.
	bool PlayerHasPowerup(uint32_t powerup) const;
};
