/*
 * Holds the page's rows in display order and passes them to the base, which makes the sliders.
 */
#include "CRTTunerMenu_Color.h"

namespace
{
// Only Sat snaps, at 1; the other rows' 0 is ignored because their flag is false.
const CRTTunerMenu::SliderRow ROWS[] = {
    {"CRT", "ScanOpacity", "%.2f", false, 0.0f},  {"CRT", "ScanBright", "%.2f", false, 0.0f},
    {"CRT", "NTSC", "%.2f", false, 0.0f},         {"CRT", "NTSCBlend", "%.2f", false, 0.0f},
    {"CRT", "Sharp", "%.2f", false, 0.0f},        {"CRT", "Pers", "%.2f", false, 0.0f},
    {"CRT", "Bleed", "%.2f", false, 0.0f},        {"CRT", "NTSCLUTBlend", "%.2f", false, 0.0f},
    {"NTSC", "Tint", "%.2f", false, 0.0f},        {"NTSC", "IScalar", "%.2f", false, 0.0f},
    {"NTSC", "QScalar", "%.2f", false, 0.0f},     {"CRT", "Sat", "%.2f", true, 1.0f},
};
} // namespace

void CRTTunerMenu_Color::SetUpButtons()
{
	SetUpSliders(ROWS);
}
