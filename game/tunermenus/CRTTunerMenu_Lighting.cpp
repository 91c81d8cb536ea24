/*
 * Holds the page's rows in display order and passes them to the base, which makes the sliders.
 */
#include "CRTTunerMenu_Lighting.h"

namespace
{
// No row has a notch. The eleventh and last slider stands at y 64 + 10 * 28 = 344.
const CRTTunerMenu::SliderRow ROWS[] = {
    {"Lighting", "LightPosX", "%.2f", false, 0.0f},       {"Lighting", "LightPosY", "%.2f", false, 0.0f},
    {"Lighting", "DiffuseLight", "%.2f", false, 0.0f},    {"Lighting", "SpecularLight", "%.2f", false, 0.0f},
    {"Lighting", "SpecularPower", "%.2f", false, 0.0f},   {"Lighting", "FresnelLight", "%.2f", false, 0.0f},
    {"Lighting", "BorderBrightness", "%.2f", false, 0.0f}, {"CRT", "Dim", "%.2f", false, 0.0f},
    {"CRT", "Refl", "%.2f", false, 0.0f},                 {"CRT", "Bloom", "%.2f", false, 0.0f},
    {"CRT", "BloomPower", "%.2f", false, 0.0f},
};
} // namespace

void CRTTunerMenu_Lighting::SetUpButtons()
{
	SetUpSliders(ROWS);
}
