// mtrand.h
// The 32-bit Mersenne Twister MT19937, bit for bit the reference generator.
#pragma once

#include <cstdint>

// Every instance shares one state, so the galaxy, the star systems and the
// markets draw from one stream. The global instance behind getRNG() is made
// during static initialisation and so starts seeded with 5489.
class MTRand_int32
{
public:
	MTRand_int32();
	virtual ~MTRand_int32() = default;

	// Reference seeding by one number (only the low 32 bits are used).
	void seed(unsigned long s);
	// Reference seeding by an array of key words.
	void seed(const unsigned long* array, int size);

	uint32_t operator()() { return rand_int32(); }
	uint32_t rand_int32();

private:
	static constexpr int n = 624;
	static constexpr int m = 397;
	static uint32_t state[n];
	static int p;
	static bool init;

	static uint32_t twiddle(uint32_t u, uint32_t v);
	static void gen_state();
};
