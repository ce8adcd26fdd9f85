// BenchSupport.h
// Helpers shared by the benchmarks: a private user folder and a quiet stdout.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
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
