/*
 * Fills the slider page with three volume rows, 64 units apart, and adds the panel after them.
 */
#include "NDefaultAudioMenu.h"

NDefaultAudioMenu::NDefaultAudioMenu() : NDefaultSliderMenu("AudioMenu")
{
	AddSettingSlider(256.0f, "Audio", "MasterVolume", "MasterVolume", "%.2f");
	AddSettingSlider(320.0f, "Audio", "MusicVolume", "VolumeBGM", "%.2f");
	AddSettingSlider(384.0f, "Audio", "SoundVolume", "VolumeSFX", "%.2f");
	AddPanel();
}
