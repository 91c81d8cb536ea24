/*
 * Default answers of the window record: a menu is possible, but there is none.
 */
#include "NWindow.h"

bool NWindow::CanHaveMenu()
{
	return true;
}

bool NWindow::HasMenu()
{
	return false;
}
