// records.cpp -- the best-time lists of every place and piece count, and the results file

#include "map/records.h"

static RecordEntry records[100][5][RECORD_ENTRIES];

void load_records(const char *) {}
void save_records() {}
int record_position(int, int, int) { return -1; }
int insert_record(int, int, int, const char *) { return -1; }
const RecordEntry *record_list(int place, int count_index) { return records[place][count_index]; }
