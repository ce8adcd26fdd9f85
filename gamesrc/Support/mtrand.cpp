// mtrand.cpp
// The reference MT19937 state regeneration, seeding and tempering.
#include "mtrand.h"

// These are static, so every instance reads and advances this one array and the shared index p.
uint32_t MTRand_int32::state[MTRand_int32::n];
int MTRand_int32::p = 0;
bool MTRand_int32::init = false;

MTRand_int32::MTRand_int32()
{
	// Only the first instance constructed seeds. Later instances leave the shared stream where it
	// is.
	if (!init)
	{
		seed(5489UL);
	}
	init = true;
}

uint32_t MTRand_int32::twiddle(uint32_t u, uint32_t v)
{
	// Takes the top bit of u and the low 31 bits of v, shifted right once, and XORs in the matrix
	// constant when v is odd. For u = 0x80000000 and v = 1: 0x40000000 ^ 0x9908B0DF = 0xD908B0DF.
	return (((u & 0x80000000UL) | (v & 0x7FFFFFFFUL)) >> 1) ^ ((v & 1UL) ? 0x9908B0DFUL : 0UL);
}

void MTRand_int32::gen_state()
{
	// The work is split into three loops so that i + m and i + 1 never need a modulo. The second
	// loop wraps to i + m - n, and the last element pairs with state[0].
	for (int i = 0; i < (n - m); ++i)
	{
		state[i] = state[i + m] ^ twiddle(state[i], state[i + 1]);
	}
	for (int i = n - m; i < (n - 1); ++i)
	{
		state[i] = state[i + m - n] ^ twiddle(state[i], state[i + 1]);
	}
	state[n - 1] = state[m - 1] ^ twiddle(state[n - 1], state[0]);
	p = 0;
}

void MTRand_int32::seed(unsigned long s)
{
	state[0] = static_cast<uint32_t>(s);
	for (int i = 1; i < n; ++i)
	{
		state[i] = 1812433253UL * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
	}
	// Setting p = n makes the next rand_int32 regenerate the whole state before its first draw.
	p = n;
}

void MTRand_int32::seed(const unsigned long* array, int size)
{
	seed(19650218UL);
	int i = 1;
	int j = 0;
	// size must be at least 1, because j is reduced modulo size. The loop runs max(n, size) times,
	// so every key word is mixed in at least once.
	for (int k = ((n > size) ? n : size); k; --k)
	{
		state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1664525UL)) + static_cast<uint32_t>(array[j]) +
				   static_cast<uint32_t>(j);
		++j;
		j %= size;
		if ((++i) == n)
		{
			state[0] = state[n - 1];
			i = 1;
		}
	}
	for (int k = n - 1; k; --k)
	{
		state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1566083941UL)) - static_cast<uint32_t>(i);
		if ((++i) == n)
		{
			state[0] = state[n - 1];
			i = 1;
		}
	}
	// Setting only the top bit of state[0] keeps the state from being all zero, as in the
	// reference generator.
	state[0] = 0x80000000UL;
	p = n;
}

uint32_t MTRand_int32::rand_int32()
{
	if (p == n)
	{
		gen_state();
	}
	uint32_t x = state[p++];
	// Tempering only reshapes the output word; the stored state word is left unchanged.
	x ^= (x >> 11);
	x ^= (x << 7) & 0x9D2C5680UL;
	x ^= (x << 15) & 0xEFC60000UL;
	return x ^ (x >> 18);
}
