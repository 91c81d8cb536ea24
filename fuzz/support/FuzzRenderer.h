#pragma once

// The real renderer on a hidden window, for readers whose results become GL objects. Needs a display
// (an Xvfb server with DISPLAY set); aborts without one so that a fuzz run never passes untested.
namespace FuzzRenderer
{
void Start();
} // namespace FuzzRenderer
