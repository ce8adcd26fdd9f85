// KXShipBay.cpp
// The docking bay's pages, browsing, drawing, repair and launch. Fitting and
// cargo transfers are in KXShipBayFitting.cpp.
#include "KXShipBay.h"

#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "GUIAmountPopup.h"
#include "GUIButton.h"
#include "GUIImageButton.h"
#include "GUILabel.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "GUIRadialMenu.h"
#include "GUITable.h"
#include "KX/KXGameManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationViewManager.h"
#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXModel.h"
#include "VYXModelList.h"
#include "VYXObject.h"

#include <GL/glew.h>

#include <cstdio>

// The one bay the free callback functions below act on; null while no bay exists.
KXShipBay* ses = nullptr;

namespace
{
constexpr const char* BAY_PAGE = "StationEquip";
constexpr const char* FITTING_PAGE = "StationShipFitting";
constexpr const char* INVENTORY_PAGE = "StationInventory";
constexpr const char* CLOSE_IMAGE = "/assets/images/ui/button-close.tga";
constexpr const char* SHIP_IMAGE = "/assets/images/ui/equip-ship.tga";
// Side of the square close button in pixels.
constexpr int CLOSE_SIZE = 32;
// Degrees a second the ship on show turns.
constexpr float SPIN_RATE = 20.0f;

// A formatted line.
template <typename... Args> std::string format(const char* pattern, Args... args)
{
	char text[256];
	// The text is cut at 255 characters, since snprintf never writes past the buffer.
	std::snprintf(text, sizeof(text), pattern, args...);
	return text;
}

int headerHeight()
{
	const KXGameManager* game = getGameManager();
	const KXStationViewManager* hub = game ? game->getStationViewManager() : nullptr;
	// 0 without a game manager or station view, so layouts still work.
	return hub ? hub->getHeaderHeight() : 0;
}

// A 32 x 32 close button in the top right corner, under the header.
void addCloseButton(GUIPage* page, GUIPageManager* ui, void (*click)())
{
	auto* button = new GUIButton();
	button->setSize(CLOSE_SIZE, CLOSE_SIZE);
	// The button sits 40 pixels in from the right and from the top of the area under the header.
	button->setPos(ui->getContextW() - 40, ui->getContextH() - 40 - headerHeight());
	button->setImage(CLOSE_IMAGE);
	button->setClickFunc(click);
	page->addWidget(button);
}

GUIButton* addButton(GUIPage* page, const char* text, int x, int y, int w, int h, void (*click)())
{
	auto* button = new GUIButton();
	button->setSize(w, h);
	button->setPos(x, y);
	button->setText(text);
	button->setClickFunc(click);
	page->addWidget(button);
	return button;
}

GUILabel* addLabel(GUIPage* page, const char* text, int x, int y, CFont* font)
{
	auto* label = new GUILabel();
	label->setCentered(true);
	label->setPos(x, y);
	page->addWidget(label);
	if (font)
	{
		label->setFont(font);
	}
	label->setText(text);
	return label;
}
} // namespace

// The constructor makes this bay the one the callbacks use and builds all three pages at once.
KXShipBay::KXShipBay(VYX* vyx, GUIPageManager* ui)
	: vyx(vyx)
	, ui(ui)
	, gameManager(getGameManager())
	, weaponManager(gameManager ? gameManager->getWeaponManager() : nullptr)
	, shipObject(std::make_unique<VYXObject>())
{
	ses = this;
	init();
}

KXShipBay::~KXShipBay()
{
	// Only the bay currently registered clears the pointer, so destroying an older bay leaves a
	// newer one reachable.
	if (ses == this)
	{
		ses = nullptr;
	}
}

void KXShipBay::init()
{
	buildBayPage();
	buildFittingPage();
	buildInventoryPage();
}

void KXShipBay::buildBayPage()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	auto* page = new GUIPage(BAY_PAGE);
	ui->addPage(page);
	addCloseButton(page, ui, sesCloseEquipPageCallback);

	auto* menu = new GUIRadialMenu();
	menu->setPos(w / 2, h / 2);
	page->addWidget(menu);
	menu->setButtonImage(SHIP_IMAGE);
	// The radial menu passes this bay back to sesRadialCallback along with the chosen option.
	menu->setObjFunc(sesRadialCallback, this);
	menu->addOption("/assets/images/ui/equip-icons/weapon-equip.tga", OPTION_FITTING);
	menu->addOption("/assets/images/ui/equip-icons/noicon.tga", OPTION_INVENTORY);
	menu->addOption(SHIP_IMAGE, OPTION_REPAIR);

	auto* left = new GUIImageButton();
	left->setSize(32, 64);
	left->setPos(5, h / 2 - 32);
	left->setImages("/assets/images/ui/arrow-big-left.tga", "/assets/images/ui/arrow-big-left-down.tga");
	left->setClickFunc(sesPrevShipCallback);
	page->addWidget(left);
	auto* right = new GUIImageButton();
	right->setSize(32, 64);
	right->setPos(w - 37, h / 2 - 32);
	right->setImages("/assets/images/ui/arrow-big-right.tga", "/assets/images/ui/arrow-big-right-down.tga");
	right->setClickFunc(sesNextShipCallback);
	page->addWidget(right);

	currentShipLabel = addLabel(page, "", w / 2, 40, nullptr);
	CFont* font = ui->getFont();
	// The Launch button is twice the width of its text, or 80 pixels without a font.
	const int launchW = 2 * (font ? font->stringWidth("Launch") : 40);
	addButton(page, "Launch", w - launchW - 5, 5, launchW, 32, sesLaunchShipCallback);
}

void KXShipBay::buildFittingPage()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	auto* page = new GUIPage(FITTING_PAGE);
	ui->addPage(page);
	addCloseButton(page, ui, sesCloseFittingPageCallback);
	availableEquipmentTable = new GUITable();
	availableEquipmentTable->setSize(w / 2, h / 2 - 42);
	availableEquipmentTable->setPos(w / 2, 42);
	availableEquipmentTable->setNumColumns(2);
	// The table's click callback is sesRefreshWeaponLabelsCallback.
	availableEquipmentTable->setClickFunc(sesRefreshWeaponLabelsCallback);
	page->addWidget(availableEquipmentTable);
	availableEquipmentTable->setHeaders({"Equipment Type", "Name"});
	addButton(page, "Remove", 5, 5, w / 2 - 10, 32, sesRemoveSelectedEquipmentCallback);
	addButton(page, "Equip", w / 2 + 5, 5, w / 2 - 10, 32, sesEquipSelectedEquipmentCallback);
}

void KXShipBay::buildInventoryPage()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	auto* page = new GUIPage(INVENTORY_PAGE);
	ui->addPage(page);

	transferPopup = new GUIAmountPopup();
	page->addWidget(transferPopup);
	const point2di box = transferPopup->getBoxSize();
	// Centres the transfer popup's box on the screen.
	transferPopup->setBoxPos(w / 2 - box.x / 2, h / 2 - box.y / 2);
	transferPopup->setTitle("Transfer Item To Station");
	transferPopup->setText("Transferring ITEM");
	transferPopup->setAcceptButtonText("Transfer");
	transferPopup->setCancelButtonText("Cancel");
	transferPopup->setClickFunc(sesTransferCallback);

	addCloseButton(page, ui, sesCloseInventoryPageCallback);
	CFont* large = ui->getLargeFont();
	const int lf = large ? large->fontHeight() : 0;
	const int f = ui->getFont() ? ui->getFont()->fontHeight() : 0;
	addLabel(page, "Station Inventory", w / 4, h - lf - 20, large);
	addLabel(page, "Ship Inventory", 3 * w / 4, h - lf - 20, large);
	// The free-weight line sits under the large headings; the tables end two font lines below it.
	const int y1 = h - 2 * lf - 20 - f;
	freeStorageLabel = addLabel(page, "0/0 kg free", 3 * w / 4, y1, nullptr);

	const int tableW = w / 2 - 10;
	const int tableH = y1 - 2 * f - 42;
	for (GUITable** table : {&stationInventoryTable, &shipInventoryTable})
	{
		*table = new GUITable();
		(*table)->setSize(tableW, tableH);
		// The tables are told apart by their member's address: the station table is centred on the
		// left quarter and the ship table on the right quarter.
		const int centre = table == &stationInventoryTable ? w / 4 : 3 * w / 4;
		(*table)->setPos(centre - tableW / 2, 42);
		(*table)->setNumColumns(4);
		page->addWidget(*table);
		(*table)->setHeaders({"Name", "Type", "Amount", "Weight"});
	}
	addButton(page, "Send To Ship", 5, 5, w / 2 - 10, 32, sesSendToShipCallback);
	addButton(page, "Send To Station", w / 2 + 5, 5, w / 2 - 10, 32, sesSendToStationCallback);
}

KXStationShipStorage* KXShipBay::getShipStorage() const
{
	// Both storages depend on currentStation, which only openShipBay sets.
	KXStationManager* stations = currentStationManager(gameManager);
	return stations ? stations->getStationShipStorage(currentStation) : nullptr;
}

KXStationStorage* KXShipBay::getStationInventory() const
{
	KXStationManager* stations = currentStationManager(gameManager);
	return stations ? stations->getStationStorage(currentStation) : nullptr;
}

KXShipObject* KXShipBay::getCurrentShip() const
{
	const KXStationShipStorage* parked = getShipStorage();
	// The ship under the storage's selection; null without storage.
	return parked ? parked->getShip(parked->getSelectedShip()) : nullptr;
}

KXShipInventoryManager* KXShipBay::currentHold() const
{
	const KXShipObject* ship = getCurrentShip();
	return ship ? ship->getInventory() : nullptr;
}

void KXShipBay::openShipBay(int station)
{
	KXStationManager* stations = currentStationManager(gameManager);
	// An out-of-range station index is ignored and the bay keeps its previous station.
	if (!stations || station < 0 || station >= stations->getNumStations())
	{
		return;
	}
	currentStation = station;
	if (KXStationShipStorage* parked = getShipStorage())
	{
		// Selection moves to the last parked ship on each opening.
		parked->selectLastShip();
	}
	refreshAll();
	ui->changePage(BAY_PAGE);
	updateBayPage();
	// Target lists are sized after the selection changes, so they fit the ship now on show.
	allocEquipmentTargets();
}

void KXShipBay::resetScreen()
{
	// Needs the pages and tables built by init, since the selections are cleared directly.
	for (const char* name : {BAY_PAGE, FITTING_PAGE, INVENTORY_PAGE})
	{
		ui->closeModals(name);
	}
	currentMode = MODE_BAY;
	typeSelected = -1;
	indexSelected = -1;
	sendingToShip = false;
	sendingToStation = false;
	transferItem = -1;
	availableEquipmentTable->setSelected(-1);
	stationInventoryTable->setSelected(-1);
	shipInventoryTable->setSelected(-1);
}

void KXShipBay::process(float ms)
{
	// 20 degrees a second: a 16 ms frame turns the ship 0.32 degrees.
	spinAngle = clampAngle(spinAngle + SPIN_RATE * ms / 1000.0f);
}

void KXShipBay::nextShip()
{
	if (KXStationShipStorage* parked = getShipStorage())
	{
		parked->selectNextShip();
	}
	// The target lists are rebuilt for the newly selected ship before the label updates.
	allocEquipmentTargets();
	updateBayPage();
}

void KXShipBay::previousShip()
{
	if (KXStationShipStorage* parked = getShipStorage())
	{
		parked->selectPreviousShip();
	}
	allocEquipmentTargets();
	updateBayPage();
}

void KXShipBay::updateBayPage()
{
	const KXStationShipStorage* parked = getShipStorage();
	const int n = parked ? parked->getNumShips() : 0;
	const int selected = parked ? parked->getSelectedShip() : -1;
	// The label counts from 1, so with no storage it reads "Ship 0 of 0".
	currentShipLabel->setText(format("Ship %i of %i", selected + 1, n).c_str());
}

void KXShipBay::allocEquipmentTargets()
{
	const KXShipObject* ship = getCurrentShip();
	// One list per equipment category from 0 through EQUIP_LAUNCHER, each as long as the ship's
	// slots in that category, or empty without a ship.
	equipmentTargets.assign(EQUIP_LAUNCHER + 1, {});
	for (int c = 0; c <= EQUIP_LAUNCHER; c++)
	{
		equipmentTargets[c].assign(ship ? ship->getNumEquipment(c) : 0, point2di{0, 0});
	}
}

void KXShipBay::setEquipmentTarget(int category, int slot, point2di corner)
{
	// Positions for categories or slots outside the lists are dropped, so a stale slot index
	// cannot write past them.
	if (category >= 0 && category < static_cast<int>(equipmentTargets.size()) && slot >= 0 &&
		slot < static_cast<int>(equipmentTargets[category].size()))
	{
		equipmentTargets[category][slot] = corner;
	}
}

void KXShipBay::setSelectedSlot(int category, int slot)
{
	typeSelected = category;
	indexSelected = slot;
}

const char* KXShipBay::currentPageName() const
{
	// Any mode other than fitting or inventory maps to the bay page.
	switch (currentMode)
	{
	case MODE_FITTING:
		return FITTING_PAGE;
	case MODE_INVENTORY:
		return INVENTORY_PAGE;
	default:
		return BAY_PAGE;
	}
}

void KXShipBay::dismissAlert()
{
	// Dismisses the alert on whichever page is current, matching the page the alert was shown on.
	if (GUIPage* page = ui->getPage(ui->getCurrentPage()))
	{
		page->dismissAlert();
	}
}

void KXShipBay::openFittingPage()
{
	ui->changePage(FITTING_PAGE);
	currentMode = MODE_FITTING;
	refreshEquipmentPage();
}

void KXShipBay::closeFittingPage()
{
	currentMode = MODE_BAY;
	ui->changePage(BAY_PAGE);
}

void KXShipBay::openInventoryPage()
{
	ui->changePage(INVENTORY_PAGE);
	currentMode = MODE_INVENTORY;
	refreshInventoryPage();
}

void KXShipBay::closeInventoryPage()
{
	currentMode = MODE_BAY;
	ui->changePage(BAY_PAGE);
}

void KXShipBay::refreshAll()
{
	refreshEquipmentPage();
	refreshInventoryPage();
}

// ---- Repair ----

KXShipBay::Repair KXShipBay::offerRepair(int curHull, int maxHull, int credits)
{
	// A hull at or above its maximum costs nothing and is offered nothing.
	if (curHull >= maxHull)
	{
		return {0, 0};
	}
	// Worked out in 64 bits: a hull far below its maximum must not wrap.
	int64_t points = static_cast<int64_t>(maxHull) - curHull;
	if (static_cast<int64_t>(credits) < points * REPAIR_PRICE)
	{
		// With too few credits the repair shrinks to whole points that can be paid: at a price of
		// 10 a point, 60 missing points and 250 credits give 25 points for 250 credits; no credits
		// give 0.
		points = credits > 0 ? credits / REPAIR_PRICE : 0;
	}
	return {static_cast<int>(points), static_cast<int>(points * REPAIR_PRICE)};
}

void KXShipBay::repairShipPrompt()
{
	const KXShipObject* ship = getCurrentShip();
	GUIPage* page = ui->getPage(ui->getPageID(BAY_PAGE));
	if (!ship || !page || ship->getCurHull() >= ship->getMaxHull())
	{
		return;
	}
	const int credits = gameManager->getPlayerManager()->getCredits();
	const Repair repair = offerRepair(ship->getCurHull(), ship->getMaxHull(), credits);
	// Three cases: the full repair is affordable, nothing is affordable, or only part of it.
	if (repair.points == ship->getMaxHull() - ship->getCurHull())
	{
		page->showAlert("Repair Ship", format("Repair your ship's hull for %i credits?", repair.cost).c_str(), 0,
						sesRepairAlertCallback);
	}
	else if (repair.points < 1)
	{
		page->showAlert("Repair Ship", "You do not have enough credits to repair your ship!", 0, sesNullAlertCallback);
	}
	else
	{
		page->showAlert("Repair Ship",
						format("Repair %i HP of your hull for %i credits?", repair.points, repair.cost).c_str(), 0,
						sesRepairAlertCallback);
	}
}

void KXShipBay::repairShip()
{
	KXShipObject* ship = getCurrentShip();
	if (!ship)
	{
		return;
	}
	KXPlayerManager* player = gameManager->getPlayerManager();
	// The offer is worked out again from the credits held now, so the repair never charges more
	// than the player has.
	const Repair repair = offerRepair(ship->getCurHull(), ship->getMaxHull(), player->getCredits());
	if (repair.points > 0)
	{
		ship->setCurHull(ship->getCurHull() + repair.points);
		player->subtractCredits(repair.cost);
		playRepairSound();
	}
}

void KXShipBay::playRepairSound() const
{
	const ConfigManager* config = getConfigManager();
	COAL* audio = config ? config->getAudioManager() : nullptr;
	if (audio)
	{
		audio->playSound(audio->getNamedSound("repair"), 1.0f);
	}
}

// ---- Launch ----

void KXShipBay::launchShip()
{
	// The hub's Launch makes the same checks (parked ship, engine) and leaves
	// through the flight manager.
	if (KXStationViewManager* hub = gameManager ? gameManager->getStationViewManager() : nullptr)
	{
		hub->exitStation();
	}
}

// ---- Statistics ----

float KXShipBay::percentOf(float value, float base)
{
	// A base of zero or less gives 0 percent instead of dividing by it.
	return base > 0.0f ? value / base * 100.0f : 0.0f;
}

std::string KXShipBay::hullLinePlain(const KXShipObject& ship)
{
	const float hull = percentOf(static_cast<float>(ship.getCurHull()), static_cast<float>(ship.getMaxHull()));
	return format("Armor: %i/%i hp (%.2f%%)", ship.getCurHull(), ship.getMaxHull(), hull);
}

std::vector<std::string> KXShipBay::shipInfoLines(const KXShipObject& ship)
{
	const KXShip* type = ship.getShip();
	// A damaged hull gets a red colour tag; the tag in the format that follows turns the text
	// white again.
	const char* tag = ship.getCurHull() < ship.getMaxHull() ? "{c1.0,0,0}" : "";
	const float hull = percentOf(static_cast<float>(ship.getCurHull()), static_cast<float>(ship.getMaxHull()));
	const float shields = percentOf(static_cast<float>(ship.getCurShields()), static_cast<float>(ship.getMaxShields()));
	const KXShipInventoryManager* hold = ship.getInventory();
	const int freeKg = hold ? hold->getFreeWeight() : 0;
	const int maxKg = hold ? hold->getMaxWeight() : 0;
	// Always four lines: name, hull, shields, cargo. drawShipInfo reads the first two by index.
	// Cargo shows free kilograms over the maximum.
	return {type ? type->getName() : "",
			format("Armor: %i/%i hp (%s%.2f%%%s)", ship.getCurHull(), ship.getMaxHull(), tag, hull, "{c1,1,1}"),
			format("Shields: %i/%i hp (%.2f%%)", ship.getCurShields(), ship.getMaxShields(), shields),
			format("Cargo Capacity: %i/%i kg (%.2f%%)", freeKg, maxKg,
				   percentOf(static_cast<float>(freeKg), static_cast<float>(maxKg)))};
}

std::vector<std::string> KXShipBay::shipStatsLines(const KXShipObject& ship)
{
	auto ratio = [](float value, float base) { return percentOf(value, base); };
	const float engine = ship.getMaxEngineRate();
	const float baseEngine = ship.getBaseMaxEngineRate();
	const float v = ship.getMaxVelocity();
	const float bv = ship.getBaseMaxVelocity();
	const float a = ship.getMaxAcceleration();
	const float ba = ship.getBaseMaxAcceleration();
	const float t = ship.getMaxTurnRate();
	const float bt = ship.getBaseMaxTurnRate();
	return {
		format("Engine Output: %i (%.2f%%)", static_cast<int>(engine), ratio(engine, baseEngine)),
		format("Capacitor Capacity: %i/%i (%.2f%%)", ship.getMaxEnergy(), ship.getBaseMaxEnergy(),
			   ratio(static_cast<float>(ship.getMaxEnergy()), static_cast<float>(ship.getBaseMaxEnergy()))),
		format("Max Jump Range: %i ly (%.2f%%)", static_cast<int>(ship.getJumpRange()),
			   ratio(ship.getJumpRange(), ship.getBaseJumpRange())),
		format("Max Velocity: %i/%i m/s (%.2f%%)", static_cast<int>(v) * 10, static_cast<int>(bv) * 10, ratio(v, bv)),
		format("Max Acceleration: %i/%i m/s^2 (%.2f%%)", static_cast<int>(a) * 10, static_cast<int>(ba) * 10,
			   ratio(a, ba)),
		format("Turning Speed: %i/%i deg/s (%.2f%%)", static_cast<int>(t), static_cast<int>(bt), ratio(t, bt)),
		format("Armor: %i/%i hp (%.2f%%)", ship.getMaxHull(), ship.getBaseMaxHull(),
			   ratio(static_cast<float>(ship.getMaxHull()), static_cast<float>(ship.getBaseMaxHull()))),
		format("Shields: %i/%i hp (%.2f%%)", ship.getMaxShields(), ship.getBaseMaxShields(),
			   ratio(static_cast<float>(ship.getMaxShields()), static_cast<float>(ship.getBaseMaxShields()))),
		format("Cargo Capacity: %i/%i kg (%.2f%%)", ship.getWeightCapacity(), ship.getBaseWeightCapacity(),
			   ratio(static_cast<float>(ship.getWeightCapacity()), static_cast<float>(ship.getBaseWeightCapacity()))),
	};
}

// ---- Drawing ----

void KXShipBay::draw2d()
{
	// Nothing is drawn without a selected ship; the inventory page draws only the ship.
	KXShipObject* ship = getCurrentShip();
	if (!ship)
	{
		return;
	}
	drawShip(*ship);
	if (currentMode == MODE_FITTING)
	{
		drawSlotGrid(*ship);
		drawShipStats(ui->getContextW() / 2 + 5,
					  static_cast<int>(static_cast<float>(ui->getContextH() - headerHeight()) * 0.75f));
	}
	else if (currentMode == MODE_BAY)
	{
		drawShipInfo(ui->getContextW() / 2, currentShipLabel->getPos().y + 30);
	}
}

void KXShipBay::drawShip(KXShipObject& ship) const
{
	const VYXObject* source = ship.getShipObject();
	if (!source)
	{
		return;
	}
	// The bay's own object copies the flying ship's properties and then gets its own scale,
	// position and angle, so the ship in space is left unchanged.
	shipObject->copyObjectProperties(source);
	shipObject->setIgnoreLights(true);
	const VYXModel* model = vyx->getModels()->getModel(shipObject->getModel());
	// A missing model, or one without size, cannot be scaled to the screen.
	if (!model || !(model->getMaxRadius() > 0.0f))
	{
		return;
	}
	const int w = vyx->getContextWidth();
	const int h = vyx->getContextHeight();
	// The model fills 40 percent of the screen height across its radius: a 600-pixel screen and a
	// radius of 30 give scale 8, or 6 on the fitting page.
	float s = 0.4f * static_cast<float>(h) / model->getMaxRadius();
	point3df pos = {static_cast<float>(w / 2), static_cast<float>(h / 2), 0.0f};
	point3df angle = {20.0f, spinAngle, 0.0f};
	if (currentMode == MODE_FITTING)
	{
		// A fixed view from above, beside the slots.
		s *= 0.75f;
		pos = {0.25f * static_cast<float>(w), static_cast<float>(h - h / 2), 0.0f};
		angle = {90.0f, 180.0f, 0.0f};
	}
	glEnable(GL_DEPTH_TEST);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	// Identity before and after, so the drawing neither inherits nor leaves behind a transform.
	glLoadIdentity();
	shipObject->setScale(s, s, s);
	shipObject->setPos(pos);
	shipObject->setAngle(angle);
	vyx->drawObject(shipObject.get(), false);
	glLoadIdentity();
	glDisable(GL_DEPTH_TEST);
}

void KXShipBay::drawShipStats(int x, int y) const
{
	const KXShipObject* ship = getCurrentShip();
	CFont* font = ui->getFont();
	CFont* large = ui->getLargeFont();
	if (!ship || !font || !large || !ship->getShip())
	{
		return;
	}
	const int p = font->fontHeight() + 4;
	const int q = large->fontHeight() + 4;
	// Centres the title and the nine stat lines on y, then steps each line lower by one line
	// height.
	int lineY = y + (9 * p + q) / 2 - q;
	large->drawStringColor(ship->getShip()->getName(), x, lineY, 1.0f, 1.0f, 1.0f);
	lineY -= font->fontHeight() + 8;
	for (const std::string& line : shipStatsLines(*ship))
	{
		font->drawStringColor(line.c_str(), x, lineY, 1.0f, 1.0f, 1.0f);
		lineY -= p;
	}
}

void KXShipBay::drawShipInfo(int x, int y) const
{
	const KXShipObject* ship = getCurrentShip();
	CFont* font = ui->getFont();
	CFont* large = ui->getLargeFont();
	if (!ship || !font || !large)
	{
		return;
	}
	const int p = font->fontHeight() + 4;
	const std::vector<std::string> lines = shipInfoLines(*ship);
	large->drawStringColor(lines[0].c_str(), x - large->stringWidth(lines[0].c_str()) / 2, y + 4 * p, 1.0f, 1.0f, 1.0f);
	// The first info line starts one font height plus 8 below the title.
	int lineY = y + 4 * p - (font->fontHeight() + 8);
	// The hull line's colour tags take no width: centre it by its plain text.
	font->drawFancyString(lines[1].c_str(), x - font->stringWidth(hullLinePlain(*ship).c_str()) / 2, lineY);
	for (size_t i = 2; i < lines.size(); i++)
	{
		lineY -= p;
		font->drawStringColor(lines[i].c_str(), x - font->stringWidth(lines[i].c_str()) / 2, lineY, 1.0f, 1.0f, 1.0f);
	}
}

// ---- Callbacks ----

void sesNextShipCallback()
{
	if (ses)
	{
		ses->nextShip();
	}
}

void sesPrevShipCallback()
{
	if (ses)
	{
		ses->previousShip();
	}
}

void sesLaunchShipCallback()
{
	if (ses)
	{
		ses->launchShip();
	}
}

void sesCloseEquipPageCallback()
{
	KXGameManager* game = getGameManager();
	if (KXStationViewManager* hub = game ? game->getStationViewManager() : nullptr)
	{
		hub->closeStationSubpage();
	}
}

void sesCloseFittingPageCallback()
{
	if (ses)
	{
		ses->closeFittingPage();
	}
}

void sesCloseInventoryPageCallback()
{
	if (ses)
	{
		ses->closeInventoryPage();
	}
}

void sesOpenFittingPageCallback()
{
	if (ses)
	{
		ses->openFittingPage();
	}
}

void sesRefreshWeaponLabelsCallback()
{
}

void sesRemoveSelectedEquipmentCallback()
{
	if (ses)
	{
		ses->removeSelectedEquipment();
	}
}

void sesEquipSelectedEquipmentCallback()
{
	if (ses)
	{
		ses->equipSelectedEquipment();
	}
}

void sesSendToShipCallback()
{
	if (ses)
	{
		ses->sendToShip();
	}
}

void sesSendToStationCallback()
{
	if (ses)
	{
		ses->sendToStation();
	}
}

void sesRepairAlertCallback(int accept)
{
	if (!ses)
	{
		return;
	}
	if (accept != 0)
	{
		ses->repairShip();
	}
	// The alert is dismissed whether the repair was accepted or declined.
	ses->dismissAlert();
}

void sesNullAlertCallback(int)
{
	if (ses)
	{
		ses->dismissAlert();
	}
}

void sesTransferCallback(int accept)
{
	if (!ses)
	{
		return;
	}
	// 1 accepts and 0 cancels; any other value changes nothing.
	if (accept == 1)
	{
		ses->acceptTransferWindow();
	}
	else if (accept == 0)
	{
		ses->cancelTransferWindow();
	}
}

void sesRadialCallback(void* bay, int option)
{
	// Uses the bay registered with the radial menu rather than the global pointer; unknown options
	// are ignored.
	auto* b = static_cast<KXShipBay*>(bay);
	if (!b)
	{
		return;
	}
	switch (option)
	{
	case KXShipBay::OPTION_FITTING:
		b->openFittingPage();
		break;
	case KXShipBay::OPTION_INVENTORY:
		b->openInventoryPage();
		break;
	case KXShipBay::OPTION_REPAIR:
		b->repairShipPrompt();
		break;
	default:
		break;
	}
}
