// KXShipBayFitting.cpp
// The docking bay's working pages: fitting equipment from the station
// storage into the ship's slots, and moving cargo between the hold and the
// storage.
#include "CFont/CFont.h"
#include "GUIAmountPopup.h"
#include "GUILabel.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "GUITable.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationViewManager.h"
#include "KXShipBay.h"
#include "VYX.h"
#include "VYXGLImage.h"
#include "VYXOpenGL.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
// The fitting page's name; its page is looked up by this name each time a warning is shown, and no
// page pointer is kept.
constexpr const char* FITTING_PAGE = "StationShipFitting";
} // namespace

// ---- The rules ----

int KXShipBay::transferMaximum(int amount, int unitWeight, int room)
{
	// The line's weight is computed in 64 bits, so a large amount times the unit weight cannot
	// overflow an int before it is compared with the room.
	const int64_t lineWeight = static_cast<int64_t>(amount) * unitWeight;
	int most = amount;
	// Example: 10 units of 30 kg with 100 kg of room gives a line weight of 300, which is over the
	// room, so the maximum is 100 / 30 = 3 units.
	if (lineWeight > room)
	{
		// A weightless unit never reaches here unless the hold is over its
		// limit; nothing can then be moved.
		most = unitWeight > 0 ? room / unitWeight : 0;
	}
	// A room below zero (a hold over its limit) can give a negative quotient, for example -40 / 30
	// = -1; the clamp turns it into 0.
	return std::max(most, 0);
}

bool KXShipBay::hitsTarget(point2di corner, int x, int y, int size)
{
	// Both edges count, so the square spans size + 1 pixels. With the corner at (15, 200) and size
	// 40, x from 15 to 55 and y from 200 to 240 hit.
	return x >= corner.x && x <= corner.x + size && y >= corner.y && y <= corner.y + size;
}

bool KXShipBay::findTarget(const std::vector<std::vector<point2di>>& targets, int x, int y, int& category, int& slot)
{
	// Categories are scanned in order, then the slots within each one, so where squares overlap
	// the lowest category and slot wins.
	for (int c = 0; c < static_cast<int>(targets.size()); c++)
	{
		for (int j = 0; j < static_cast<int>(targets[c].size()); j++)
		{
			if (hitsTarget(targets[c][j], x, y, TARGET_SIZE))
			{
				category = c;
				slot = j;
				return true;
			}
		}
	}
	return false;
}

void KXShipBay::refill(KXShipObject& ship)
{
	// Runs after every fitting change, so hull, energy and shields end at the maxima the ship
	// reports after the change.
	ship.setCurHull(ship.getMaxHull());
	ship.setCurEnergy(ship.getMaxEnergy());
	ship.setCurShields(ship.getMaxShields());
}

KXShipBay::RemoveResult KXShipBay::removeFitted(KXShipObject& ship, KXInventory& storage, int category, int slot)
{
	KXShipEquipment* item = ship.getEquipment(category, slot);
	if (!item)
	{
		return REMOVE_NOTHING;
	}
	// Armour on a ship with a damaged hull is left fitted, and nothing else changes.
	if (item->getType() == EQUIP_ARMOR && ship.getCurHull() < ship.getMaxHull())
	{
		return REMOVE_HULL_DAMAGED;
	}
	// The slot is emptied first. The same item pointer then goes into storage as one unit, and the
	// ship is topped up.
	ship.removeEquipment(category, slot);
	storage.addItem(item, 1);
	refill(ship);
	return REMOVE_DONE;
}

int KXShipBay::firstEmptySlot(const KXShipObject& ship, int category)
{
	for (int j = 0; j < ship.getNumEquipment(category); j++)
	{
		if (!ship.getEquipment(category, j))
		{
			return j;
		}
	}
	return -1;
}

bool KXShipBay::equipFromStorage(KXShipObject& ship, KXInventory& storage, int line, int category, int slot)
{
	KXShipEquipment* item = storage.getShipEquipmentItem(line);
	if (!item)
	{
		return false;
	}
	// A slot of -1 means automatic: the category passed in is replaced by the item's own type, and
	// the first empty slot of that type is used.
	if (slot < 0)
	{
		category = item->getType();
		slot = firstEmptySlot(ship, category);
	}
	// With a chosen slot, this also rejects an item whose type is not the slot's category. With an
	// automatic slot, the category already matches, so only a lack of empty slots fails here.
	if (slot < 0 || slot >= ship.getNumEquipment(category) || item->getType() != category)
	{
		return false;
	}
	// An occupied slot is emptied into storage before the new item is fitted.
	if (KXShipEquipment* fitted = ship.removeEquipment(category, slot))
	{
		storage.addItem(fitted, 1);
	}
	if (!ship.setEquipment(category, slot, item))
	{
		return false;
	}
	// The unfitted item went in at the end of the storage; the chosen line
	// keeps its index.
	storage.removeItem(line, 1);
	refill(ship);
	return true;
}

bool KXShipBay::moveUnits(KXInventory& from, int line, KXInventory& to, int n)
{
	// The line is checked for range before its amount is read, and n may not be more than the line
	// holds.
	if (n < 1 || line < 0 || line >= from.getNumItems() || n > from.getItemAmount(line))
	{
		return false;
	}
	const int type = from.getItemType(line);
	const int subType = from.getItemSubType(line);
	const int id = from.getItemId(line);
	// The destination receives the units by type, subtype and id first. Only then does the source
	// lose them.
	to.addItem(type, subType, id, n);
	from.removeItem(line, n);
	return true;
}

// ---- Fitting page ----

bool KXShipBay::mouseUp(int x, int y, int button)
{
	// When no ship is found, every category is sized to zero slots, so no square can hit and the
	// selection is cleared.
	const KXShipObject* ship = getCurrentShip();
	// Keep the stored corners, sized for the ship shown.
	equipmentTargets.resize(EQUIP_LAUNCHER + 1);
	for (int c = 0; c <= EQUIP_LAUNCHER; c++)
	{
		equipmentTargets[c].resize(ship ? ship->getNumEquipment(c) : 0, point2di{0, 0});
	}
	int category = -1;
	int slot = -1;
	if (findTarget(equipmentTargets, x, y, category, slot))
	{
		setSelectedSlot(category, slot);
		return true;
	}
	setSelectedSlot(-1, -1);
	return false;
}

void KXShipBay::refreshEquipmentPage()
{
	availableEquipmentTable->clear();
	const KXStationStorage* storage = getStationInventory();
	// Each row's identifier is the storage line index, not the row number. equipSelectedEquipment
	// reads it back to find the line.
	for (int i = 0; storage && i < storage->getNumItems(); i++)
	{
		const KXShipEquipment* item =
			storage->getItemType(i) == ITEM_SHIP_EQUIPMENT ? storage->getShipEquipmentItem(i) : nullptr;
		if (item)
		{
			availableEquipmentTable->addItem({KXShipEquipmentManager::getTypeName(item->getType()), item->getName()},
											 item->getIcon(), i);
		}
	}
}

void KXShipBay::removeSelectedEquipment()
{
	KXShipObject* ship = getCurrentShip();
	KXStationStorage* storage = getStationInventory();
	if (!ship || !storage)
	{
		return;
	}
	// Only the damaged-hull case shows a warning; REMOVE_NOTHING and REMOVE_DONE both fall through
	// to the refresh.
	if (removeFitted(*ship, *storage, typeSelected, indexSelected) == REMOVE_HULL_DAMAGED)
	{
		if (GUIPage* page = ui->getPage(ui->getPageID(FITTING_PAGE)))
		{
			page->showAlert("Warning", "You must repair your ship's hull before you can remove it!", 0,
							sesNullAlertCallback);
		}
		return;
	}
	refreshEquipmentPage();
}

void KXShipBay::equipSelectedEquipment()
{
	KXShipObject* ship = getCurrentShip();
	KXStationStorage* storage = getStationInventory();
	// A negative value means no table row is selected, and then nothing is fitted.
	const int row = availableEquipmentTable->getSelected();
	if (!ship || !storage || row < 0)
	{
		return;
	}
	const int line = availableEquipmentTable->getRowIdentifier(row);
	// A slot counts as chosen only when both its category and its index are set. Otherwise the
	// item goes to the first empty slot of its own kind.
	const bool slotChosen = typeSelected >= 0 && indexSelected >= 0;
	if (equipFromStorage(*ship, *storage, line, slotChosen ? typeSelected : -1, slotChosen ? indexSelected : -1))
	{
		// A failed fit leaves the table as it was and shows no message.
		refreshEquipmentPage();
	}
}

void KXShipBay::drawSlotGrid(KXShipObject& ship)
{
	const KXGameManager* game = gameManager;
	const KXShipEquipmentManager* database = game ? game->getShipEquipment() : nullptr;
	CFont* font = ui->getFont();
	if (!database || !font)
	{
		return;
	}
	// The corner lists are allocated only when they do not have one entry for each category.
	if (static_cast<int>(equipmentTargets.size()) != EQUIP_LAUNCHER + 1)
	{
		allocEquipmentTargets();
	}
	const int f = font->fontHeight();
	const int header = game->getStationViewManager() ? game->getStationViewManager()->getHeaderHeight() : 0;
	// y grows upward from the bottom. The grid starts 10 px below the header. Each category then
	// moves y down by the font height plus 5 for its label, and by 15 plus the icon height for its
	// row. Example: height 600, header 50, font 16 gives y 540, the label at 519, and 32 px icons
	// at 472.
	int y = ui->getContextH() - 10 - header;
	const int x = 10;
	for (int c = 0; c <= EQUIP_LAUNCHER; c++)
	{
		y -= f + 5;
		font->drawStringColor(KXShipEquipmentManager::getTypeName(c), x, y, 1.0f, 1.0f, 1.0f);
		const int slots = ship.getNumEquipment(c);
		// The corners recorded here are the squares that mouseUp hit-tests until the next draw.
		equipmentTargets[c].resize(slots, point2di{0, 0});
		for (int j = 0; j < slots; j++)
		{
			const KXShipEquipment* item = ship.getEquipment(c, j);
			// An empty slot, or an item without an icon, shows the database's empty-slot icon.
			// Without any icon, 32 × 32 is assumed.
			VYXGLImage* icon = item && item->getIcon() ? item->getIcon() : database->getEmptySlotIcon();
			const int iw = icon ? icon->getWidth() : 32;
			const int ih = icon ? icon->getHeight() : 32;
			if (j == 0)
			{
				y -= 15 + ih;
			}
			// Slots run left to right with 15 px gaps; 32 px icons put them at x 15, 62 and 109.
			const int sx = 15 + j * (15 + iw);
			equipmentTargets[c][j] = {sx, y};
			// The selected slot gets a brighter frame that is 1 px larger on every side.
			if (c == typeSelected && j == indexSelected)
			{
				glColor4f(1.0f, 1.0f, 1.0f, 0.75f);
				drawRoundedRectangle(sx - 1, y - 1, iw + 12, ih + 12, 8);
			}
			else
			{
				glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
				drawRoundedRectangle(sx, y, iw + 10, ih + 10, 8);
			}
			// A dark inner panel is drawn over the frame, and the icon sits 5 px inside it.
			glColor4f(0.1f, 0.1f, 0.1f, 0.75f);
			drawRoundedRectangle(sx + 1, y + 1, iw + 8, ih + 8, 8);
			glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
			if (icon)
			{
				icon->setPos(sx + 5, y + 5);
				icon->draw();
			}
		}
	}
	// The selected slot's item, described above the ship.
	const KXShipEquipment* selected = ship.getEquipment(typeSelected, indexSelected);
	if (selected)
	{
		// The info block is centred on the first quarter of the window: a width of 1280 and a
		// block of 300 put its left edge at 320 - 150 = 170.
		const int left = static_cast<int>(0.25f * static_cast<float>(vyx->getContextWidth()) -
										  static_cast<float>(database->getInfoBlockWidth()) / 2.0f);
		database->drawInfoBlock(left, ui->getContextH() - header - 10, selected, font);
	}
}

// ---- Inventory page ----

void KXShipBay::refreshInventoryPage()
{
	stationInventoryTable->clear();
	shipInventoryTable->clear();
	const KXStationStorage* storage = getStationInventory();
	const KXShipInventoryManager* hold = currentHold();
	// Rows carry the inventory line index as their identifier, so the send buttons map a row back
	// to its line. A null inventory leaves its table empty.
	auto fill = [](GUITable* table, const KXInventory* inventory)
	{
		for (int i = 0; inventory && i < inventory->getNumItems(); i++)
		{
			const char* type = inventory->getItemTypeDescription(i);
			table->addItem({inventory->getItemName(i), type ? type : "", std::to_string(inventory->getItemAmount(i)),
							std::to_string(inventory->getItemTotalWeight(i))},
						   inventory->getItemIcon(i), i);
		}
	};
	fill(stationInventoryTable, storage);
	fill(shipInventoryTable, hold);
	char text[64];
	std::snprintf(text, sizeof(text), "%i/%i kg free", hold ? hold->getFreeWeight() : 0,
				  hold ? hold->getMaxWeight() : 0);
	freeStorageLabel->setText(text);
}

void KXShipBay::sendToShip()
{
	KXStationStorage* storage = getStationInventory();
	KXShipInventoryManager* hold = currentHold();
	const int row = stationInventoryTable->getSelected();
	if (!storage || !hold || row < 0)
	{
		return;
	}
	const int line = stationInventoryTable->getRowIdentifier(row);
	if (line < 0 || line >= storage->getNumItems())
	{
		return;
	}
	const int amount = storage->getItemAmount(line);
	const int unitWeight =
		storage->getItemWeight(storage->getItemType(line), storage->getItemSubType(line), storage->getItemId(line));
	// The room can be negative when the hold is already over its limit; transferMaximum then
	// allows 0.
	const int room = hold->getMaxWeight() - hold->getTotalWeight();
	// A single unit moves at once, without the popup, and only if it fits in the room. Otherwise
	// the button does nothing.
	if (amount == 1)
	{
		if (unitWeight <= room)
		{
			moveUnits(*storage, line, *hold, 1);
			refreshInventoryPage();
		}
		return;
	}
	// The line and the direction are remembered for acceptTransferWindow, which reads them when
	// the popup is accepted.
	transferItem = line;
	sendingToShip = true;
	sendingToStation = false;
	transferPopup->setTitle("Send Item To Ship");
	transferPopup->setAcceptButtonText("Send");
	transferPopup->setText(storage->getItemName(line));
	transferPopup->setMaxAmount(transferMaximum(amount, unitWeight, room));
	transferPopup->setCurrentAmount(0);
	transferPopup->showSendToHold(false);
	transferPopup->showAlert(true);
}

void KXShipBay::sendToStation()
{
	KXStationStorage* storage = getStationInventory();
	KXShipInventoryManager* hold = currentHold();
	const int row = shipInventoryTable->getSelected();
	if (!storage || !hold || row < 0)
	{
		return;
	}
	const int line = shipInventoryTable->getRowIdentifier(row);
	if (line < 0 || line >= hold->getNumItems())
	{
		return;
	}
	// No weight check is made toward the station, so the popup's maximum is the line's whole
	// amount.
	if (hold->getItemAmount(line) == 1)
	{
		moveUnits(*hold, line, *storage, 1);
		refreshInventoryPage();
		return;
	}
	transferItem = line;
	sendingToShip = false;
	sendingToStation = true;
	transferPopup->setTitle("Send Item To Station");
	transferPopup->setAcceptButtonText("Send");
	transferPopup->setText(hold->getItemName(line));
	transferPopup->setMaxAmount(hold->getItemAmount(line));
	transferPopup->setCurrentAmount(0);
	transferPopup->showSendToHold(false);
	transferPopup->showAlert(true);
}

void KXShipBay::acceptTransferWindow()
{
	KXStationStorage* storage = getStationInventory();
	KXShipInventoryManager* hold = currentHold();
	// A popup amount of 0 moves nothing. moveUnits rejects a remembered line that is no longer in
	// range or no longer holds n units.
	const int n = transferPopup->getCurrentAmount();
	if (storage && hold && n > 0)
	{
		if (sendingToShip)
		{
			moveUnits(*storage, transferItem, *hold, n);
		}
		else if (sendingToStation)
		{
			moveUnits(*hold, transferItem, *storage, n);
		}
	}
	// The popup is closed and both tables are rebuilt whether or not anything moved.
	transferPopup->showAlert(false);
	refreshInventoryPage();
}

void KXShipBay::cancelTransferWindow()
{
	// Cancelling leaves the remembered line and the direction flags as they are; the next send
	// sets them again.
	transferPopup->showAlert(false);
}
