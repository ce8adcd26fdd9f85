// KXSpaceflightSaves.cpp
// The flight manager's side of saving and loading: the pause thumbnail, the
// "LoadGame" and "SaveGame" pages with their lists and actions, their
// callbacks, and the flags and pages that follow a loaded world.
#include "CFont/CFont.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXJumpSequence.h"
#include "KX/KXSaveManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemShips.h"
#include "KXSpaceflightManager.h"
#include "Menus/GUIButton.h"
#include "Menus/GUILabel.h"
#include "Menus/GUIPage.h"
#include "Menus/GUIPageManager.h"
#include "Menus/GUISavegameTable.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Thumbnails are this many pixels wide.
const int THUMBNAIL_WIDTH = 160;
// Text of the first row on the save page. That row has UID -1 and stands for a save not yet
// written.
const char* const NEW_SAVE_ROW = "NEW SAVEGAME";
const char* const SAVE_FAILED = "The game could not be saved.";
const char* const LOAD_FAILED = "This save game could not be loaded.";

KXSpaceflightManager* flightManager()
{
	KXGameManager* game = getGameManager();
	return game ? game->getSpaceflightManager() : nullptr;
}

GUIPageManager* pages()
{
	KXSpaceflightManager* flight = flightManager();
	return flight ? flight->getPageManager() : nullptr;
}

// The page manager receives the released page, while the returned raw pointer is kept to configure
// it.
GUIPage* addSavePage(GUIPageManager& ui, const char* name)
{
	auto page = std::make_unique<GUIPage>(name);
	GUIPage* added = page.get();
	ui.addPage(page.release());
	added->setDrawBG(true);
	return added;
}

// The page takes the released button. click runs on press.
void addSaveButton(GUIPage& page, const char* text, int w, int h, int x, int y, void (*click)())
{
	auto button = std::make_unique<GUIButton>();
	button->setSize(w, h);
	button->setPos(x, y);
	button->setText(text);
	button->setClickFunc(click);
	page.addWidget(button.release());
}

void addTitle(GUIPage& page, GUIPageManager& ui, const char* text)
{
	// Zero when there is no large font, so the title sits 20 units below the context height value.
	const int large = ui.getLargeFont() ? ui.getLargeFont()->fontHeight() : 0;
	auto label = std::make_unique<GUILabel>();
	label->setText(text);
	label->setCentered(true);
	label->setPos(ui.getContextW() / 2, ui.getContextH() - large - 20);
	GUILabel* added = label.get();
	page.addWidget(label.release());
	if (ui.getLargeFont())
	{
		added->setFont(ui.getLargeFont());
	}
}

// Centred horizontally in a context contextW wide. For example, contextW 800 and w 760 give x =
// 20.
GUISavegameTable* addTable(GUIPage& page, int contextW, int w, int h, int y)
{
	auto table = std::make_unique<GUISavegameTable>();
	table->setSize(w, h);
	table->setPos(contextW / 2 - w / 2, y);
	GUISavegameTable* added = table.get();
	page.addWidget(table.release());
	return added;
}

// The int argument is ignored. Whatever page is current when the alert is answered has its alert
// dismissed.
void dismissSaveAlert(int)
{
	GUIPageManager* ui = pages();
	if (GUIPage* page = ui ? ui->getPage(ui->getCurrentPage()) : nullptr)
	{
		page->dismissAlert();
	}
}

// Raises the alert of the page that is up.
void alertOnCurrentPage(const char* title, const char* text)
{
	GUIPageManager* ui = pages();
	if (GUIPage* page = ui ? ui->getPage(ui->getCurrentPage()) : nullptr)
	{
		// Answering this alert calls dismissSaveAlert, which closes it on the page current at that
		// time.
		page->showAlert(title, text, 0, dismissSaveAlert);
	}
}
} // namespace

int KXSpaceflightManager::thumbnailHeight(int w, int h)
{
	// Keeps the screen's aspect ratio at THUMBNAIL_WIDTH wide. For example, 1280×720 gives 160 /
	// 1280 × 720 = 90. A width of zero or less gives 0.
	return w > 0 ? static_cast<int>(static_cast<float>(THUMBNAIL_WIDTH) / static_cast<float>(w) * static_cast<float>(h))
				 : 0;
}

void KXSpaceflightManager::takeThumbnail()
{
	int w = 0, h = 0;
	unsigned char* screen = vyx->dumpScreen(&w, &h);
	if (!screen)
	{
		return;
	}
	const int t = thumbnailHeight(w, h);
	// Three bytes per pixel. The screen dump is freed with std::free right after resampling, so
	// the thumbnail is the only copy kept.
	std::vector<unsigned char> thumbnail = VYXFileLoader::resampleBilinear(screen, w, h, THUMBNAIL_WIDTH, t, 3);
	std::free(screen);
	if (!thumbnail.empty())
	{
		// Byte count of the packed RGB image. For example, 90 × 160 × 3 = 43200. An empty resample
		// leaves the previous screenshot in place.
		gameManager->setCurrentScreenshot(thumbnail.data(), THUMBNAIL_WIDTH, t, t * THUMBNAIL_WIDTH * 3);
	}
}

void KXSpaceflightManager::initLoadGamePage()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	const int large = ui->getLargeFont() ? ui->getLargeFont()->fontHeight() : 0;
	GUIPage* page = addSavePage(*ui, "LoadGame");
	addTitle(*page, *ui, "Load Game");
	gameListTable = addTable(*page, w, w - 40, h - 92 - large, 52);
	// Two buttons share the width less 80. For example, with w 800 each is 350 wide, Load sits at
	// x 40 and Cancel at x 440.
	const int buttonW = (w - 80) / 2 - 10;
	addSaveButton(*page, "Load Selected", buttonW, 32, w / 2 - (w - 80) / 2, 10, sfLoadSelectedGameCallback);
	addSaveButton(*page, "Cancel", buttonW, 32, w - (w - 80) / 2, 10, sfDismissLoadGameCallback);
}

void KXSpaceflightManager::initSaveGamePage()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	const int large = ui->getLargeFont() ? ui->getLargeFont()->fontHeight() : 0;
	GUIPage* page = addSavePage(*ui, "SaveGame");
	addTitle(*page, *ui, "Save/Load Game");
	saveLoadTable = addTable(*page, w, w - 40, h - 112 - large, 72);
	// Each button is centred in its own quarter. For example, with w 800, q is 200, buttons are
	// 160 wide at x 20, 220, 420 and 620.
	const int q = w / 4;
	const int buttonW = w / 4 - 40;
	addSaveButton(*page, "Save", buttonW, 32, q / 2 - buttonW / 2, 20, sfSaveSelectedCallback);
	addSaveButton(*page, "Load", buttonW, 32, (3 * q) / 2 - buttonW / 2, 20, sfLoadSelectedCallback);
	addSaveButton(*page, "Delete", buttonW, 32, (5 * q) / 2 - buttonW / 2, 20, sfDeleteSelectedCallback);
	addSaveButton(*page, "Cancel", buttonW, 32, (7 * q) / 2 - buttonW / 2, 20, sfDismissSaveGameCallback);
}

void KXSpaceflightManager::fillSaveTable(GUISavegameTable* table, bool newSaveRow)
{
	// The rows show the list's thumbnails: they go before the list is made
	// again.
	table->clear();
	saveGameManager->updateSaveList();
	if (newSaveRow)
	{
		// The new-save row carries the current pause thumbnail and UID -1. The listed saves below
		// get their list index as UID.
		table->addItem(NEW_SAVE_ROW, gameManager->getCurrentScreenshot(), -1);
	}
	for (int i = 0; i < saveGameManager->getNumSaves(); i++)
	{
		const std::string text = std::string("System: ") + saveGameManager->getSaveSystem(i) +
								 "\nGame Time: " + saveGameManager->getGameDate(i) +
								 "\nSave Time: " + saveGameManager->getSaveDate(i) +
								 "\nVersion: " + saveGameManager->getSaveVersion(i);
		std::printf("Adding %s\n", text.c_str());
		if (newSaveRow)
		{
			table->addItem(text.c_str(), saveGameManager->getSaveImage(i), i);
		}
		else
		{
			// The load-only table adds rows without an explicit UID.
			table->addItem(text.c_str(), saveGameManager->getSaveImage(i));
		}
	}
}

void KXSpaceflightManager::updateSaveGameList()
{
	fillSaveTable(gameListTable, false);
}

void KXSpaceflightManager::clearSaveGameList()
{
	gameListTable->clear();
	saveGameManager->clear();
}

void KXSpaceflightManager::updateLoadGameList()
{
	fillSaveTable(saveLoadTable, true);
}

void KXSpaceflightManager::clearLoadGameList()
{
	saveLoadTable->clear();
	saveGameManager->clear();
}

bool KXSpaceflightManager::loadListedSave(int index)
{
	const char* name = saveGameManager->getSaveName(index);
	const std::string folder = getSaveGameDir();
	// Either no name at that index or no save folder means no load is attempted.
	if (!name || folder.empty())
	{
		return false;
	}
	return gameManager->loadGame((folder + "/" + name).c_str());
}

bool KXSpaceflightManager::loadSelectedGameMain()
{
	if (gameListTable->getSelected() < 0)
	{
		return false;
	}
	if (!loadListedSave(gameListTable->getSelectedUID()))
	{
		alertOnCurrentPage("Load Game", LOAD_FAILED);
		return false;
	}
	return true;
}

bool KXSpaceflightManager::saveSelectedGame()
{
	if (saveLoadTable->getSelected() < 0)
	{
		return false;
	}
	const int id = saveLoadTable->getSelectedUID();
	const char* listed = saveGameManager->getSaveName(id);
	// UID -1 writes a new save under a freshly made name. Any other UID overwrites that listed
	// save's file.
	const std::string name = id == -1 ? saveGameManager->getNewSaveName() : std::string(listed ? listed : "");
	const std::string folder = getSaveGameDir();
	// A missing name, a missing folder or a failed write each raise the same alert.
	if (name.empty() || folder.empty() || !gameManager->saveGame((folder + "/" + name).c_str()))
	{
		alertOnCurrentPage("Save/Load Game", SAVE_FAILED);
		return false;
	}
	return true;
}

bool KXSpaceflightManager::loadSelectedGame()
{
	// The new-save row has nothing to load, so it is refused like no selection.
	if (saveLoadTable->getSelected() < 0 || saveLoadTable->getSelectedUID() == -1)
	{
		return false;
	}
	if (!loadListedSave(saveLoadTable->getSelectedUID()))
	{
		alertOnCurrentPage("Save/Load Game", LOAD_FAILED);
		return false;
	}
	// true keeps the save page up over the loaded world.
	followLoadedWorld(true);
	return true;
}

bool KXSpaceflightManager::deleteSelectedGame()
{
	if (saveLoadTable->getSelected() < 0 || saveLoadTable->getSelectedUID() == -1)
	{
		return false;
	}
	const char* name = saveGameManager->getSaveName(saveLoadTable->getSelectedUID());
	const std::string folder = getSaveGameDir();
	// True only when a name and folder exist and the file was removed. A failure raises no alert.
	return name && !folder.empty() && std::remove((folder + "/" + name).c_str()) == 0;
}

void KXSpaceflightManager::followLoadedWorld(bool keepPage)
{
	// No jump runs in a loaded world, and the course plotted before is gone.
	jump->reset();
	// Removes waypoints one at a time, bounded by the course length, until none is plotted.
	for (int n = starMap->getCourseLength(); n > 0 && starMap->getCoursePlotted(); n--)
	{
		starMap->removeLastCourseWaypoint();
	}
	if (KXHUDManager* hud = gameManager->getHUDManager())
	{
		hud->resetGauges();
	}

	// Docked or in flight, as the player's ship was saved; a ship saved in
	// the middle of a jump flies again.
	const bool docked = ships->isShipDocked(0);
	KXShipObject* player = ships->getShip(0);
	// A ship in flight that was saved with its controls disabled gets them back. A ship docked or
	// undocking keeps them as loaded.
	if (player && !docked && !ships->isShipUndocking(0) && player->isControlsDisabled())
	{
		player->setControlsDisabled(false);
	}
	viewStation = docked;
	// Ship controls are paused while docked and live in flight, matching the station view flag.
	pauseControls = docked;
	stationView->resetScreens();
	if (docked)
	{
		stationView->dockAtStation(ships->getDockStation(0));
	}
	else
	{
		ui->setPage("Home");
	}
	if (keepPage)
	{
		// The page the world just chose, the station or "Home", becomes where "Pause" returns to,
		// while "SaveGame" is shown now.
		const int worldPage = ui->getCurrentPage();
		ui->setPage("SaveGame");
		if (GUIPage* pause = ui->getPage(ui->getPageID("Pause")))
		{
			pause->setReturnPageID(worldPage, false);
		}
	}
}

void sfSaveLoadGameCallback()
{
	if (KXSpaceflightManager* flight = flightManager())
	{
		flight->updateLoadGameList();
		flight->getPageManager()->changePage("SaveGame");
	}
}

void sfLoadGameCallback()
{
	if (KXSpaceflightManager* flight = flightManager())
	{
		flight->updateSaveGameList();
		flight->getPageManager()->changePage("LoadGame");
	}
}

void sfSaveSelectedCallback()
{
	if (KXSpaceflightManager* flight = flightManager())
	{
		flight->saveSelectedGame();
		// Cleared and filled again so the table matches the save folder after the write. The same
		// applies after load and delete below.
		flight->clearLoadGameList();
		flight->updateLoadGameList();
	}
}

void sfLoadSelectedCallback()
{
	if (KXSpaceflightManager* flight = flightManager())
	{
		flight->loadSelectedGame();
		flight->clearLoadGameList();
		flight->updateLoadGameList();
	}
}

void sfDeleteSelectedCallback()
{
	if (KXSpaceflightManager* flight = flightManager())
	{
		flight->deleteSelectedGame();
		flight->clearLoadGameList();
		flight->updateLoadGameList();
	}
}

void sfDismissSaveGameCallback()
{
	if (KXSpaceflightManager* flight = flightManager())
	{
		flight->clearLoadGameList();
		flight->getPageManager()->changePage("Pause");
	}
}

void sfLoadSelectedGameCallback()
{
	KXSpaceflightManager* flight = flightManager();
	if (flight && flight->loadSelectedGameMain())
	{
		// Runs only after a successful load. The list is emptied, then startNewGame runs before
		// the flags and pages are set from the loaded world.
		flight->clearSaveGameList();
		flight->startNewGame();
		flight->followLoadedWorld(false);
	}
}

void sfDismissLoadGameCallback()
{
	if (KXSpaceflightManager* flight = flightManager())
	{
		flight->clearSaveGameList();
		// Cancelling loads from the start menu, so it returns to "Main". The save page returns to
		// "Pause".
		flight->getPageManager()->changePage("Main");
	}
}
