// MemoryLimit.cpp
#include "support/MemoryLimit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

bool passesUnderMemoryLimit(const std::function<bool()>& check, unsigned long long limitBytes)
{
	const pid_t child = fork();
	if (child < 0)
	{
		return false;
	}
	if (child == 0)
	{
#ifndef __SANITIZE_ADDRESS__
		// Both the soft and the hard limit are set, so the child cannot raise its own limit again,
		// and an allocation past it fails inside check.
		rlimit limit = {static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
		setrlimit(RLIMIT_AS, &limit);
#endif
		// _exit leaves the child without running the parent's exit handlers or flushing its
		// streams; the exit code 0 or 1 carries check's answer.
		_exit(check() ? 0 : 1);
	}
	int status = -1;
	// A child killed by a signal is not WIFEXITED, so it counts as failing.
	return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
