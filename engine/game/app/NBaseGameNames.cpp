/*
 * Defines the engine's shared names for render passes, render target setters, render groups and
 * audio groups, together with the preferences file object. The static members are constructed at
 * startup, top to bottom, and the getters below hand out copies of them. Code that asks a getter,
 * as CreateSoundGroups does, and code that uses the static member get the same name here.
 */
#include "NBaseGame.h"

#include "NConfigFile.h"

// Defined together and in this order: the order of interning fixes the names' ids.
NConfigFile NBaseGame::PrefsFile;
// Construction order is sure only within one source file; a static object in another one must not
// count on these names being ready in its own constructor. A new name put in the middle would
// shift the ids of those after it, so the end is the place that leaves the others as they are.
NHashedString NBaseGame::BasePreHUDRTSetterName("__ZELM_PreHUD_RT_Setter");
NHashedString NBaseGame::BaseDefaultPassName("__ZELM_Default_Pass");
NHashedString NBaseGame::BaseFinalRTSetterName("__ZELM_Final_RT_Setter");
NHashedString NBaseGame::BasePreHUDPassName("__ZELM_PreHUD_Pass");
NHashedString NBaseGame::BaseHUDPassName("__ZELM_HUD_Pass");
NHashedString NBaseGame::BaseMenuPassName("__ZELM_Menu_Pass");
NHashedString NBaseGame::BaseConsolePassName("__ZELM_Console_Pass");
NHashedString NBaseGame::BaseActualRTSetterName("__ZELM_Actual_RT_Setter");
NHashedString NBaseGame::BaseFinalPassName("__ZELM_Final_Pass");
// From here on the names are of groups, which are told apart from passes by their text alone: all
// of them are plain NHashedString values, so the compiler cannot catch a pass name given where a
// group name is wanted.
NHashedString NBaseGame::BaseDefaultGroupName("__ZELM_Default_Group");
NHashedString NBaseGame::BaseDefaultBackdropGroupName("__ZELM_Default_Backdrop_Group");
NHashedString NBaseGame::BaseDefaultAlphaGroupName("__ZELM_Default_Alpha_Group");
NHashedString NBaseGame::BasePreHUDGroupName("__ZELM_PreHUD_Group");
NHashedString NBaseGame::BaseHUDBackdropGroupName("__ZELM_HUD_Backdrop_Group");
NHashedString NBaseGame::BaseHUDGroupName("__ZELM_HUD_Group");
NHashedString NBaseGame::BaseHUDGlyphGroupName("__ZELM_HUD_Glyph_Group");
NHashedString NBaseGame::BaseMenuGroupName("__ZELM_Menu_Group");
NHashedString NBaseGame::BaseMenuGlyphGroupName("__ZELM_Menu_Glyph_Group");
NHashedString NBaseGame::BaseMenuBackdropGroupName("__ZELM_Menu_Backdrop_Group");
NHashedString NBaseGame::BaseMenuUnderlayGroupName("__ZELM_Menu_Underlay_Group");
NHashedString NBaseGame::BaseConsoleBackdropGroupName("__ZELM_Console_Backdrop_Group");
NHashedString NBaseGame::BaseConsoleGroupName("__ZELM_Console_Group");
NHashedString NBaseGame::BaseConsoleGlyphGroupName("__ZELM_Console_Glyph_Group");
NHashedString NBaseGame::BaseFinalGroupName("__ZELM_Final_Group");
NHashedString NBaseGame::BaseDefaultTitleScreenGroupName("__ZELM_Default_Title_Screen_Group");
// CreateSoundGroups makes the sound groups under these two names and ConfigCallback_Audio finds
// them again by the same names to set their volumes, so both must keep to the getters.
NHashedString NBaseGame::AudioGroup_SFX("__ZELM_AudioGroup_SFX");
NHashedString NBaseGame::AudioGroup_BGM("__ZELM_AudioGroup_BGM");

// Each getter returns by value, so a caller changing its copy leaves the shared name alone.
NHashedString NBaseGame::GetPreHUDRTSetterName()
{
	return BasePreHUDRTSetterName;
}

NHashedString NBaseGame::GetDefaultPassName()
{
	return BaseDefaultPassName;
}

NHashedString NBaseGame::GetFinalRTSetterName()
{
	return BaseFinalRTSetterName;
}

NHashedString NBaseGame::GetPreHUDPassName()
{
	return BasePreHUDPassName;
}

NHashedString NBaseGame::GetHUDPassName()
{
	return BaseHUDPassName;
}

NHashedString NBaseGame::GetMenuPassName()
{
	return BaseMenuPassName;
}

NHashedString NBaseGame::GetConsolePassName()
{
	return BaseConsolePassName;
}

NHashedString NBaseGame::GetActualRTSetterName()
{
	return BaseActualRTSetterName;
}

NHashedString NBaseGame::GetFinalPassName()
{
	return BaseFinalPassName;
}

NHashedString NBaseGame::GetDefaultGroupName()
{
	return BaseDefaultGroupName;
}

NHashedString NBaseGame::GetDefaultBackdropGroupName()
{
	return BaseDefaultBackdropGroupName;
}

NHashedString NBaseGame::GetDefaultAlphaGroupName()
{
	return BaseDefaultAlphaGroupName;
}

NHashedString NBaseGame::GetPreHUDGroupName()
{
	return BasePreHUDGroupName;
}

NHashedString NBaseGame::GetHUDBackdropGroupName()
{
	return BaseHUDBackdropGroupName;
}

NHashedString NBaseGame::GetHUDGroupName()
{
	return BaseHUDGroupName;
}

NHashedString NBaseGame::GetHUDGlyphGroupName()
{
	return BaseHUDGlyphGroupName;
}

NHashedString NBaseGame::GetMenuGroupName()
{
	return BaseMenuGroupName;
}

NHashedString NBaseGame::GetMenuGlyphGroupName()
{
	return BaseMenuGlyphGroupName;
}

NHashedString NBaseGame::GetMenuBackdropGroupName()
{
	return BaseMenuBackdropGroupName;
}

NHashedString NBaseGame::GetMenuUnderlayGroupName()
{
	return BaseMenuUnderlayGroupName;
}

NHashedString NBaseGame::GetConsoleBackdropGroupName()
{
	return BaseConsoleBackdropGroupName;
}

NHashedString NBaseGame::GetConsoleGroupName()
{
	return BaseConsoleGroupName;
}

NHashedString NBaseGame::GetConsoleGlyphGroupName()
{
	return BaseConsoleGlyphGroupName;
}

NHashedString NBaseGame::GetFinalGroupName()
{
	return BaseFinalGroupName;
}

NHashedString NBaseGame::GetDefaultTitleScreenGroupName()
{
	return BaseDefaultTitleScreenGroupName;
}

NHashedString NBaseGame::GetAudioGroupSFX()
{
	return AudioGroup_SFX;
}

NHashedString NBaseGame::GetAudioGroupBGM()
{
	return AudioGroup_BGM;
}
