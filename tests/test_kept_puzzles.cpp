// test_kept_puzzles.cpp -- the kept unfinished puzzles: their lines, the careful reader, the
// store, its file and the merge with another running copy's puzzles
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/file_save.h"
#include "core/kept_puzzles.h"
#include "core/piece_counts.h"
#include "tests/test_support.h"

// A kept puzzle with something of everything: tabs at both ends of the range, joined groups
// led by a member that is not their lowest piece, a laid group, floats that need all nine
// digits, negative zero and a position far off the screen.
static KeptPuzzle sample_puzzle(int place, int piece_count, unsigned seed)
{
    KeptPuzzle k;
    memset(&k, 0, sizeof k);
    std::mt19937 random(seed);
    k.place = place;
    k.piece_count = piece_count;
    k.clock = 123456 + (int)(random() % 1000);
    k.edges_only = 1;
    k.show_picture = 0;
    int n = piece_count;
    for (int t = 0; t < kept_tab_count(n); t++)
        k.tabs[t] = EdgeTab{(int)(random() & 0x7fffffff), (int)(random() & 1), (int)(random() & 0x7fffffff)};
    k.tabs[0] = EdgeTab{0x7fffffff, 1, 0};
    for (int i = 0; i < n; i++) {
        std::uniform_real_distribution<float> where(-50.0f, 1050.0f);
        k.pieces[i] = KeptPiece{where(random), where(random), i, 0};
    }
    k.pieces[1].x = -0.0f;
    k.pieces[2].y = 99999.5f;
    k.pieces[3].x = 1.0f / 3.0f;
    // Pieces 4 and 5 join the group of 5; pieces 6, 7 are laid as group 7.
    k.pieces[4].group = 5;
    k.pieces[6] = KeptPiece{0, 0, 7, 1};
    k.pieces[7] = KeptPiece{0, 0, 7, 1};
    k.pieces[0] = KeptPiece{0, 0, 0, 1};
    k.placed_count = 3;
    for (int i = 0; i < n; i++)
        k.z_order[i] = i;
    std::shuffle(k.z_order, k.z_order + n, random);
    return k;
}

static std::string format_text(const KeptPuzzle &k)
{
    size_t n = kept_format(&k, nullptr, 0);
    std::string text(n + 1, '\0');
    EXPECT_EQ(kept_format(&k, &text[0], text.size()), n);
    text.resize(n);
    return text;
}

struct ReadTable {
    KeptPuzzle *entries[KEPT_TABLE_SIZE] = {};
    int count = 0;
    ~ReadTable()
    {
        for (KeptPuzzle *k : entries)
            free(k);
    }
    const KeptPuzzle *at(int place, int piece_count) const
    {
        return entries[place * PIECE_COUNT_CHOICES + piece_count_index(piece_count)];
    }
};

static void read_into(ReadTable &table, const std::string &text)
{
    table.count = kept_read_text(text.data(), text.size(), table.entries);
}

// Catches a field that the lines lose or change on the way through the file: every piece
// count, written and read back, gives the same bytes of the record.
TEST(KeptPuzzles, RoundTripForEveryPieceCount)
{
    for (int c = 0; c < PIECE_COUNT_CHOICES; c++) {
        int n = PIECE_COUNTS[c];
        KeptPuzzle k = sample_puzzle(17 + c, n, 100u + (unsigned)c);
        std::string text = format_text(k);
        ReadTable table;
        read_into(table, text);
        ASSERT_EQ(table.count, 1) << n;
        const KeptPuzzle *back = table.at(17 + c, n);
        ASSERT_TRUE(back) << n;
        EXPECT_EQ(memcmp(back, &k, sizeof k), 0) << n << " pieces:\n" << text;
        EXPECT_TRUE(std::signbit(back->pieces[1].x)) << "negative zero kept as such";
        // Formatting is the same after the trip: no drift over many saves.
        EXPECT_EQ(format_text(*back), text);
    }
}

// Catches a file that grows beyond what a puzzle needs: sizes by piece count, for the notes
// and as a guard (a 150-piece puzzle stays under 12 KB, one of 12 pieces under 1 KB).
TEST(KeptPuzzles, TextSizes)
{
    const size_t limits[PIECE_COUNT_CHOICES] = {1000, 1800, 3400, 6800, 12000};
    for (int c = 0; c < PIECE_COUNT_CHOICES; c++) {
        size_t n = format_text(sample_puzzle(0, PIECE_COUNTS[c], 7)).size();
        EXPECT_LT(n, limits[c]) << PIECE_COUNTS[c] << " pieces";
        printf("%d pieces: %zu bytes\n", PIECE_COUNTS[c], n);
    }
}

// The lines of one 12-piece puzzle, to be damaged.
static std::vector<std::string> twelve_lines()
{
    std::vector<std::string> lines;
    std::istringstream in(format_text(sample_puzzle(4, 12, 1)));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    return lines;
}

static std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &l : lines)
        text += l;
    return text;
}

// Index of the first line that starts with `word`.
static size_t line_of(const std::vector<std::string> &lines, const std::string &word)
{
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i].compare(0, word.size(), word) == 0)
            return i;
    ADD_FAILURE() << "no line " << word;
    return 0;
}

// Replaces the n-th blank-parted field (0 = the keyword) of the line that starts with word.
static void set_field(std::vector<std::string> &lines, const std::string &word, int n, const std::string &value)
{
    std::string &line = lines[line_of(lines, word)];
    size_t start = 0;
    for (int i = 0; i < n; i++)
        start = line.find(' ', start) + 1;
    size_t end = line.find_first_of(" \n", start);
    line.replace(start, end - start, value);
}

struct Damage {
    const char *what;
    std::function<void(std::vector<std::string> &)> apply;
    bool kept;  // the 12-piece puzzle is still read
    bool at_end = false;  // a cut-off file: the damaged lines are the last of the text
};

// Catches a reader that lets a damaged puzzle through (it would be played with pieces in
// impossible states, or crash) or that throws a puzzle away for lines it should skip. A
// second, whole puzzle in the same text must come through every damage.
TEST(KeptPuzzles, DamagedLines)
{
    const Damage cases[] = {
        {"nothing", [](auto &) {}, true},
        {"lines in reverse order", [](auto &l) { std::reverse(l.begin(), l.end()); }, true},
        {"foreign lines between", [](auto &l) {
             l.insert(l.begin() + 2, "rekord 4 12 0 500 Vok\n");
             l.insert(l.begin() + 3, "\n");
             l.insert(l.begin() + 4, "# a note\n");
             l.insert(l.begin() + 5, "brikker\n");
             l.insert(l.begin() + 5, std::string(5000, 'x') + "\n");
             static const char with_nul[] = "puslespil 4 12 \xff\x00 0 0\n";
             l.insert(l.begin() + 1, std::string(with_nul, sizeof with_nul - 1));
         }, true},
        {"the header missing", [](auto &l) { l.erase(l.begin() + (long)line_of(l, "puslespil")); }, false},
        {"a row of pieces missing", [](auto &l) { l.erase(l.begin() + (long)line_of(l, "brikker 4 12 1")); }, false},
        {"a grid line missing", [](auto &l) { l.erase(l.begin() + (long)line_of(l, "lodret 4 12 2")); }, false},
        {"cut off in the last line", [](auto &l) { l.back().resize(l.back().size() / 2); }, false, true},
        {"the last line without its line feed", [](auto &l) { l.back().pop_back(); }, false, true},
        {"a line twice, the same", [](auto &l) { l.push_back(l[line_of(l, "brikker 4 12 0")]); }, false},
        {"the header twice", [](auto &l) { l.push_back("puslespil 4 12 5 0 0\n"); }, false},
        {"a field too many", [](auto &l) { l[line_of(l, "orden")].insert(l[line_of(l, "orden")].size() - 1, " 3"); }, false},
        {"a field too few", [](auto &l) { set_field(l, "brikker 4 12 2", 4, ""); }, false},
        {"two blanks between fields", [](auto &l) { set_field(l, "puslespil", 3, " 9"); }, false},
        {"carriage returns", [](auto &l) { for (auto &s : l) s.insert(s.size() - 1, "\r"); }, false},
        {"a piece count not among the five", [](auto &l) { for (auto &s : l) s.replace(s.find(" 12 "), 4, " 36 "); }, false},
        {"place 100", [](auto &l) { for (auto &s : l) s.replace(s.find(" 4 12 "), 6, " 100 12 "); }, false},
        {"a negative clock", [](auto &l) { set_field(l, "puslespil", 3, "-1"); }, false},
        {"a clock beyond int", [](auto &l) { set_field(l, "puslespil", 3, "2147483648"); }, false},
        {"a switch of 2", [](auto &l) { set_field(l, "puslespil", 4, "2"); }, false},
        {"a tab number beyond RAND_MAX", [](auto &l) { set_field(l, "vandret 4 12 1", 4, "80000000+1"); }, false},
        {"a tab without its side", [](auto &l) { set_field(l, "vandret 4 12 1", 4, "1234"); }, false},
        {"a position that is not a number", [](auto &l) { set_field(l, "brikker 4 12 1", 4, "nan,3,4"); }, false},
        {"an infinite position", [](auto &l) { set_field(l, "brikker 4 12 1", 4, "1e39,3,4"); }, false},
        {"a position far beyond any window", [](auto &l) { set_field(l, "brikker 4 12 1", 4, "3,-1e6,4"); }, false},
        {"a group beyond the pieces", [](auto &l) { set_field(l, "brikker 4 12 1", 4, "3,3,12"); }, false},
        {"a group whose number has left it", [](auto &l) { set_field(l, "brikker 4 12 0", 5, "10,10,4"); }, false},
        {"a laid piece in a loose group", [](auto &l) { set_field(l, "brikker 4 12 2", 4, "5"); }, false},
        {"a drawing order with a piece twice", [](auto &l) { set_field(l, "orden", 3, "0"); set_field(l, "orden", 4, "0"); }, false},
        {"every piece laid", [](auto &l) {
             for (int r = 0; r < 3; r++)
                 for (int c = 0; c < 4; c++)
                     set_field(l, "brikker 4 12 " + std::to_string(r), 4 + c, "0");
         }, false},
    };
    std::string other = format_text(sample_puzzle(9, 24, 2));
    for (const Damage &d : cases) {
        std::vector<std::string> lines = twelve_lines();
        d.apply(lines);
        std::string text = joined(lines);
        // The other puzzle around it, some of its lines before and some after.
        size_t half = d.at_end ? other.size() : other.find('\n', other.size() / 2) + 1;
        text = other.substr(0, half) + text + other.substr(half);
        ReadTable table;
        read_into(table, text);
        EXPECT_EQ(table.at(4, 12) != nullptr, d.kept) << d.what;
        ASSERT_TRUE(table.at(9, 24)) << d.what;
        KeptPuzzle whole = sample_puzzle(9, 24, 2);
        EXPECT_EQ(memcmp(table.at(9, 24), &whole, sizeof whole), 0) << d.what;
    }
}

// Catches a reader that can be made to read outside its buffers or to hang: random bytes,
// and random cuts and flips of a real file, all end, and whatever they keep is valid.
TEST(KeptPuzzles, RandomDamageNeverBreaksTheReader)
{
    std::string good = format_text(sample_puzzle(1, 48, 3)) + format_text(sample_puzzle(2, 150, 4));
    std::mt19937 random(5);
    for (int round = 0; round < 300; round++) {
        std::string text = good;
        int flips = 1 + (int)(random() % 8);
        for (int f = 0; f < flips; f++)
            text[random() % text.size()] = (char)(random() % 256);
        if (round % 3 == 0)
            text.resize(random() % text.size());
        ReadTable table;
        read_into(table, text);
        for (const KeptPuzzle *k : table.entries)
            if (k) {
                EXPECT_LT(k->placed_count, k->piece_count);
                for (int i = 0; i < k->piece_count; i++)
                    EXPECT_LT((unsigned)k->pieces[i].group, (unsigned)k->piece_count);
            }
    }
}

//
// The store and its file
//

static std::string kept_path(const std::string &dir) { return dir + "/" + KEPT_FILE_NAME; }

static bool exists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

struct StoreTest : testing::Test {
    std::string dir = make_temp_dir();
    std::string path = kept_path(dir);
    void TearDown() override { kept_reset(); }
};

// Catches a save that does not reach the disk by the time the game ends, or that writes
// something a new start cannot read back.
TEST_F(StoreTest, SavedPuzzlesComeBackAtTheNextStart)
{
    EXPECT_EQ(kept_load(path.c_str()), FILE_MISSING);
    EXPECT_TRUE(kept_saving());
    KeptPuzzle a = sample_puzzle(3, 96, 1), b = sample_puzzle(3, 12, 2);
    kept_put(&a);
    kept_put(&b);
    kept_save();
    kept_flush();
    EXPECT_EQ(read_file(path), format_text(b) + format_text(a)) << "sorted by place, then piece count";
    kept_reset();
    EXPECT_EQ(kept_load(path.c_str()), FILE_READ);
    EXPECT_EQ(kept_count(), 2);
    ASSERT_TRUE(kept_find(3, 96));
    EXPECT_EQ(memcmp(kept_find(3, 96), &a, sizeof a), 0);
    EXPECT_FALSE(kept_find(3, 24));
}

// Catches a file left behind by a player who never leaves a puzzle unfinished: removing a
// puzzle that was never kept writes nothing, and taking the last one away removes the file.
TEST_F(StoreTest, NoFileWithoutAPuzzleUnderWay)
{
    kept_load(path.c_str());
    kept_remove(5, 12);
    kept_save();
    kept_flush();
    EXPECT_FALSE(exists(path));
    KeptPuzzle a = sample_puzzle(5, 12, 1);
    kept_put(&a);
    kept_save();
    kept_flush();
    EXPECT_TRUE(exists(path));
    kept_remove(5, 12);
    kept_save();
    kept_flush();
    EXPECT_FALSE(exists(path));
}

// Catches a save that throws away another running copy's puzzles, or lets them overwrite
// what this copy changed: the copy's own changes (kept or finished) win for their place and
// piece count, the other copy's other puzzles stay.
TEST_F(StoreTest, MergeWithAnotherCopy)
{
    KeptPuzzle mine = sample_puzzle(1, 12, 1), theirs_same = sample_puzzle(1, 12, 2);
    KeptPuzzle theirs = sample_puzzle(2, 24, 3), later = sample_puzzle(8, 48, 4), gone = sample_puzzle(6, 96, 5);
    write_file(path, format_text(gone));
    kept_load(path.c_str());
    // The other copy, since: keeps its own 1/12 and 2/24.
    write_file(path, format_text(theirs_same) + format_text(theirs) + format_text(gone));
    kept_put(&mine);
    kept_save();
    kept_flush();
    EXPECT_EQ(read_file(path), format_text(mine) + format_text(theirs) + format_text(gone));
    // This copy finishes 6/96; the other keeps 8/48 meanwhile.
    write_file(path, format_text(mine) + format_text(theirs) + format_text(gone) + format_text(later));
    kept_remove(6, 96);
    kept_save();
    kept_flush();
    EXPECT_EQ(read_file(path), format_text(mine) + format_text(theirs) + format_text(later));
    // The other copy finishes 2/24, a puzzle this copy never changed: it stays finished.
    write_file(path, format_text(mine) + format_text(later));
    kept_save();
    kept_flush();
    EXPECT_EQ(read_file(path), format_text(mine) + format_text(later));
}

// Catches the newest state lost when saves come quicker than the disk: every save asked
// for before the flush is on disk after it, the last one last.
TEST_F(StoreTest, QuickSavesEndWithTheLastState)
{
    kept_load(path.c_str());
    KeptPuzzle k = sample_puzzle(7, 150, 1);
    for (int i = 0; i < 50; i++) {
        k.clock = 1000 + i;
        kept_put(&k);
        kept_save();
    }
    kept_flush();
    EXPECT_EQ(read_file(path), format_text(k));
}

// Catches a file that is there but cannot be read being overwritten (its puzzles would be
// lost): it is never written in that run, and a file that turns unreadable at a save is
// named once on standard error.
TEST_F(StoreTest, UnreadableFileIsNeverWritten)
{
    mkdir(path.c_str(), 0755);  // a folder where the file should be
    char reason[64] = "";
    EXPECT_EQ(kept_load(path.c_str(), reason, sizeof reason), FILE_UNREADABLE);
    EXPECT_STRNE(reason, "");
    EXPECT_FALSE(kept_saving());
    KeptPuzzle k = sample_puzzle(7, 12, 1);
    kept_put(&k);
    kept_save();
    kept_flush();
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    rmdir(path.c_str());

    kept_reset();
    kept_load(path.c_str());
    mkdir(path.c_str(), 0755);
    testing::internal::CaptureStderr();
    kept_put(&k);
    kept_save();
    kept_flush();
    kept_save();
    kept_flush();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "vok-mirdal: cannot read " + path + " (a folder, not a file); the puzzles under way will not be "
                   "saved this run\n");
    EXPECT_FALSE(kept_saving());
    rmdir(path.c_str());
}

// Catches the picture mode writing the file it only shows.
TEST_F(StoreTest, ShownFileIsNeverWritten)
{
    KeptPuzzle k = sample_puzzle(5, 24, 1);
    write_file(path, format_text(k));
    kept_show_file(path.c_str());
    EXPECT_FALSE(kept_saving());
    ASSERT_TRUE(kept_find(5, 24));
    kept_remove(5, 24);
    kept_save();
    kept_flush();
    EXPECT_EQ(read_file(path), format_text(k));
}

// Catches leftovers of killed saves piling up: a save under the lock removes them.
TEST_F(StoreTest, StrayTemporaryFilesAreRemoved)
{
    write_file(path + ".Ab12Cd", "half a save");
    kept_load(path.c_str());
    KeptPuzzle k = sample_puzzle(5, 24, 1);
    kept_put(&k);
    kept_save();
    kept_flush();
    EXPECT_FALSE(exists(path + ".Ab12Cd"));
    EXPECT_TRUE(exists(path));
}
