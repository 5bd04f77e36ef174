// test_places.cpp -- the figures the map screen relies on in the table of the 100 sights
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/places.h"

static float place_offset(const Place &p) {
    return std::hypot(p.marker_x - p.location_x, p.marker_y - p.location_y);
}

static float marker_distance(const Place &a, const Place &b) {
    return std::hypot(a.marker_x - b.marker_x, a.marker_y - b.marker_y);
}

// A coordinate typed with a stray digit (547.05) or written without its f suffix rounding
// differently from the table's one-decimal text would show here.
static bool is_tenth(float v) {
    return std::nearbyint(v * 10.0f) / 10.0f == v;
}

// Catches a row whose telling figures (palace, river temple, seaside cluster, festival) drifted.
TEST(Places, TellingRowsAreExact) {
    struct Row { int place; float lx, ly, mx, my; };
    const Row rows[] = {
        {0, 552.0f, 272.1f, 547.0f, 260.0f},
        {1, 547.2f, 285.3f, 539.8f, 291.6f},
        {4, 508.8f, 293.0f, 508.8f, 293.0f},
        {26, 158.4f, 418.2f, 134.5f, 424.8f},
        {99, 565.6f, 253.3f, 564.8f, 244.7f},
    };
    for (const Row &r : rows) {
        const Place &p = PLACES[r.place];
        EXPECT_EQ(p.location_x, r.lx) << "place " << r.place;
        EXPECT_EQ(p.location_y, r.ly) << "place " << r.place;
        EXPECT_EQ(p.marker_x, r.mx) << "place " << r.place;
        EXPECT_EQ(p.marker_y, r.my) << "place " << r.place;
    }
    EXPECT_EQ(PLACES[5].marker_x, 590.0f);
    EXPECT_EQ(PLACES[5].marker_y, 293.0f);
    EXPECT_EQ(PLACES[46].marker_y, 220.9f);
    EXPECT_EQ(PLACES[48].marker_y, 220.9f);
    EXPECT_NEAR(marker_distance(PLACES[46], PLACES[48]), 21.1f, 1e-3f);
}

// Catches a coordinate off the tenth grid, outside the map's range, or a range end not reached.
TEST(Places, CoordinatesOnTenthGridSpanTheCountry) {
    float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
    for (int i = 0; i < PLACE_COUNT; i++) {
        const Place &p = PLACES[i];
        const float xs[] = {p.location_x, p.marker_x};
        const float ys[] = {p.location_y, p.marker_y};
        for (int k = 0; k < 2; k++) {
            EXPECT_TRUE(is_tenth(xs[k])) << "place " << i << " x " << xs[k];
            EXPECT_TRUE(is_tenth(ys[k])) << "place " << i << " y " << ys[k];
            min_x = std::fmin(min_x, xs[k]);
            max_x = std::fmax(max_x, xs[k]);
            min_y = std::fmin(min_y, ys[k]);
            max_y = std::fmax(max_y, ys[k]);
        }
    }
    EXPECT_EQ(min_x, 58.8f);
    EXPECT_EQ(max_x, 955.2f);
    EXPECT_EQ(min_y, 71.0f);
    EXPECT_EQ(max_y, 705.1f);
}

// Catches a wrong number of leader lines or a marker pushed too far from (or barely off) its sight.
TEST(Places, MarkerOffsets) {
    int equal = 0;
    float min_offset = 1e9f, max_offset = 0.0f;
    for (int i = 0; i < PLACE_COUNT; i++) {
        const Place &p = PLACES[i];
        if (p.location_x == p.marker_x && p.location_y == p.marker_y) {
            equal++;
            continue;
        }
        float d = place_offset(p);
        min_offset = std::fmin(min_offset, d);
        max_offset = std::fmax(max_offset, d);
    }
    EXPECT_EQ(equal, 36);
    EXPECT_NEAR(min_offset, 0.7f, 0.05f);
    EXPECT_NEAR(max_offset, 24.8f, 0.05f);
    EXPECT_GE(min_offset, 0.65f);
    EXPECT_LE(max_offset, 24.85f);
}

// Catches markers so close that one hides the other or cannot be clicked, and a table so sparse
// that the nearest-marker rule never has to choose.
TEST(Places, MarkersStayApartButCrowd) {
    int crowded_pairs = 0;
    for (int i = 0; i < PLACE_COUNT; i++)
        for (int j = i + 1; j < PLACE_COUNT; j++) {
            float d = marker_distance(PLACES[i], PLACES[j]);
            EXPECT_GE(d, 21.0f - 1e-3f) << "places " << i << " and " << j;
            if (d < 36.0f)
                crowded_pairs++;
        }
    EXPECT_GE(crowded_pairs, 30);
}

// The map's hit test: nearest marker within 18 px, lower place on ties.
static int place_at(int x, int y) {
    int hovered = -1;
    float best = 324.0f;
    for (int p = 0; p < PLACE_COUNT; p++) {
        float dx = (float)x - PLACES[p].marker_x, dy = (float)y - PLACES[p].marker_y;
        float d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            hovered = p;
        }
    }
    return hovered;
}

// Catches a table under which the map picture's scripted pointer would miss: the hover at
// (594, 452) must name a place and the click at (590, 293) must open place 5.
TEST(Places, ScriptedMapPointerFindsPlaces) {
    EXPECT_EQ(place_at(590, 293), 5);
    EXPECT_GE(place_at(594, 452), 0);
}

static bool utf8_allowed(const char *s, std::string *why) {
    // ASCII printable, or one of æ ø å Æ Ø Å (two bytes) or the en dash (three bytes)
    static const char *extra[] = {"æ", "ø", "å", "Æ", "Ø", "Å", "–"};
    while (*s) {
        unsigned char c = (unsigned char)*s;
        if (c >= 0x20 && c < 0x7f) {
            s++;
            continue;
        }
        bool ok = false;
        for (const char *e : extra) {
            size_t n = std::strlen(e);
            if (std::strncmp(s, e, n) == 0) {
                s += n;
                ok = true;
                break;
            }
        }
        if (!ok) {
            *why = "byte " + std::to_string(c);
            return false;
        }
    }
    return true;
}

// Catches names the glyph font cannot draw, names that overflow the label, and duplicates.
TEST(Places, NamesFitTheGlyphFont) {
    std::set<std::string> seen;
    for (int i = 0; i < PLACE_COUNT; i++) {
        const char *name = PLACES[i].name;
        ASSERT_NE(name, nullptr) << "place " << i;
        size_t n = std::strlen(name);
        EXPECT_GE(n, 7u) << name;
        EXPECT_LE(n, 39u) << name;
        std::string why;
        EXPECT_TRUE(utf8_allowed(name, &why)) << name << ": " << why;
        EXPECT_NE(name[0], ' ') << name;
        EXPECT_NE(name[n - 1], ' ') << name;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
    }
}

// Catches a table compiled from a stale place_table.inc after assets/places.tsv was edited
// without running tools/map/make_map.py (or place_table.py).
TEST(Places, CompiledTableMatchesTheSheet) {
    FILE *f = std::fopen(VOK_SOURCE_DIR "/assets/places.tsv", "r");
    ASSERT_NE(f, nullptr);
    char line[1024];
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);  // header
    int rows = 0;
    while (std::fgets(line, sizeof line, f)) {
        char name[64];
        int number;
        float lx, ly, mx, my;
        if (std::sscanf(line, "%d\t%63[^\t]\t%f\t%f\t%f\t%f", &number, name, &lx, &ly, &mx, &my) != 6)
            continue;
        ASSERT_EQ(number, rows);
        ASSERT_LT(number, PLACE_COUNT);
        const Place &p = PLACES[number];
        EXPECT_STREQ(p.name, name);
        EXPECT_EQ(p.location_x, lx) << number;
        EXPECT_EQ(p.location_y, ly) << number;
        EXPECT_EQ(p.marker_x, mx) << number;
        EXPECT_EQ(p.marker_y, my) << number;
        rows++;
    }
    std::fclose(f);
    EXPECT_EQ(rows, PLACE_COUNT);
}
