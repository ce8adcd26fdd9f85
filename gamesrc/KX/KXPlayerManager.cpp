// KXPlayerManager.cpp
#include "KXPlayerManager.h"

#include "KX/ObjectBlob.h"

#include <cstdint>
#include <limits>

namespace
{
// The sum held in an int, stopped at the nearer limit when it would overflow.
int saturatedSum(int a, std::int64_t b)
{
	std::int64_t sum = std::int64_t(a) + b;
	if (sum > std::numeric_limits<int>::max())
	{
		return std::numeric_limits<int>::max();
	}
	if (sum < std::numeric_limits<int>::min())
	{
		return std::numeric_limits<int>::min();
	}
	return static_cast<int>(sum);
}
} // namespace

void KXPlayerManager::addCredits(int amount)
{
	credits = saturatedSum(credits, amount);
}

void KXPlayerManager::subtractCredits(int amount)
{
	credits = saturatedSum(credits, -std::int64_t(amount));
}

void KXPlayerManager::saveState(ObjectBlob* record) const
{
	record->addData("credits", &credits, D_INT, 1);
}

void KXPlayerManager::loadState(ObjectBlob* record)
{
	record->getData("credits", &credits, sizeof(credits));
}
