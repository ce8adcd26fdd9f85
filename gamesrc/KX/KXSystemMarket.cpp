// KXSystemMarket.cpp
// The least needed for now: a market without goods (see the header).
#include "KXSystemMarket.h"

KXSystemMarket::KXSystemMarket(KXMarketManager* goods)
	: goods(goods)
{
}

void KXSystemMarket::initSystemMarket(KXStarSystem* system)
{
}

int KXSystemMarket::getItemPrice(int i) const
{
	return -1;
}
