#pragma once

// The CPU time the process has used so far, user and system, summed over all its threads (Mesa's
// software GL draws on threads of its own), in seconds.
double ProcessCPUSeconds();
