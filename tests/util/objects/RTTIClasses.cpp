/*
 * Holds the single definition of the counter that the test component destructors increment.
 */
#include "RTTIClasses.h"

int gComponentsDeleted = 0;
