/*
 * Builds the page entirely in its constructor, with the underlay sized around the path label
 * alone, because the run's information line is left out of the enclosed list.
 */
#include "RandomizerCriticalPathMenu.h"

#include "DefaultMenuWidgets.h"
#include "NMenuLabel.h"
#include "Randomization.h"
#include "RunInformation.h"

RandomizerCriticalPathMenu::RandomizerCriticalPathMenu()
{
	NMenuButton* path = AddCentred(*this, new NMenuLabel(), Randomization::CriticalPathString, 512.0f, 448.0f, 0.5f);
	AddWidget(*this, new NMenuLabel(), RunInformation::ForRunningGame(), Pin_TopLeft, 32.0f, 32.0f, 0.5f);
	NUtilVector<NMenuButton*> enclosed;
	enclosed.push(path);
	AddEncompassingUnderlay(enclosed, NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}
