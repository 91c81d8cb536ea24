#pragma once

// What the controls menus share.

// The application's input handler deleted and made again, so that devices attached since are
// listed. Whatever held the old handler must not use it afterwards.
void ReinitialiseInput();
