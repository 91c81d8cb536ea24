#pragma once

// Tests that show windows on an X server whose keyboard focus and pointer they rely on
// must have that server to themselves. The test command starts several servers and lets
// ctest hand each such test one of them; run by hand on one display, such tests queue on
// a lock file named after the display instead.
// Call first thing in main, before anything opens the display.
void ClaimOwnDisplay();
