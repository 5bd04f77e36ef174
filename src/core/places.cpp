// places.cpp -- the 100 sights of Varnheim; the rows are generated from assets/places.tsv
// by tools/map/place_table.py
#include "core/places.h"

const Place PLACES[PLACE_COUNT] = {
#include "core/place_table.inc"
};
