// KXSpaceflightPages.cpp
// The flight game's pages (title, main menu, flight, pause, options and the
// map pages), the callbacks their widgets call, and the state setters behind
// them: new game, pause, the maps, docking and quitting.
#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/JoystickConfig.h"
#include "Config/KeyboardConfig.h"
#include "Config/confighelper.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketItem.h"
#include "KX/KXMarketManager.h"
#include "KX/KXPlayerShipManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemShips.h"
#include "KXSpaceflightManager.h"
#include "Menus/GUIButton.h"
#include "Menus/GUIDropDown.h"
#include "Menus/GUIImageButton.h"
#include "Menus/GUILabel.h"
#include "Menus/GUIPage.h"
#include "Menus/GUIPageManager.h"
#include "Menus/GUIRadialMenu.h"
#include "Menus/GUISlider.h"
#include "Menus/GUITable.h"
#include "linuxhelper.h"

#include <iterator>
#include <memory>
#include <string>

namespace
{
// The flight manager and its page manager, for the callbacks; set by initUI.
KXSpaceflightManager* sfManager = nullptr;
// The callbacks reach the page manager through this pointer. initUI sets it together with
// sfManager, and currentPage treats it being unset as there being no page.
GUIPageManager* sfPageManager = nullptr;

// Radial menu options, by function index.
enum RadialOption
{
	// Each value is also an index into RADIAL_ICONS: initUI adds option i with icon i, and the
	// radial menu hands that same i to sfRadialCallback.
	RADIAL_SHIP_MENU = 0,
	RADIAL_SYSTEM_MAP = 1,
	RADIAL_STAR_MAP = 2,
	RADIAL_DOCK = 3,
	RADIAL_COMMS = 4,
	RADIAL_JUMP = 5,
	RADIAL_ALL_STOP = 6,
};
// The order must follow RadialOption. Swapping two entries swaps the icons on the menu but leaves
// the actions where they were.
const char* const RADIAL_ICONS[] = {
	"/assets/images/ui/radial-icons/ship.tga",    "/assets/images/ui/radial-icons/system.tga",
	"/assets/images/ui/radial-icons/galaxy.tga",  "/assets/images/ui/radial-icons/station.tga",
	"/assets/images/ui/radial-icons/comms.tga",   "/assets/images/ui/radial-icons/jump.tga",
	"/assets/images/ui/radial-icons/allstop.tga",
};
// Shared by the star map, system map and remote system pages, each placing it 40 px in from the
// right and top edges.
const char* const CLOSE_BUTTON = "/assets/images/ui/button-close.tga";

// A missing font counts as zero height, so layouts still work out, using only their fixed pixel
// offsets.
int fontHeight(const CFont* font)
{
	return font ? font->fontHeight() : 0;
}

// Adds a new page to the manager, which owns it, and returns it.
GUIPage* addPage(GUIPageManager& ui, const char* name, bool background)
{
	// The unique_ptr holds the page until the manager takes it, so nothing leaks between creation
	// and the hand-over.
	auto page = std::make_unique<GUIPage>(name);
	GUIPage* added = page.get();
	// The raw pointer is read before release, which empties the unique_ptr. Later setup goes
	// through that pointer to the page the manager now owns.
	ui.addPage(page.release());
	added->setDrawBG(background);
	return added;
}

// Adds a widget to the page, which owns it, and returns it.
template <class Widget> Widget* addWidget(GUIPage& page, std::unique_ptr<Widget> widget)
{
	// Taken before release, for the same reason as in addPage: afterwards the unique_ptr no longer
	// points at the widget.
	Widget* added = widget.get();
	page.addWidget(widget.release());
	return added;
}

// The layouts in initUI give earlier menu entries larger y values, so x and y are the widget's own
// position in the page's coordinates.
GUIButton* addButton(GUIPage& page, const char* text, int w, int h, int x, int y, void (*click)())
{
	auto button = std::make_unique<GUIButton>();
	button->setSize(w, h);
	button->setPos(x, y);
	button->setText(text);
	button->setClickFunc(click);
	return addWidget(page, std::move(button));
}

// Square buttons: size is used for both width and height.
GUIImageButton* addImageButton(GUIPage& page, const char* image, int size, int x, int y, void (*click)())
{
	auto button = std::make_unique<GUIImageButton>();
	button->setSize(size, size);
	button->setPos(x, y);
	// The same image is passed for both states, so the button looks the same whether or not it is
	// pressed.
	button->setImages(image, image);
	button->setClickFunc(click);
	return addWidget(page, std::move(button));
}

GUILabel* addLabel(GUIPage& page, const char* text, int x, int y, bool centred, CFont* font)
{
	auto label = std::make_unique<GUILabel>();
	label->setText(text);
	label->setCentered(centred);
	label->setPos(x, y);
	GUILabel* added = addWidget(page, std::move(label));
	// Every widget gets the normal font from the page; a named one replaces it.
	if (font)
	{
		added->setFont(font);
	}
	return added;
}

// getCurrentPage yields an ID, which is looked up to get the page. With no page manager set there
// is no page.
GUIPage* currentPage()
{
	return sfPageManager ? sfPageManager->getPage(sfPageManager->getCurrentPage()) : nullptr;
}

// Does nothing when there is no page manager or no current page.
void returnFromCurrentPage()
{
	if (GUIPage* page = currentPage())
	{
		page->returnPage();
	}
}

// Opens a page that goes back, without a back button, to the page now up.
void openReturningPage(const char* name)
{
	// The return page is set before changePage. Afterwards getCurrentPage would name this page
	// itself, and it would return to itself.
	GUIPage* page = sfPageManager->getPage(sfPageManager->getPageID(name));
	if (page)
	{
		page->setReturnPageID(sfPageManager->getCurrentPage(), false);
	}
	sfPageManager->changePage(name);
}
} // namespace

// sfinit_callback comes first, so every widget callback made below can reach this manager and its
// pages.
void KXSpaceflightManager::initUI()
{
	sfinit_callback(this, ui.get());
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	const int large = fontHeight(ui->getLargeFont());
	const int normal = fontHeight(ui->getFont());
	const int small = fontHeight(ui->getSmallFont());
	// Full-width menu buttons leave a 20 px margin on each side.
	const int menuW = w - 40;
	const int menuH = 32;

	// Flight: the radial ship menu, which the flight view moves onto the ship.
	GUIPage* home = addPage(*ui, "Home", false);
	ui->setPage(home->getGUID());
	auto menu = std::make_unique<GUIRadialMenu>();
	menu->setObjFunc(sfRadialCallback, this);
	menu->setTargetRadius(48.0f);
	menu->setPos(w / 2, h / 2);
	for (int i = 0; i < static_cast<int>(std::size(RADIAL_ICONS)); i++)
	{
		menu->addOption(RADIAL_ICONS[i], i);
	}
	// Kept so the dock and comms options can be switched on or off later, one by one.
	shipMenu = addWidget(*home, std::move(menu));
	// Docking waits for a station in range; comms has nothing to say yet.
	shipMenu->setOptionActiveFuncIndex(RADIAL_DOCK, false);
	shipMenu->setOptionActiveFuncIndex(RADIAL_COMMS, false);

	GUIPage* pause = addPage(*ui, "Pause", true);
	addLabel(*pause, "Paused", w / 2, h - large - 20, true, ui->getLargeFont());
	// The four pause buttons are centred on 4/5, 3/5, 2/5 and 1/5 of the height. For example, with
	// h = 600 their centres sit at 480, 360, 240 and 120.
	addButton(*pause, "Resume Game", menuW, menuH, w / 2 - menuW / 2, (4 * h) / 5 - menuH / 2, sfUnPauseCallback);
	addButton(*pause, "Save/Load Game", menuW, menuH, w / 2 - menuW / 2, (3 * h) / 5 - menuH / 2,
			  sfSaveLoadGameCallback);
	addButton(*pause, "Options", menuW, menuH, w / 2 - menuW / 2, (2 * h) / 5 - menuH / 2, sfOptionsPageCallback);
	addButton(*pause, "Quit Game", menuW, menuH, w / 2 - menuW / 2, h / 5 - menuH / 2, sfQuitGameCallback);

	initLoadGamePage();
	initSaveGamePage();

	GUIPage* starMapPage = addPage(*ui, "StarMap", false);
	addImageButton(*starMapPage, CLOSE_BUTTON, 32, w - 40, h - 40, sfCloseStarMapCallback);
	// The system inspector opens "RemoteSystem".
	addImageButton(*starMapPage, "/assets/images/ui/system-inspector.tga", 48, 5, h - 48 - 5,
				   sfViewRemoteSystemCallback);
	addImageButton(*starMapPage, "/assets/images/ui/recenter-starmap.tga", 48, 5, h - 48 - 5 - 48 - 5,
				   sfRecenterStarmapCallback);

	GUIPage* systemMapPage = addPage(*ui, "SystemMap", false);
	// The market inspector opens "SystemMarket".
	addImageButton(*systemMapPage, "/assets/images/ui/market-inspector.tga", 48, 8, h - 48 - 8,
				   sfOpenMarketViewCallback);
	addImageButton(*systemMapPage, CLOSE_BUTTON, 32, w - 40, h - 40, sfCloseSystemMapCallback);

	GUIPage* remote = addPage(*ui, "RemoteSystem", false);
	addImageButton(*remote, "/assets/images/ui/market-inspector.tga", 48, 8, h - 48 - 8, sfOpenMarketViewCallback);
	addImageButton(*remote, CLOSE_BUTTON, 32, w - 40, h - 40, sfCloseRemoteSystemCallback);
	// The market page is built straight away, so its table exists before any market callback can
	// fill it.
	initMarketPage(*addPage(*ui, "SystemMarket", true), w, h);

	// The title: a click anywhere opens the main menu.
	GUIPage* title = addPage(*ui, "Title", false);
	// A full-screen button with fully transparent colours. It takes a click anywhere but draws
	// nothing over the label.
	GUIButton* anywhere = addButton(*title, "", w, h, 0, 0, sfMenuCallback);
	anywhere->setColor(0.0f, 0.0f, 0.0f, 0.0f);
	anywhere->setButtonDownColor(0.0f, 0.0f, 0.0f, 0.0f);
	addLabel(*title, "Click to Continue", w / 2, h - small - 10, true, ui->getSmallFont());
	// Title replaces Home, set above, as the page shown when the game starts.
	ui->setPage("Title");

	GUIPage* mainMenu = addPage(*ui, "Main", true);
	addButton(*mainMenu, "New Game", menuW, menuH, w / 2 - menuW / 2, (3 * h) / 4 - menuH / 2, sfNewGameCallback);
	addButton(*mainMenu, "Resume Game", menuW, menuH, w / 2 - menuW / 2, (2 * h) / 4 - menuH / 2,
			  sfLoadGameCallback);
	addButton(*mainMenu, "Options", menuW, menuH, w / 2 - menuW / 2, h / 4 - menuH / 2, sfOptionsPageCallback);

	GUIPage* options = addPage(*ui, "Options", true);
	// y is the first row under the title. For example, with h = 600, large = 32 and normal = 16, y
	// = 500. The music slider then sits at 460, the SFX label at 434, the SFX slider at 394, and
	// the keyboard and gamepad buttons at 328 and 262.
	const int y = h - 2 * large - 20 - normal;
	const int sliderW = w - 100;
	addLabel(*options, "Options", w / 2, h - large - 20, true, ui->getLargeFont());
	addLabel(*options, "Music Volume", 50, y, false, nullptr);
	auto music = std::make_unique<GUISlider>();
	music->setSize(sliderW, 30);
	music->setPos(w / 2 - sliderW / 2, y - 40);
	music->setSlideFunc(sfMusicVolumeCallback);
	musicVolumeSlider = addWidget(*options, std::move(music));
	addLabel(*options, "SFX Volume", 50, y - 50 - normal, false, nullptr);
	auto sfx = std::make_unique<GUISlider>();
	sfx->setSize(sliderW, 30);
	sfx->setPos(w / 2 - sliderW / 2, y - 90 - normal);
	sfx->setSlideFunc(sfSFXVolumeCallback);
	sfxVolumeSlider = addWidget(*options, std::move(sfx));
	// Called only once both sliders are stored, so both take their values from the config.
	initSetupWidgets();
	addButton(*options, "Configure Keyboard", sliderW, 30, w / 2 - sliderW / 2, y - 140 - 2 * normal,
			  sfKeyboardConfigCallback);
	addButton(*options, "Configure Gamepad", sliderW, 30, w / 2 - sliderW / 2, y - 190 - 3 * normal,
			  sfJoystickConfigCallback);
	// Two half-width buttons with a 20 px gap between them. The left one ends at w/2 - 10 and the
	// right one starts at w/2 + 10.
	const int halfW = sliderW / 2 - 10;
	addButton(*options, "Save", halfW, 30, w / 2 - sliderW / 2, 30, sfSaveOptionsCallback);
	addButton(*options, "Cancel", halfW, 30, w / 2 + 10, 30, sfCancelOptionsCallback);

	initConfigPage(*addPage(*ui, "KeyboardConfig", true), false, w, h);
	initConfigPage(*addPage(*ui, "JoystickConfig", true), true, w, h);
}

void KXSpaceflightManager::initMarketPage(GUIPage& page, int w, int h)
{
	auto table = std::make_unique<GUITable>();
	// The table has a 10 px margin on each side. Its bottom at 52 leaves 10 px above the Close
	// button, which spans 10 to 42, and its top lands at h - 10.
	table->setSize(w - 20, h - 62);
	table->setPos(w / 2 - (w - 20) / 2, 52);
	// Five columns, one for each header set below.
	table->setNumColumns(5);
	// The page gives the table its font, which measures the columns: add it
	// before its texts.
	marketViewTable = addWidget(page, std::move(table));
	marketViewTable->setHeaders({"Name", "Weight (kg)", "Local Price", "Remote Price", "Price Difference"});
	// Without a market manager the loop never runs and the table keeps only its headers.
	const KXMarketManager* goods = gameManager->getMarketManager();
	for (int i = 0; goods && i < goods->getNumItems(); i++)
	{
		const KXMarketItem* good = goods->getItem(i);
		// All three price columns start with the item's own price as text.
		const std::string price = std::to_string(good->getPrice());
		marketViewTable->addItem({good->getName(), std::to_string(good->getWeight()), price, price, price},
								 good->getIcon());
	}
	addButton(page, "Close", w - 20, 32, w / 2 - (w - 20) / 2, 10, sfCloseMarketViewCallback);
}

void KXSpaceflightManager::initConfigPage(GUIPage& page, bool pad, int w, int h)
{
	const int large = fontHeight(ui->getLargeFont());
	const int normal = fontHeight(ui->getFont());
	// The same top row as on the Options page, so both config pages line up with it.
	const int y = h - 2 * large - 20 - normal;
	const int wide = w - 100;
	addLabel(page, pad ? "Gamepad Config" : "Keyboard Config", w / 2, h - large - 20, true, ui->getLargeFont());

	// The maps known now; one saved later as "Custom" joins at the next start.
	auto dropDown = std::make_unique<GUIDropDown>();
	dropDown->setSize(wide, 30);
	dropDown->setPos(w / 2 - wide / 2, y - 30);
	ConfigManager* config = getConfigManager();
	const KeyboardConfig* keys = config ? config->getKeyboardConfig() : nullptr;
	const JoystickConfig* buttons = config ? config->getJoystickConfig() : nullptr;
	// The count is zero when the config or the section needed is missing. The loop below therefore
	// only reads from the pointer the count came from, and never from a null one.
	const int maps = pad ? (buttons ? buttons->getNumButtonMaps() : 0) : (keys ? keys->getNumKeyMaps() : 0);
	for (int i = 0; i < maps; i++)
	{
		dropDown->addItem(pad ? buttons->getButtonMapName(i) : keys->getKeyMapName(i));
	}
	// Both select callbacks take the chosen item's index.
	dropDown->setClickFunc(pad ? sfJoystickConfigSelectCallback : sfKeyboardConfigSelectCallback);
	// Before the table: its open list lies over the table's top rows, and the
	// page hands a press to the widget added first. The page draws drop-downs
	// after the rest, so the list still covers the table.
	GUIDropDown* list = addWidget(page, std::move(dropDown));

	auto table = std::make_unique<GUITable>();
	// The table runs from 90 up to y - 40, just below the drop-down at y - 30.
	table->setSize(wide, y - 130);
	table->setPos(w / 2 - wide / 2, 90);
	table->setNumColumns(2);
	table->setHeaders({"Action", pad ? "Button" : "Key"});
	GUITable* added = addWidget(page, std::move(table));
	const int half = wide / 2 - 10;
	addButton(page, "Save", half, 30, w / 2 - wide / 2, 30,
			  pad ? sfSaveJoystickConfigCallback : sfSaveKeyboardConfigCallback);
	addButton(page, "Cancel", half, 30, w / 2 + 10, 30,
			  pad ? sfCancelJoystickConfigCallback : sfCancelKeyboardConfigCallback);
	// The table and list are stored before the refresh, so the refresh fills this page's widgets.
	if (pad)
	{
		joystickConfigTable = added;
		joystickConfigDropDown = list;
		refreshJoystickTable();
	}
	else
	{
		keyboardConfigTable = added;
		keyboardConfigDropDown = list;
		refreshKeyboardTable();
	}
}

// -------------------------------------------------------- remote and rebinding

void sfViewRemoteSystemCallback()
{
	if (sfManager)
	{
		sfManager->viewRemoteSystem();
	}
}

void sfCloseRemoteSystemCallback()
{
	if (sfManager)
	{
		sfManager->closeRemoteSystem();
	}
}

void sfOpenMarketViewCallback()
{
	if (sfManager)
	{
		sfManager->viewMarket();
	}
}

void sfCloseMarketViewCallback()
{
	if (sfManager)
	{
		sfManager->closeMarketView();
	}
}

void sfKeyboardConfigCallback()
{
	if (sfManager)
	{
		// Config mode is switched on before the page shows.
		sfManager->setKeyboardConfig(true);
		sfPageManager->changePage("KeyboardConfig");
	}
}

void sfJoystickConfigCallback()
{
	if (sfManager)
	{
		sfManager->setJoystickConfig(true);
		sfPageManager->changePage("JoystickConfig");
	}
}

void sfSaveKeyboardConfigCallback()
{
	if (sfManager)
	{
		sfManager->setKeyboardConfig(false);
		// Save and Cancel differ only in the flag passed to saveKeyboardConfig. Both leave config
		// mode and return to Options first.
		sfPageManager->changePage("Options");
		sfManager->saveKeyboardConfig(true);
	}
}

void sfCancelKeyboardConfigCallback()
{
	if (sfManager)
	{
		sfManager->setKeyboardConfig(false);
		sfPageManager->changePage("Options");
		sfManager->saveKeyboardConfig(false);
	}
}

void sfSaveJoystickConfigCallback()
{
	if (sfManager)
	{
		sfManager->setJoystickConfig(false);
		sfPageManager->changePage("Options");
		// The gamepad version of the keyboard Save above: true here, false in Cancel.
		sfManager->saveJoystickConfig(true);
	}
}

void sfCancelJoystickConfigCallback()
{
	if (sfManager)
	{
		sfManager->setJoystickConfig(false);
		sfPageManager->changePage("Options");
		sfManager->saveJoystickConfig(false);
	}
}

void sfKeyboardConfigSelectCallback(int index)
{
	// A negative index, meaning nothing is selected, loads no map.
	if (sfManager && index >= 0)
	{
		sfManager->loadKeyboardConfig(index);
	}
}

void sfJoystickConfigSelectCallback(int index)
{
	if (sfManager && index >= 0)
	{
		sfManager->loadJoystickConfig(index);
	}
}

void KXSpaceflightManager::initSetupWidgets()
{
	ConfigManager* config = getConfigManager();
	// Without a config the sliders keep whatever values they already have.
	if (!config)
	{
		return;
	}
	if (sfxVolumeSlider)
	{
		sfxVolumeSlider->setValue(config->getSFXVolume());
	}
	if (musicVolumeSlider)
	{
		musicVolumeSlider->setValue(config->getMusicVolume());
	}
}

void KXSpaceflightManager::startNewGame()
{
	// Only hides the title and shows the flight page. Nothing else about the game state is reset
	// here.
	drawTitle = false;
	ui->setPage("Home");
}

void KXSpaceflightManager::setPaused(bool p)
{
	paused = p;
	if (p)
	{
		// Only pausing takes a thumbnail; unpausing just clears the flag.
		takeThumbnail();
	}
}

void KXSpaceflightManager::setSystemMap(bool show)
{
	viewSystemMap = show;
	ui->setPage(show ? "SystemMap" : "Home");
}

void KXSpaceflightManager::setStarMap(bool show)
{
	viewStarMap = show;
	// Opening the star map pauses the game, and closing it clears paused, whatever it was before.
	// The system map never touches paused.
	paused = show;
	if (show)
	{
		// Called on every opening of the map.
		starMap->toggleZoomLevel();
	}
	ui->setPage(show ? "StarMap" : "Home");
}

void KXSpaceflightManager::setStation(bool dock)
{
	if (dock)
	{
		// Without a dockable station nothing changes: the player stays in flight and the page
		// stays as it is.
		if (!canDock())
		{
			return;
		}
		viewStation = true;
		pauseControls = true;
		// Ship 0 is the player's ship, both here and when undocking.
		ships->dockShip(0, closestStation);
		stationView->dockAtStation(closestStation);
		return;
	}
	// Leaving goes through the system ships' undocking queue, which may
	// refuse: then the player stays docked and nothing changes.
	if (!ships->undockShip(0))
	{
		return;
	}
	viewStation = false;
	pauseControls = false;
	ui->setPage("Home");
}

// A closestStation below zero means no station is in range.
bool KXSpaceflightManager::canDock() const
{
	// A jump counting down or arriving ends in another system: a ship docked
	// meanwhile would be left in a station that is no longer there.
	return closestStation >= 0 && !isJumpingOut() && !isJumpingIn();
}

void KXSpaceflightManager::setPlayerShipManager(bool show)
{
	if (show)
	{
		playerShipManager->showPlayerShipMenu();
	}
	else
	{
		// Hiding the ship menu just returns to the flight page.
		ui->setPage("Home");
	}
}

void KXSpaceflightManager::showAlert(bool)
{
	// The game makes neither the game-over nor the victory alert, so there is
	// nothing to show or hide.
}

void sfinit_callback(KXSpaceflightManager* manager, GUIPageManager* pages)
{
	// Set once by initUI before any page exists, so every callback created later sees both
	// pointers.
	sfManager = manager;
	sfPageManager = pages;
}

void sfPauseCallback()
{
	if (!sfManager)
	{
		return;
	}
	// A fresh picture of the view that is up, before the pause page covers it.
	sfManager->drawMaster();
	sfManager->setPaused(true);
	// Through openReturningPage, so Resume returns to whichever page was up when the game was
	// paused.
	openReturningPage("Pause");
}

void sfUnPauseCallback()
{
	if (!sfManager)
	{
		return;
	}
	sfManager->setPaused(false);
	// Clears the flag, then goes back to the page that opened Pause.
	returnFromCurrentPage();
}

void sfMenuCallback()
{
	if (sfPageManager)
	{
		sfPageManager->changePage("Main");
	}
}

void sfNewGameCallback()
{
	if (sfManager)
	{
		sfManager->startNewGame();
	}
}

void sfResumeGameCallback()
{
	if (sfManager)
	{
		sfManager->resumeExistingGame();
	}
}

void sfInstructionsCallback()
{
	openInstructions();
}

void sfGiveUpCallback()
{
	if (!sfManager)
	{
		return;
	}
	// Unpauses first, so the player is sent to Home in a running game.
	sfManager->setPaused(false);
	sfManager->doGiveUp();
	sfPageManager->changePage("Home");
}

void sfQuitGameCallback()
{
	if (sfManager)
	{
		// The same value sfAlertCallback sets for button 0.
		sfManager->setReturnState(1);
	}
}

void sfDismissScorePageCallBack()
{
	if (sfManager)
	{
		// showAlert does nothing, so this callback has no effect.
		sfManager->showAlert(true);
	}
}

void sfAlertCallback(int button)
{
	if (!sfManager)
	{
		return;
	}
	// Buttons other than 0 and 1 leave the return state alone.
	if (button == 0)
	{
		sfManager->setReturnState(1);
	}
	else if (button == 1)
	{
		sfManager->setReturnState(2);
	}
}

void sfRadialCallback(void* manager, int option)
{
	// The pointer is the one initUI passed to setObjFunc, which is the flight manager itself.
	auto* flight = static_cast<KXSpaceflightManager*>(manager);
	if (!flight)
	{
		return;
	}
	switch (option)
	{
	case RADIAL_SHIP_MENU:
		flight->setPlayerShipManager(true);
		break;
	case RADIAL_SYSTEM_MAP:
		flight->setSystemMap(true);
		break;
	case RADIAL_STAR_MAP:
		flight->setStarMap(true);
		break;
	case RADIAL_DOCK:
		flight->setStation(true);
		break;
	case RADIAL_JUMP:
		// Docking is checked through canDock; the jump is started with no check here.
		flight->initJumpOut();
		break;
	case RADIAL_ALL_STOP:
		if (KXShipObject* player = flight->getPlayerShip())
		{
			player->setAllStop();
		}
		break;
	default:
		// Comms, and anything else, does nothing.
		break;
	}
}

void sfCloseStarMapCallback()
{
	if (sfManager)
	{
		sfManager->setStarMap(false);
	}
}

void sfCloseSystemMapCallback()
{
	if (sfManager)
	{
		sfManager->setSystemMap(false);
	}
}

void sfRecenterStarmapCallback()
{
	// Reaches the star map through the game manager, so it does not need sfManager to be set.
	if (KXGameManager* game = getGameManager())
	{
		if (KXStarMapManager* starMap = game->getStarMapManager())
		{
			starMap->centerOnCurrentSystem();
		}
	}
}

void sfOptionsPageCallback()
{
	if (!sfManager)
	{
		return;
	}
	// The sliders are refreshed from the stored volumes before the page shows, so they never show
	// values left over from a previous visit.
	sfManager->initSetupWidgets();
	openReturningPage("Options");
}

void sfSaveOptionsCallback()
{
	if (ConfigManager* config = getConfigManager())
	{
		// Stores the current setup, then goes back to whichever page opened Options.
		config->saveSetup();
	}
	returnFromCurrentPage();
}

void sfCancelOptionsCallback()
{
	// Reading the preferences back restores both volumes as they were saved.
	if (ConfigManager* config = getConfigManager())
	{
		config->loadSetup();
	}
	returnFromCurrentPage();
}

void sfMusicVolumeCallback(float v)
{
	if (ConfigManager* config = getConfigManager())
	{
		// Each slider move applies at once. Only Save keeps it, and Cancel reloads the saved
		// setup.
		config->setMusicVolume(v);
	}
}

void sfSFXVolumeCallback(float v)
{
	if (ConfigManager* config = getConfigManager())
	{
		// The same as the music slider, but for the SFX volume.
		config->setSFXVolume(v);
	}
}
