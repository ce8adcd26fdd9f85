// BenchSupport.h
// Helpers shared by the benchmarks: a private user folder and a quiet stdout.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Points the user folder at a fresh temporary folder for one benchmark.
class BenchConfigHome
{
public:
	BenchConfigHome()
	{
		char pattern[] = "/tmp/vantrel-bench-XXXXXX";
		if (mkdtemp(pattern))
		{
			root = pattern;
			setenv("XDG_CONFIG_HOME", root.c_str(), 1);
		}
	}
	~BenchConfigHome()
	{
		std::error_code ignored;
		std::filesystem::remove_all(root, ignored);
	}
	std::string cachePath() const { return root + "/Vantrel/starmap.dat"; }

private:
	std::string root;
};

// Runs run() in a child process that uses a fresh temporary user folder, and
// removes the folder once the child has ended, whichever way it ended: by
// returning, by exit or _Exit from deep inside the game (the game itself
// leaves by _Exit, as its music thread never ends), or by a signal. A signal
// that would stop this process (Ctrl-C, kill) is passed on to the child, and
// the folder still goes. Returns the child's exit status, or 128 plus the
// number of the signal that ended it.
inline int runInOwnUserFolder(const std::function<int()>& run)
{
	BenchConfigHome home;
	std::fflush(nullptr);
	static pid_t child = -1;
	child = fork();
	if (child < 0)
	{
		std::perror("fork");
		return 1;
	}
	if (child == 0)
	{
		const int status = run();
		std::fflush(nullptr);
		// No static clean-up: a thread the run started may still be going.
		std::_Exit(status);
	}
	struct sigaction forward = {};
	forward.sa_handler = [](int signal) { kill(child, signal); };
	for (int signal : {SIGINT, SIGTERM, SIGHUP})
	{
		sigaction(signal, &forward, nullptr);
	}
	int status = 0;
	while (waitpid(child, &status, 0) < 0)
	{
		if (errno != EINTR)
		{
			std::perror("waitpid");
			return 1;
		}
	}
	return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Sends the game's progress lines to /dev/null while a benchmark loop runs,
// so they neither flood the report nor count terminal time.
class QuietStdout
{
public:
	QuietStdout()
	{
		std::fflush(stdout);
		saved = dup(1);
		int devNull = open("/dev/null", O_WRONLY);
		dup2(devNull, 1);
		close(devNull);
	}
	~QuietStdout()
	{
		std::fflush(stdout);
		dup2(saved, 1);
		close(saved);
	}

private:
	int saved;
};
