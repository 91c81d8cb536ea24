#include "DemoIdleMenu.h"

DemoIdleMenu::DemoIdleMenu(bool noResume, float seconds)
    : NoResume(noResume), RemainingTime(seconds > 0.0f ? seconds : DEFAULT_SECONDS)
{
}
