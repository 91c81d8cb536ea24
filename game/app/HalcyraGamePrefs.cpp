/*
 * Ties the game's settings to entries in PrefsFile. Each registration gives a section and key, the
 * address of the variable, its default and, for some, a callback; AddSliders then gives many of
 * the numeric entries a step and a range. The engine's own registration runs first. Switches, the
 * colour vector and a few plain numbers get no slider.
 */
#include "HalcyraGame.h"

#include <initializer_list>

#include "NConfigFile.h"
#include "PaletteGen.h"

// The game's preferences: the picture simulation, anaglyph output, lighting of the monitor, music
// reverb, minimap, prompts and transitions. Each block registers its variables, then its sliders.

namespace
{
// One row of a slider table. The tables below fill it by position, so reordering the fields would
// still compile but turn steps into limits.
struct Slider
{
	const char* key;
	float step;
	float minimum;
	float maximum;
};

// The section and key together name the entry, so both must be spelled as in its registration. The
// rows carry no default; that is given only when the variable is registered.
void AddSliders(NConfigFile& prefs, const NHashedString& section, std::initializer_list<Slider> sliders)
{
	for (const Slider& slider : sliders)
		prefs.InstrumentForSlider(section, NHashedString(slider.key), slider.step, slider.minimum, slider.maximum);
}
} // namespace

void HalcyraGame::registerConfigVars()
{
	// Has to come first: the FOV slider further down refers to an entry that the engine registers
	// here.
	NBaseGame::registerConfigVars();
	NConfigFile& prefs = PrefsFile;
	// The empty section name, for entries that belong to no section, such as FOV and ShowMinimap.
	const NHashedString none = gNullStr;

	const NHashedString crt("CRT");
	// The division is done in floats and gives about 1.143, inside the slider's range of 0.5 to
	// 2.0. Integer operands would give 1.
	prefs.RegisterConfigVariable(crt, NHashedString("PixelAspectRatio"), &PixelAspectRatio, 8.0f / 7.0f);
	AddSliders(prefs, crt, {{"PixelAspectRatio", 0.02f, 0.5f, 2.0f}});
	prefs.RegisterConfigVariable(crt, NHashedString("Overscan"), &Overscan, 1.0f);
	prefs.RegisterConfigVariable(crt, NHashedString("Sharp"), &Sharp, 0.8f);
	prefs.RegisterConfigVariable(crt, NHashedString("Pers"), &Pers, 0.7f);
	// Four components, so it has no row in the table below: a row describes the step and range of
	// a single number.
	prefs.RegisterConfigVariable(crt, NHashedString("PersColor"), &PersColor, NVec4(1.0f, 0.75f, 0.6f, 0.0f));
	prefs.RegisterConfigVariable(crt, NHashedString("Bleed"), &Bleed, 0.5f);
	prefs.RegisterConfigVariable(crt, NHashedString("Dim"), &Dim, 0.5f);
	prefs.RegisterConfigVariable(crt, NHashedString("Sat"), &Sat, 1.35f);
	prefs.RegisterConfigVariable(crt, NHashedString("Bloom"), &Bloom, 0.25f);
	prefs.RegisterConfigVariable(crt, NHashedString("BloomPower"), &BloomPower, 2.0f);
	prefs.RegisterConfigVariable(crt, NHashedString("Refl"), &Refl, 0.3f);
	// The one negative default in this section, which is why its slider starts at -0.5 and not at
	// 0.
	prefs.RegisterConfigVariable(crt, NHashedString("Barrel"), &Barrel, -0.115f);
	prefs.RegisterConfigVariable(crt, NHashedString("ScanBright"), &ScanBright, 0.45f);
	prefs.RegisterConfigVariable(crt, NHashedString("ScanOpacity"), &ScanOpacity, 1.0f);
	prefs.RegisterConfigVariable(crt, NHashedString("NTSC"), &NTSC, 0.5f);
	prefs.RegisterConfigVariable(crt, NHashedString("NTSCBlend"), &NTSCBlend, 0.35f);
	prefs.RegisterConfigVariable(crt, NHashedString("NTSCLUTBlend"), &NTSCLUTBlend, 1.0f);
	// Every default above that has a row here lies within its range, with NTSCLUTBlend starting at
	// the very top, 1.0; keep that true when changing either side. Most steps are a fiftieth of
	// the range: Sharp covers 0 to 4 in steps of 0.08.
	AddSliders(prefs, crt,
	           {{"Overscan", 0.02f, 0.8f, 2.0f},
	            {"Sharp", 0.08f, 0.0f, 4.0f},
	            {"Pers", 0.02f, 0.0f, 1.0f},
	            {"Bleed", 0.04f, 0.0f, 2.0f},
	            {"Dim", 0.04f, 0.0f, 2.0f},
	            {"Sat", 0.08f, 0.0f, 4.0f},
	            {"Bloom", 0.04f, 0.0f, 2.0f},
	            {"BloomPower", 0.08f, 0.5f, 4.0f},
	            {"Refl", 0.04f, 0.0f, 2.0f},
	            {"Barrel", 0.04f, -0.5f, 2.0f},
	            {"ScanBright", 0.02f, 0.0f, 1.0f},
	            {"ScanOpacity", 0.04f, 0.0f, 2.0f},
	            {"NTSC", 0.02f, 0.0f, 1.0f},
	            {"NTSCBlend", 0.02f, 0.0f, 1.0f},
	            {"NTSCLUTBlend", 0.02f, 0.0f, 1.0f}});

	const NHashedString anaglyph("Anaglyph");
	prefs.RegisterConfigVariable(anaglyph, NHashedString("Desaturation"), &Desaturation, 0.875f);
	prefs.RegisterConfigVariable(anaglyph, NHashedString("Brightness"), &Brightness, 0.5f);
	prefs.RegisterConfigVariable(anaglyph, NHashedString("RedTint"), &RedTint, 0.0f);
	prefs.RegisterConfigVariable(anaglyph, NHashedString("BlueTint"), &BlueTint, -0.25f);
	prefs.RegisterConfigVariable(anaglyph, NHashedString("BackgroundDimming"), &BackgroundDimming, 1.0f);
	prefs.RegisterConfigVariable(anaglyph, NHashedString("EyeSwap"), &EyeSwap, false);
	// The two tints are signed, so their ranges are centred on 0 and, at the same step of 0.02,
	// take 100 steps from end to end where the other rows take 50. EyeSwap is a switch and has no
	// row.
	AddSliders(prefs, anaglyph,
	           {{"Desaturation", 0.02f, 0.0f, 1.0f},
	            {"Brightness", 0.02f, 0.0f, 1.0f},
	            {"RedTint", 0.02f, -1.0f, 1.0f},
	            {"BlueTint", 0.02f, -1.0f, 1.0f},
	            {"BackgroundDimming", 0.02f, 0.0f, 1.0f}});

	// The engine registered FOV; the game only gives it a slider.
	AddSliders(prefs, none, {{"FOV", 2.0f, 0.05f, 60.0f}});

	// A section of its own, not to be confused with the key of the same name in the CRT section.
	const NHashedString ntsc("NTSC");
	// These three share one callback, so a change to any of them is handled in the same place.
	// Their defaults come from PaletteGen instead of being written out again, which keeps the two
	// from drifting apart.
	prefs.RegisterConfigVariable(ntsc, NHashedString("Tint"), &Tint, PaletteGen::DEFAULT_TINT,
	                             ConfigCallback_RebuildNTSCLUT);
	prefs.RegisterConfigVariable(ntsc, NHashedString("IScalar"), &IScalar, PaletteGen::DEFAULT_I_SCALAR,
	                             ConfigCallback_RebuildNTSCLUT);
	prefs.RegisterConfigVariable(ntsc, NHashedString("QScalar"), &QScalar, PaletteGen::DEFAULT_Q_SCALAR,
	                             ConfigCallback_RebuildNTSCLUT);
	// The upper limit of Tint is two pi, a full turn in radians, which a step of 0.12 crosses in a
	// little over 52 steps. The two scalars run from a quarter to four times, with 1 in the middle
	// by ratio.
	AddSliders(prefs, ntsc,
	           {{"Tint", 0.12f, 0.0f, 6.2831855f}, {"IScalar", 0.08f, 0.25f, 4.0f}, {"QScalar", 0.08f, 0.25f, 4.0f}});

	// This section name is used again further down for CRTSim and Anaglyph3D.
	const NHashedString video("Video");
	prefs.RegisterConfigVariable(video, NHashedString("BloomDown"), &BloomDown, 0.025f);
	prefs.RegisterConfigVariable(video, NHashedString("BloomUp"), &BloomUp, 0.025f);

	const NHashedString lighting("Lighting");
	prefs.RegisterConfigVariable(lighting, NHashedString("ShowBorder"), &ShowBorder, true, ConfigCallback_ShowBorder);
	prefs.RegisterConfigVariable(lighting, NHashedString("BorderBrightness"), &BorderBrightness, 0.06f);
	AddSliders(prefs, lighting, {{"BorderBrightness", 0.04f, 0.0f, 2.0f}});

	prefs.RegisterConfigVariable(NHashedString("Input"), NHashedString("AltDownJump"), &AltDownJump, false);
	prefs.RegisterConfigVariable(video, NHashedString("CRTSim"), &CRTSim, true, ConfigCallback_CRTSim);
	prefs.RegisterConfigVariable(video, NHashedString("Anaglyph3D"), &Anaglyph3D, false, ConfigCallback_Anaglyph3D);
	prefs.RegisterConfigVariable(none, NHashedString("ShowInteractPrompts"), &ShowInteractPrompts, true);
	prefs.RegisterConfigVariable(none, NHashedString("ShowMinimap"), &ShowMinimap, true, ConfigCallback_Minimap);
	prefs.RegisterConfigVariable(none, NHashedString("TransitionSpeed"), &TransitionSpeed, 1.0f);

	prefs.RegisterConfigVariable(lighting, NHashedString("DiffuseLight"), &DiffuseLight, 0.5f);
	prefs.RegisterConfigVariable(lighting, NHashedString("SpecularLight"), &SpecularLight, 0.35f);
	prefs.RegisterConfigVariable(lighting, NHashedString("SpecularPower"), &SpecularPower, 50.0f);
	prefs.RegisterConfigVariable(lighting, NHashedString("FresnelLight"), &FresnelLight, 1.0f);
	prefs.RegisterConfigVariable(lighting, NHashedString("LightPosX"), &LightPosX, 5.0f);
	prefs.RegisterConfigVariable(lighting, NHashedString("LightPosY"), &LightPosY, -10.0f);
	// LightPosX and LightPosY may take either sign, so their ranges reach equally far both ways
	// from 0. SpecularPower starts at 5 rather than 0, unlike the other strengths.
	AddSliders(prefs, lighting,
	           {{"DiffuseLight", 0.04f, 0.0f, 2.0f},
	            {"SpecularLight", 0.1f, 0.0f, 5.0f},
	            {"SpecularPower", 4.0f, 5.0f, 200.0f},
	            {"FresnelLight", 0.2f, 0.0f, 10.0f},
	            {"LightPosX", 0.8f, -20.0f, 20.0f},
	            {"LightPosY", 0.8f, -20.0f, 20.0f}});

	// Reverb is a key in the Audio section here and a section name just below. The switch and its
	// five parameters all use the same callback.
	prefs.RegisterConfigVariable(NHashedString("Audio"), NHashedString("Reverb"), &Reverb, true, ConfigCallback_Reverb);
	const NHashedString reverb("Reverb");
	prefs.RegisterConfigVariable(reverb, NHashedString("HighDelay"), &HighDelay, 200.0f, ConfigCallback_Reverb);
	prefs.RegisterConfigVariable(reverb, NHashedString("LowDelay"), &LowDelay, 40.0f, ConfigCallback_Reverb);
	prefs.RegisterConfigVariable(reverb, NHashedString("DryMix"), &DryMix, 1.0f, ConfigCallback_Reverb);
	prefs.RegisterConfigVariable(reverb, NHashedString("WetMix"), &WetMix, 0.2f, ConfigCallback_Reverb);
	prefs.RegisterConfigVariable(reverb, NHashedString("AttenSpeed"), &AttenSpeed, 5.0f, ConfigCallback_Reverb);
}
