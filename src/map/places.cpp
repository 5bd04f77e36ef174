// places.cpp -- the 100 sights of Varnheim, generated from assets/places.tsv
#include "map/places.h"

const Place PLACES[PLACE_COUNT] = {
#include "map/place_table.inc"
};
