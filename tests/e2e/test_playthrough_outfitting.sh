#!/usr/bin/env bash
# Outfitting at Osiwa's station with real input: the "Docking Bay" with the
# turning Shrike, its hull, shields and cargo lines and "Ship 1 of 1"; the
# fitting page, where the shields come out into storage and go back in; the
# "Ship Dealer" with a ship type's statistics; the equipment shop, where an
# engine is bought into storage (the credits drop); then "Launch".
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

no_text()
{
	! has_text "$@"
}
# The bay's radial menu, its options lit blue round the ship; the fitting
# page with its slot names down the left.
radial_open()
{
	is_blue "$1" 640 257
}
fitting_page()
{
	has_text "$1" 60x14+8+36
}
# Whether the pixel at ($2, $3) of screenshot $1 is clearly blue (the bay's
# arrows and radial images).
is_blue()
{
	local r g b
	IFS=, read -r r g b <<<"$(pixel_at "$1" "$2" "$3")"
	[ "$b" -gt 120 ] && [ "$b" -gt $((r + 40)) ]
}
CREDITS=110x16+1170+2
# Where the pages settle: the bay's lines under its turning ship, the
# fitting page's slots, and any other station page below the header.
BAY=1280x50+0+660
SLOTS=200x320+0+30
PAGE=1280x680+0+40

new_game
dock_at_station

# "Docking Bay": the Shrike turning over the radial menu's ship image, the
# arrows, the statistics block and "Ship 1 of 1".
click_window 960 240
wait_for_page "$WORK_DIR/bay.png" "the Docking Bay label" $BAY has_text "$WORK_DIR/bay.png" 590x20+600+670
cp "$WORK_DIR/bay.png" "$WORK_DIR/bay-first.png"
wait_for_screen "$WORK_DIR/bay-later.png" "the ship in the bay to turn" \
	crops_differ "$WORK_DIR/bay-first.png" 560x320+360+180 "$WORK_DIR/bay-later.png"
has_text "$WORK_DIR/bay.png" 240x20+520+570 || fail "no hull line under the ship"
has_text "$WORK_DIR/bay.png" 240x20+520+592 || fail "no shields line under the ship"
has_text "$WORK_DIR/bay.png" 240x20+520+614 || fail "no cargo line under the ship"
is_blue "$WORK_DIR/bay.png" 7 360 || fail "no left arrow"
is_blue "$WORK_DIR/bay.png" 1272 360 || fail "no right arrow"

# The radial menu's fitting option: the ship from above and its slots.
click_window 640 360
wait_for_screen "$WORK_DIR/radial.png" "the radial menu" radial_open "$WORK_DIR/radial.png"
click_for_page 640 280 "$WORK_DIR/fitting.png" "the fitting page" radial_open fitting_page
wait_still "$WORK_DIR/fitting.png" $SLOTS
# The shields slot: "Remove" puts them in storage, listed in the table.
# The icon inside the frame (the frame itself lights up when selected).
SHIELDS_SLOT=28x28+22+344
click_to_change 36 358 "$WORK_DIR/shields-picked.png" 40x40+16+338
click_window 320 699
wait_for_screen "$WORK_DIR/removed.png" "the shields to be removed" \
	crops_differ "$WORK_DIR/fitting.png" $SHIELDS_SLOT "$WORK_DIR/removed.png"
wait_for_screen "$WORK_DIR/removed.png" "the removed shields listed in storage" has_text "$WORK_DIR/removed.png" 600x24+650+400
# The listed shields, "Equip": back in their slot, the table empty again.
click_to_change 800 411 "$WORK_DIR/stored-picked.png" 600x24+650+400
click_window 960 699
wait_for_screen "$WORK_DIR/equipped.png" "the shields to be fitted again" \
	crops_differ "$WORK_DIR/removed.png" $SHIELDS_SLOT "$WORK_DIR/equipped.png"
crops_differ "$WORK_DIR/fitting.png" $SHIELDS_SLOT "$WORK_DIR/equipped.png" && fail "other than the shields fitted in their slot"
wait_for_screen "$WORK_DIR/equipped.png" "the fitted shields to leave storage" no_text "$WORK_DIR/equipped.png" 600x24+650+400

# Back through the bay to the hub, then "Ship Dealer", "Buy Ships": the
# Kukri's statistics beside the list.
click_window 1256 43
wait_for_page "$WORK_DIR/bay-again.png" "the bay again" $BAY has_text "$WORK_DIR/bay-again.png" 240x20+520+570
click_window 1256 43
wait_for_page "$WORK_DIR/hub.png" "the hub again" $PAGE is_light_grey "$WORK_DIR/hub.png" 640 220
click_window 640 240
wait_for_page "$WORK_DIR/dealer.png" "the Ship Dealer" $PAGE is_light_grey "$WORK_DIR/dealer.png" 1200 144
click_window 640 144
wait_for_page "$WORK_DIR/buy-ships.png" "the ship list" 500x640+0+40 has_text "$WORK_DIR/buy-ships.png" 200x20+40+100
click_window 300 111
wait_for_screen "$WORK_DIR/kukri.png" "the statistics of the selected ship" has_text "$WORK_DIR/kukri.png" 300x200+660+400
wait_still "$WORK_DIR/kukri.png" 500x640+0+40
[ "$(bright_pixels "$WORK_DIR/kukri.png" 240x28+652+680)" -eq 0 ] || fail "the statistics run over the Exit button"
click_window 960 694
wait_for_page "$WORK_DIR/dealer-again.png" "the dealer again" $PAGE is_light_grey "$WORK_DIR/dealer-again.png" 1200 432

# "Ship Equipment": an engine selected shows its block and price; "Buy"
# lowers the credits.
click_window 640 432
wait_for_page "$WORK_DIR/shop.png" "the equipment shop" $PAGE has_text "$WORK_DIR/shop.png" 200x16+40+110
click_window 132 160
wait_for_screen "$WORK_DIR/shop-selected.png" "the information block of the selected item" \
	has_text "$WORK_DIR/shop-selected.png" 300x80+965+120
wait_for_screen "$WORK_DIR/shop-selected.png" "the price under the information block" \
	has_text "$WORK_DIR/shop-selected.png" 300x20+965+206
click_window 325 699
wait_for_screen "$WORK_DIR/shop-bought.png" "the credits to drop" \
	crops_differ "$WORK_DIR/shop-selected.png" $CREDITS "$WORK_DIR/shop-bought.png"

# "Exit" twice to the hub, then "Launch": flight.
click_window 960 699
wait_for_page "$WORK_DIR/dealer-last.png" "the dealer after the shop" $PAGE is_light_grey "$WORK_DIR/dealer-last.png" 1200 576
click_window 640 576
wait_for_page "$WORK_DIR/hub-again.png" "the hub after the dealer" $PAGE is_light_grey "$WORK_DIR/hub-again.png" 640 220
click_window 960 480
wait_for_screen "$WORK_DIR/launched.png" "flight after Launch" hud_shown "$WORK_DIR/launched.png"
echo "PASS"
