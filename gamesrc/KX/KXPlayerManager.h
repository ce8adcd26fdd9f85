// KXPlayerManager.h
// The player's credits.
#pragma once

class ObjectBlob;

// Holds the player's money. The game manager creates the one instance and
// owns it; trading, repairs, purchases, bounties, mission rewards, the HUD and
// the console reach it through getGameManager()->getPlayerManager(). It is
// saved as the record "Player".
class KXPlayerManager
{
public:
	// A new game's 10000 credits.
	KXPlayerManager() = default;
	virtual ~KXPlayerManager() = default;

	// Adding and subtracting stop at the limits of a 32-bit int instead of
	// wrapping; a negative balance is kept.
	void addCredits(int amount);
	void subtractCredits(int amount);
	void setCredits(int amount) { credits = amount; }
	int getCredits() const { return credits; }

	// The item "credits" (D_INT, one element).
	void saveState(ObjectBlob* record) const;
	// Reads "credits" back; without it the credits stay as they were.
	void loadState(ObjectBlob* record);

private:
	int credits = 10000;
};
