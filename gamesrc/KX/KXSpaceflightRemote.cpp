// KXSpaceflightRemote.cpp
// The flight manager's remote system and market views, and the key and pad
// rebinding pages.
#include "Config/ConfigManager.h"
#include "Config/JoystickConfig.h"
#include "Config/KeyboardConfig.h"
#include "Config/confighelper.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXSystemMarket.h"
#include "KXSpaceflightManager.h"
#include "Menus/GUIDropDown.h"
#include "Menus/GUIPageManager.h"
#include "Menus/GUITable.h"

#include <algorithm>
#include <string>

namespace
{
// Shown in place of a binding for any action whose key or button is below zero.
const char* const UNDEFINED = "< undefined >";
const color WHITE = {1.0f, 1.0f, 1.0f, 1.0f};
const color RED = {1.0f, 0.0f, 0.0f, 1.0f};
const color GREEN = {0.0f, 1.0f, 0.0f, 1.0f};

// Returns null when there is no config manager, and every caller here checks the result before
// using it.
KeyboardConfig* keyboard()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getKeyboardConfig() : nullptr;
}

// Like keyboard(), null without a config manager.
JoystickConfig* gamepad()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getJoystickConfig() : nullptr;
}
} // namespace

// ------------------------------------------------------------ remote system

void KXSpaceflightManager::viewRemoteSystem()
{
	// A negative index means no star is selected on the map, so nothing is generated and the page
	// stays as it is.
	const int star = starMap->getSelectedSystem();
	if (star < 0)
	{
		return;
	}
	// The destination slot is made active before generating. closeRemoteSystem makes it active
	// again to clear it, then hands control back to the player's system.
	systemManager->setDestinationSystemActive();
	systemManager->generateSystem(star, starMap->getStarName(star));
	// A zero-length step, followed by advancing the new system to the game's elapsed time, so the
	// remote system shows its state at this moment rather than at its start.
	systemManager->process(0.0f);
	if (KXStarSystem* remote = systemManager->getDestinationSystem())
	{
		remote->advanceState(gameManager->getElapsedTime());
	}
	viewStarMap = false;
	viewSystemMap = true;
	ui->setPage("RemoteSystem");
}

void KXSpaceflightManager::closeRemoteSystem()
{
	// The viewed system goes, and with it its stations' bodies in the physics
	// world: the flight is as it was before the view.
	systemManager->setDestinationSystemActive();
	systemManager->clearCurrentSystem();
	systemManager->setPlayerSystemActive();
	viewStarMap = true;
	viewSystemMap = false;
	ui->setPage("StarMap");
}

void KXSpaceflightManager::viewMarket()
{
	updateMarketTable();
	ui->changePage("SystemMarket");
}

void KXSpaceflightManager::closeMarketView()
{
	// When both systems or neither report active, neither branch runs and the market page stays
	// up.
	if (systemManager->isPlayerSystemActive() && !systemManager->isDestinationSystemActive())
	{
		ui->changePage("SystemMap");
	}
	else if (systemManager->isDestinationSystemActive() && !systemManager->isPlayerSystemActive())
	{
		ui->changePage("RemoteSystem");
	}
}

void KXSpaceflightManager::updateMarketTable()
{
	KXMarketManager* goods = gameManager->getMarketManager();
	const KXSystemMarket* local = gameManager->getSystemMarket();
	// Without the table or either market nothing is written, and the cells keep their last text.
	if (!marketViewTable || !goods || !local)
	{
		return;
	}
	// Only rows present in both the goods list and the table are filled. For example, 12 goods and
	// 10 rows fill rows 0 to 9.
	const int rows = std::min(goods->getNumItems(), marketViewTable->getNumItems());
	// Viewing from home there is no remote price, so the remote and difference columns show dashes
	// in white.
	if (systemManager->isPlayerSystemActive() && !systemManager->isDestinationSystemActive())
	{
		for (int i = 0; i < rows; i++)
		{
			marketViewTable->changeCell(i, 2, std::to_string(local->getItemPrice(i)));
			marketViewTable->changeCell(i, 3, "-");
			marketViewTable->changeCell(i, 4, "-");
			marketViewTable->setCellColor(i, 3, WHITE);
			marketViewTable->setCellColor(i, 4, WHITE);
		}
		return;
	}
	KXStarSystem* destination = systemManager->getDestinationSystem();
	// Any other mix of active flags leaves the table untouched.
	if (!destination || !systemManager->isDestinationSystemActive() || systemManager->isPlayerSystemActive())
	{
		return;
	}
	// The remote prices as its market would be made on arrival (this seeds
	// the shared generator with the remote star's index).
	KXSystemMarket remote(goods);
	remote.initSystemMarket(destination);
	for (int i = 0; i < rows; i++)
	{
		const int here = local->getItemPrice(i);
		const int there = remote.getItemPrice(i);
		const PriceDifference difference = priceDifference(here, there);
		marketViewTable->changeCell(i, 2, std::to_string(here));
		marketViewTable->changeCell(i, 3, std::to_string(there));
		marketViewTable->changeCell(i, 4, difference.text);
		marketViewTable->setCellColor(i, 4, difference.colour);
	}
}

KXSpaceflightManager::PriceDifference KXSpaceflightManager::priceDifference(int here, int there)
{
	// Subtracted in 64 bits so two extreme int prices cannot overflow. For example, here 120 and
	// there 95 give d = -25, shown as "-25".
	const long long d = static_cast<long long>(there) - here;
	PriceDifference difference;
	difference.text = d < 0 ? "-" + std::to_string(-d) : "+" + std::to_string(d);
	// Red when the remote price is lower, green when higher, white when equal. Equal prices show
	// the text "+0".
	difference.colour = here > there ? RED : (here < there ? GREEN : WHITE);
	return difference;
}

// ---------------------------------------------------------------- rebinding

void KXSpaceflightManager::setJoystickConfig(bool on)
{
	viewJoystickConfig = on;
	const JoystickConfig* pad = gamepad();
	if (on && pad)
	{
		// Snapshot of every button binding at opening, which saveJoystickConfig(false) restores
		// when no "Custom" map exists.
		padMapOnOpen.clear();
		for (int i = 0; i < pad->getNumButtonTypes(); i++)
		{
			padMapOnOpen.push_back(pad->getButton(i));
		}
	}
}

void KXSpaceflightManager::checkConfigKey(int key)
{
	KeyboardConfig* keys = keyboard();
	const int action = keyboardConfigTable ? keyboardConfigTable->getSelected() : -1;
	// When setKey refuses the key, nothing changes and the table is only redrawn.
	if (keys && action >= 0 && keys->setKey(action, key))
	{
		// Whoever held the key lets go of it (pause keeps its own).
		for (int i = 0; i < keys->getNumKeyTypes(); i++)
		{
			if (keys->getKey(i) == key)
			{
				keys->setKey(i, -1);
			}
		}
		// The clearing loop also cleared the selected action if it already held the key, so it is
		// bound again here.
		keys->setKey(action, key);
	}
	refreshKeyboardTable();
}

void KXSpaceflightManager::checkConfigButton(int button)
{
	JoystickConfig* pad = gamepad();
	const int action = joystickConfigTable ? joystickConfigTable->getSelected() : -1;
	// Without a pad or a selected row the button is ignored and the table is not redrawn.
	if (!pad || action < 0)
	{
		return;
	}
	// A button serves at most one action. Any action that holds it is unbound first, including the
	// selected one, which is rebound just below.
	for (int i = 0; i < pad->getNumButtonTypes(); i++)
	{
		if (pad->getButton(i) == button)
		{
			pad->setButton(i, -1);
		}
	}
	pad->setButton(action, button);
	refreshJoystickTable();
}

void KXSpaceflightManager::refreshKeyboardTable()
{
	const KeyboardConfig* keys = keyboard();
	if (!keyboardConfigTable)
	{
		return;
	}
	// Cleared even when there is no keyboard config, which leaves the table empty.
	keyboardConfigTable->clear();
	for (int i = 0; keys && i < keys->getNumKeyTypes(); i++)
	{
		keyboardConfigTable->addItem(
			{keys->getKeyDescription(i), keys->getKey(i) < 0 ? UNDEFINED : keys->getKeyName(i)}, nullptr);
	}
}

void KXSpaceflightManager::refreshJoystickTable()
{
	const JoystickConfig* pad = gamepad();
	if (!joystickConfigTable)
	{
		return;
	}
	joystickConfigTable->clear();
	for (int i = 0; pad && i < pad->getNumButtonTypes(); i++)
	{
		const int button = pad->getButton(i);
		joystickConfigTable->addItem(
			{pad->getButtonDescription(i), button < 0 ? std::string(UNDEFINED) : std::to_string(button)}, nullptr);
	}
}

void KXSpaceflightManager::saveKeyboardConfig(bool save)
{
	if (KeyboardConfig* keys = keyboard())
	{
		if (save)
		{
			// Confirming stores the current bindings under "Custom". Cancelling reloads the
			// "Custom" map over the page's edits.
			keys->saveKeyMap("Custom");
			keys->saveConfig("Custom");
		}
		else
		{
			keys->setKeyMap("Custom");
		}
	}
	if (keyboardConfigDropDown)
	{
		// Deselected because the bindings may no longer match any listed preset.
		keyboardConfigDropDown->setSelected(-1);
	}
	refreshKeyboardTable();
}

void KXSpaceflightManager::saveJoystickConfig(bool save)
{
	if (JoystickConfig* pad = gamepad())
	{
		if (save)
		{
			pad->saveButtonMap("Custom");
			pad->saveConfig("Custom");
		}
		else if (pad->buttonMapExists("Custom"))
		{
			pad->setButtonMap("Custom");
		}
		else
		{
			// Without a "Custom" map the page's changes are dropped: the map
			// it opened with comes back, or a recognised pad's own layout.
			for (int i = 0; i < static_cast<int>(padMapOnOpen.size()); i++)
			{
				pad->setButton(i, padMapOnOpen[i]);
			}
			// Runs after the snapshot is restored, so a recognised pad's own layout replaces it.
			pad->detectJoystick();
		}
	}
	if (joystickConfigDropDown)
	{
		joystickConfigDropDown->setSelected(-1);
	}
	refreshJoystickTable();
}

void KXSpaceflightManager::loadKeyboardConfig(int index)
{
	if (KeyboardConfig* keys = keyboard())
	{
		// Switches to the preset at index. The table is redrawn whether or not a keyboard config
		// exists.
		keys->setKeyMap(index);
	}
	refreshKeyboardTable();
}

void KXSpaceflightManager::loadJoystickConfig(int index)
{
	if (JoystickConfig* pad = gamepad())
	{
		pad->setButtonMap(index);
	}
	refreshJoystickTable();
}
