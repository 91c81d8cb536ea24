/*
 * Adds the user and system times of the whole process, combining seconds and microseconds
 * separately.
 */
#include "ProcessCPU.h"

#include <sys/resource.h>

double ProcessCPUSeconds()
{
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	const timeval& user = usage.ru_utime;
	const timeval& system = usage.ru_stime;
	return (double)(user.tv_sec + system.tv_sec) + (double)(user.tv_usec + system.tv_usec) * 1e-6;
}
