#pragma once

// Logs the name of a function being entered, with the engine clock refreshed first
// so that the stamp is current; does nothing while logging is off.
void LogTrace(const char* name);
