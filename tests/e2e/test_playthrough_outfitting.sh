#!/usr/bin/env bash
# Outfitting at Osiwa's station with real input: the "Docking Bay" with the
# turning Shrike, its hull, shields and cargo lines and "Ship 1 of 1"; the
# fitting page, where the shields come out into storage and go back in; the
# "Ship Dealer" with a ship type's statistics; the equipment shop, where an
# engine is bought into storage (the credits drop); then "Launch".
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Whether the pixel at ($2, $3) of screenshot $1 is clearly blue (the bay's
# arrows and radial images).
is_blue()
{
	local r g b
	IFS=, read -r r g b <<<"$(pixel_at "$1" "$2" "$3")"
	[ "$b" -gt 120 ] && [ "$b" -gt $((r + 40)) ]
}
CREDITS=110x16+1170+2

new_game
dock_at_station
sleep 1

# "Docking Bay": the Shrike turning over the radial menu's ship image, the
# arrows, the statistics block and "Ship 1 of 1".
click_window 960 240
screenshot_until "$WORK_DIR/bay.png" 10 has_text "$WORK_DIR/bay.png" 590x20+600+670 || fail "no Docking Bay label"
sleep 1
screenshot "$WORK_DIR/bay.png"
sleep 1
screenshot "$WORK_DIR/bay-later.png"
crops_differ "$WORK_DIR/bay.png" 560x320+360+180 "$WORK_DIR/bay-later.png" || fail "the ship in the bay does not turn"
has_text "$WORK_DIR/bay.png" 240x20+520+570 || fail "no hull line under the ship"
has_text "$WORK_DIR/bay.png" 240x20+520+592 || fail "no shields line under the ship"
has_text "$WORK_DIR/bay.png" 240x20+520+614 || fail "no cargo line under the ship"
is_blue "$WORK_DIR/bay.png" 7 360 || fail "no left arrow"
is_blue "$WORK_DIR/bay.png" 1272 360 || fail "no right arrow"

# The radial menu's fitting option: the ship from above and its slots.
click_window 640 360
screenshot_until "$WORK_DIR/radial.png" 10 is_blue "$WORK_DIR/radial.png" 640 257 || fail "the radial menu did not open"
sleep 0.5
click_window 640 280
screenshot_until "$WORK_DIR/fitting.png" 10 has_text "$WORK_DIR/fitting.png" 60x14+8+36 || fail "no fitting page"
# Once the page has slid in.
sleep 1
screenshot "$WORK_DIR/fitting.png"
# The shields slot: "Remove" puts them in storage, listed in the table.
# The icon inside the frame (the frame itself lights up when selected).
SHIELDS_SLOT=28x28+22+344
click_window 36 358
sleep 0.5
click_window 320 699
screenshot_until "$WORK_DIR/removed.png" 10 crops_differ "$WORK_DIR/fitting.png" $SHIELDS_SLOT "$WORK_DIR/removed.png" ||
	fail "the shields were not removed"
has_text "$WORK_DIR/removed.png" 600x24+650+400 || fail "the removed shields are not listed in storage"
# The listed shields, "Equip": back in their slot, the table empty again.
click_window 800 411
sleep 0.5
click_window 960 699
screenshot_until "$WORK_DIR/equipped.png" 10 crops_differ "$WORK_DIR/removed.png" $SHIELDS_SLOT "$WORK_DIR/equipped.png" ||
	fail "the shields were not fitted again"
crops_differ "$WORK_DIR/fitting.png" $SHIELDS_SLOT "$WORK_DIR/equipped.png" && fail "other than the shields fitted in their slot"
has_text "$WORK_DIR/equipped.png" 600x24+650+400 && fail "the fitted shields are still listed in storage"

# Back through the bay to the hub, then "Ship Dealer", "Buy Ships": the
# Kukri's statistics beside the list.
click_window 1256 43
screenshot_until "$WORK_DIR/bay-again.png" 10 has_text "$WORK_DIR/bay-again.png" 240x20+520+570 || fail "not back in the bay"
sleep 1
click_window 1256 43
screenshot_until "$WORK_DIR/hub.png" 10 is_light_grey "$WORK_DIR/hub.png" 640 220 || fail "not back on the hub"
sleep 1
click_window 640 240
screenshot_until "$WORK_DIR/dealer.png" 10 is_light_grey "$WORK_DIR/dealer.png" 1200 144 || fail "no Ship Dealer"
sleep 1
click_window 640 144
screenshot_until "$WORK_DIR/buy-ships.png" 10 has_text "$WORK_DIR/buy-ships.png" 200x20+40+100 || fail "no ship list"
sleep 1
click_window 300 111
screenshot_until "$WORK_DIR/kukri.png" 10 has_text "$WORK_DIR/kukri.png" 300x200+660+400 ||
	fail "no statistics of the selected ship"
[ "$(bright_pixels "$WORK_DIR/kukri.png" 240x28+652+680)" -eq 0 ] || fail "the statistics run over the Exit button"
click_window 960 694
screenshot_until "$WORK_DIR/dealer-again.png" 10 is_light_grey "$WORK_DIR/dealer-again.png" 1200 432 || fail "not back at the dealer"
sleep 1

# "Ship Equipment": an engine selected shows its block and price; "Buy"
# lowers the credits.
click_window 640 432
screenshot_until "$WORK_DIR/shop.png" 10 has_text "$WORK_DIR/shop.png" 200x16+40+110 || fail "no equipment shop"
sleep 1
click_window 132 160
screenshot_until "$WORK_DIR/shop-selected.png" 10 has_text "$WORK_DIR/shop-selected.png" 300x80+965+120 ||
	fail "no information block for the selected item"
has_text "$WORK_DIR/shop-selected.png" 300x20+965+206 || fail "no price under the information block"
click_window 325 699
screenshot_until "$WORK_DIR/shop-bought.png" 10 crops_differ "$WORK_DIR/shop-selected.png" $CREDITS "$WORK_DIR/shop-bought.png" ||
	fail "the credits did not drop"

# "Exit" twice to the hub, then "Launch": flight.
click_window 960 699
screenshot_until "$WORK_DIR/dealer-last.png" 10 is_light_grey "$WORK_DIR/dealer-last.png" 1200 576 || fail "not back at the dealer"
sleep 1
click_window 640 576
screenshot_until "$WORK_DIR/hub-again.png" 10 is_light_grey "$WORK_DIR/hub-again.png" 640 220 || fail "not back on the hub"
sleep 1
click_window 960 480
screenshot_until "$WORK_DIR/launched.png" 30 is_yellow "$WORK_DIR/launched.png" 223 128 || fail "no flight after Launch"
echo "PASS"
