#include "CRTTunerMenu_Shape.h"

namespace
{
// FOV is the engine's preference of the top-level group, which has no section.
const CRTTunerMenu::SliderRow ROWS[] = {
    {nullptr, "FOV", "%.2f", false, 0.0f},
    {"CRT", "Overscan", "%.3f", false, 0.0f},
    {"CRT", "Barrel", "%.2f", true, 0.0f},
    {"CRT", "PixelAspectRatio", "%.2f", true, 1.0f},
};
} // namespace

void CRTTunerMenu_Shape::SetUpButtons()
{
	SetUpSliders(ROWS);
}
