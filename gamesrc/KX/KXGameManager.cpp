// KXGameManager.cpp
// The registry's construction and teardown, and the game clock and calendar.
#include "KXGameManager.h"

#include "KX/KXGameItemManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXMessageLog.h"
#include "KX/KXMessageQueue.h"
#include "KX/KXMissionTemplateManager.h"
#include "KX/KXOreManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpecialItemManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXSystemMarket.h"
#include "KX/KXSystemShips.h"
#include "VYXGLImage.h"

namespace
{
// Set by the constructor and returned by getGameManager; null before any manager is built and
// again after its destructor.
KXGameManager* mainGameManager = nullptr;

// Days of January .. December; no leap years.
constexpr int MONTH_DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
} // namespace

KXGameManager* getGameManager()
{
	return mainGameManager;
}

// The global is set before init because the item dispatcher's default constructor reads the
// catalogues back through getGameManager; the player manager comes after all of them.
KXGameManager::KXGameManager(VYX* vyx)
	: vyx(vyx)
{
	mainGameManager = this;
	init();
	player = std::make_unique<KXPlayerManager>();
}

KXGameManager::~KXGameManager()
{
	player.reset();
	gameMarket.reset();
	gameOre.reset();
	systemMarket.reset();
	shipEquipment.reset();
	messageLog.reset();
	missionTemplateManager.reset();
	messageQueue.reset();
	// The dispatcher points into the catalogues; the special items go last.
	gameItems.reset();
	specialItems.reset();
	// Cleared only if the global still names this manager.
	if (mainGameManager == this)
	{
		mainGameManager = nullptr;
	}
}

void KXGameManager::init()
{
	messageQueue = std::make_unique<KXMessageQueue>();
	gameMarket = std::make_unique<KXMarketManager>();
	specialItems = std::make_unique<KXSpecialItemManager>();
	gameOre = std::make_unique<KXOreManager>();
	// Needs the goods catalogue, so it follows gameMarket.
	systemMarket = std::make_unique<KXSystemMarket>(gameMarket.get());
	shipEquipment = std::make_unique<KXShipEquipmentManager>();
	messageLog = std::make_unique<KXMessageLog>(vyx);
	missionTemplateManager = std::make_unique<KXMissionTemplateManager>();
	// Last: the dispatcher takes the four catalogues from this registry.
	gameItems = std::make_unique<KXGameItemManager>();
}

// Does nothing until both the system market and the star system manager exist.
void KXGameManager::updateSystemMarket()
{
	if (systemMarket && systemManager)
	{
		systemMarket->initSystemMarket(systemManager->getCurrentSystem());
	}
}

KXShipObject* KXGameManager::getPlayerShip() const
{
	return ships ? ships->getPlayerShip() : nullptr;
}

VYXObject* KXGameManager::getPlayerObject() const
{
	KXShipObject* player = getPlayerShip();
	return player ? player->getShipObject() : nullptr;
}

// ms is milliseconds; each whole second adds one to elapsedTime and the rest carries: 0.9 plus 250
// ms gives 1.15, one tick, 0.15 left.
void KXGameManager::process(float ms)
{
	// Exactly one second owed does not count yet: the test is strictly above.
	timeCounter += ms / 1000.0f;
	while (timeCounter > 1.0f)
	{
		timeCounter -= 1.0f;
		++elapsedTime;
	}
}

// Days in the months before month (0 to 11): month 2 gives 31 + 28 = 59.
int KXGameManager::daysBeforeMonth(int month)
{
	int days = 0;
	for (int m = 0; m < month; ++m)
	{
		days += MONTH_DAYS[m];
	}
	return days;
}

// dayOfYear is 0-based: day 59 passes totals 31 and 59, reaches 90 and gives month 2; a day past
// 364 gives 11.
int KXGameManager::monthOfDay(int dayOfYear)
{
	// The first month whose running total of days exceeds the day.
	int total = 0;
	for (int m = 0; m < 12; ++m)
	{
		total += MONTH_DAYS[m];
		if (total > dayOfYear)
		{
			return m;
		}
	}
	return 11;
}

int KXGameManager::getYear(unsigned int t) const
{
	return static_cast<int>(t / MINUTES_PER_YEAR);
}

int KXGameManager::getMonth(unsigned int t) const
{
	// Whole days since time 0 minus 365 per whole year gives the 0-based day of the year.
	int dayOfYear = static_cast<int>(t / 1440 - 365 * (t / MINUTES_PER_YEAR));
	return monthOfDay(dayOfYear);
}

int KXGameManager::getDay(unsigned int t) const
{
	int dayOfYear = static_cast<int>(t / 1440 - 365 * (t / MINUTES_PER_YEAR));
	// Day of the month, 0-based: day of year 59 gives month 2 and 59 - 59 = 0.
	return dayOfYear - daysBeforeMonth(monthOfDay(dayOfYear));
}

int KXGameManager::getHour(unsigned int t) const
{
	unsigned int year = t / MINUTES_PER_YEAR;
	unsigned int dayOfYear = t / 1440 - 365 * year;
	// Whole hours minus 8760 per year and 24 per day: t = 1500 in year 0 gives day 1 and hour 25 -
	// 24 = 1.
	return static_cast<int>(t / 60 - 8760 * year - 24 * dayOfYear);
}

int KXGameManager::getMinute(unsigned int t) const
{
	unsigned int year = t / MINUTES_PER_YEAR;
	unsigned int dayOfYear = t / 1440 - 365 * year;
	unsigned int hour = t / 60 - 8760 * year - 24 * dayOfYear;
	// What remains after years, days and hours: t = 1500 in year 0 gives 1500 - 1440 - 60 = 0.
	return static_cast<int>(t - MINUTES_PER_YEAR * year - 1440 * dayOfYear - 60 * hour);
}
