// test_language.cpp -- language lookup, start-up detection, the message table and argument texts
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "text/language.h"
#include "text/text_local.h"
#include "text/text_tables.h"

// ---- replaceable locale sources ----

static std::vector<std::string> fake_preferred;
static std::map<std::string, std::string> fake_environment;

// Locales written "language-COUNTRY" become SDL_Locale entries {language, COUNTRY}.
static std::vector<std::string> fake_parts;

static SDL_Locale *fake_preferred_fn()
{
    if (fake_preferred.empty())
        return nullptr;
    fake_parts.clear();
    for (const std::string &l : fake_preferred) {
        size_t dash = l.find('-');
        fake_parts.push_back(l.substr(0, dash));
        fake_parts.push_back(dash == std::string::npos ? "" : l.substr(dash + 1));
    }
    SDL_Locale *list = (SDL_Locale *)SDL_calloc(fake_preferred.size() + 1, sizeof(SDL_Locale));
    for (size_t i = 0; i < fake_preferred.size(); i++) {
        list[i].language = fake_parts[2 * i].c_str();
        list[i].country = fake_parts[2 * i + 1].empty() ? nullptr : fake_parts[2 * i + 1].c_str();
    }
    return list;
}

static const char *fake_variable(const char *name)
{
    auto it = fake_environment.find(name);
    return it == fake_environment.end() ? nullptr : it->second.c_str();
}

static const LocaleSources FAKE = {fake_preferred_fn, fake_variable};

struct FakeLocale {
    FakeLocale(std::vector<std::string> preferred, std::map<std::string, std::string> environment)
    {
        fake_preferred = std::move(preferred);
        fake_environment = std::move(environment);
        language_set_sources(&FAKE);
    }
    ~FakeLocale()
    {
        language_set_sources(nullptr);
        set_language(LANGUAGE_ENGLISH);
    }
};

static int index_of(const char *code)
{
    for (int i = 0; i < LANGUAGE_COUNT; i++)
        if (!strcmp(language_code(i), code))
            return i;
    return -100;
}

// Catches a lookup that mishandles case, separators, aliases or the Brazilian rule.
TEST(FindLanguage, CodesLocaleNamesAndAliases)
{
    struct Case {
        const char *text, *code;  // code null: not found
    } cases[] = {
        {"EN", "en"},       {"en", "en"},          {"EN_us", "en"},     {"pt-BR", "pt_BR"},
        {"pt_br", "pt_BR"}, {"pt_BR.UTF-8", "pt_BR"}, {"pt-bRx", "pt_BR"}, {"pt", "pt"},
        {"pt_PT", "pt"},    {"pt_B", "pt"},        {"nn_NO", "nb"},     {"no", "nb"},
        {"nb_NO.UTF-8", "nb"}, {"fo", "da"},       {"kl", "da"},        {"iw", "he"},
        {"in", "id"},       {"zh_TW", "zh"},       {"ru", "uk"},        {"de@euro", "de"},
        {"fil", nullptr},   {"", nullptr},         {nullptr, nullptr},  {"C", nullptr},
        {"POSIX", nullptr}, {"e", nullptr},        {"xx", nullptr},     {"1n", nullptr},
    };
    for (const Case &c : cases) {
        int got = find_language(c.text);
        if (c.code)
            EXPECT_EQ(got, index_of(c.code)) << (c.text ? c.text : "(null)");
        else
            EXPECT_EQ(got, -1) << (c.text ? c.text : "(null)");
    }
}

// Catches a language table out of the fixed order or with the wrong right-to-left flags.
TEST(LanguageTable, OrderCodesAndDirection)
{
    const char *order[LANGUAGE_COUNT] = {"da", "sv", "nb", "fi", "is", "en", "de", "nl", "fr", "it", "es",
                                         "pt", "pt_BR", "pl", "cs", "hu", "ro", "el", "tr", "uk", "he", "ar",
                                         "fa", "ur", "hi", "bn", "th", "vi", "id", "ko", "ja", "zh"};
    for (int i = 0; i < LANGUAGE_COUNT; i++) {
        EXPECT_STREQ(language_code(i), order[i]);
        int rtl = !strcmp(order[i], "he") || !strcmp(order[i], "ar") || !strcmp(order[i], "fa") ||
                  !strcmp(order[i], "ur");
        EXPECT_EQ(language_is_rtl(i), rtl) << order[i];
    }
}

// Catches detection that consults the sources in the wrong order or mishandles the
// Russian-locale flag.
TEST(DetectLanguage, SourcesInOrder)
{
    struct Case {
        const char *requested;
        std::vector<std::string> preferred;
        std::map<std::string, std::string> environment;
        const char *code;
        int russian;
    } cases[] = {
        {"EN", {}, {}, "en", 0},
        {"pt-BR", {"de"}, {}, "pt_BR", 0},
        {"pt", {}, {}, "pt", 0},
        {"nn_NO", {}, {}, "nb", 0},
        // a request wins over every locale; the flag then follows the environment only
        {"sv", {"de"}, {{"LANGUAGE", "fr"}}, "sv", 0},
        {"ru", {}, {}, "uk", 0},
        {"ru", {}, {{"LANG", "ru_RU.UTF-8"}}, "uk", 1},
        {"de", {"ru"}, {}, "de", 1},
        {"de", {}, {{"LANGUAGE", "ru:de"}}, "de", 1},
        {"de", {}, {{"LC_ALL", "ru_RU"}, {"LC_MESSAGES", "ru_RU"}}, "de", 0},
        {"de", {}, {{"LANG", "RU_ru"}}, "de", 0},
        // an unknown request is no request
        {"xx", {"fi"}, {}, "fi", 0},
        {nullptr, {"xx", "pt-BR", "de"}, {}, "pt", 0},
        {nullptr, {"ru-RU"}, {}, "uk", 1},
        {nullptr, {}, {{"LANGUAGE", "xx:sv:de"}, {"LANG", "fi_FI.UTF-8"}}, "sv", 0},
        {nullptr, {}, {{"LANGUAGE", ""}, {"LANG", "ru_RU.UTF-8"}}, "uk", 1},
        {nullptr, {}, {{"LANGUAGE", "::"}, {"LC_ALL", "C"}, {"LC_MESSAGES", "it_IT"}}, "it", 0},
        {nullptr, {}, {{"LC_ALL", "POSIX"}, {"LANG", "C.UTF-8"}}, "en", 0},
        {nullptr, {}, {}, "en", 0},
        {"", {}, {{"LANG", "ja_JP.UTF-8"}}, "ja", 0},
    };
    for (const Case &c : cases) {
        FakeLocale locale(c.preferred, c.environment);
        set_language(0);
        detect_language(c.requested);
        EXPECT_STREQ(language_code(current_language()), c.code) << (c.requested ? c.requested : "(none)");
        EXPECT_EQ(russian_locale(), c.russian) << (c.requested ? c.requested : "(none)");
    }
}

// Catches detection that reads past a long variable or an overlong preferred-locale list.
TEST(DetectLanguage, LongValuesAreCut)
{
    std::string long_value(300, 'x');
    long_value += ":de";  // beyond the 127 bytes that are looked at
    FakeLocale locale(std::vector<std::string>(100, "xx"), {{"LANGUAGE", long_value}, {"LANG", "nl_NL"}});
    detect_language(nullptr);
    EXPECT_STREQ(language_code(current_language()), "nl");
}

// Catches set_language accepting indices outside the table.
TEST(SetLanguage, OutOfRangeIsIgnored)
{
    set_language(3);
    for (int bad : {32, -1, 1000, -2147483647 - 1})
        set_language(bad);
    EXPECT_EQ(current_language(), 3);
    set_language(31);
    EXPECT_EQ(current_language(), 31);
    set_language(LANGUAGE_ENGLISH);
}

// Catches wrong formats or a rotation shorter than sixteen buffers.
TEST(ArgumentTexts, NumbersReferencesAndRotation)
{
    EXPECT_STREQ(number_text(-5), "-5");
    const char *ref = message_ref_text(3);
    EXPECT_EQ(ref[0], 1);
    EXPECT_EQ(ref[1], '3');
    EXPECT_EQ(ref[2], 0);
    const char *first = number_text(1234567);
    const char *kept[15];
    for (int i = 0; i < 15; i++)
        kept[i] = number_text(i);
    EXPECT_STREQ(first, "1234567");  // still valid after 15 more calls
    for (int i = 0; i < 15; i++)
        EXPECT_EQ(atoi(kept[i]), i);
    number_text(99);  // the sixteenth call takes the first buffer again
    EXPECT_STREQ(first, "99");
    EXPECT_STREQ(number_text(-2147483647 - 1), "-2147483648");
}

// Catches a message table that is not the current language's, or that answers outside its
// messages.
TEST(MessageText, CurrentLanguageAndRange)
{
    set_language(LANGUAGE_DANISH);
    EXPECT_STREQ(message_text(0), "Voks puslespil fra Varnheim");
    EXPECT_STREQ(message_text(3), "Dansk");
    EXPECT_STREQ(message_text(11), "{1} af {2} steder puslet");
    set_language(LANGUAGE_ENGLISH);
    EXPECT_STREQ(message_text(0), "Vok's Varnheim Puzzles");
    EXPECT_STREQ(message_text(1), "Слава Україні!");
    EXPECT_STREQ(message_text(6), "B: show the picture   K: edges only   T: hint   R: shuffle the pieces");
    EXPECT_STREQ(message_text(31), "Start afresh");
    EXPECT_STREQ(message_text(MESSAGE_COUNT), "");
    EXPECT_STREQ(message_text(-1), "");
    EXPECT_STREQ(message_text(1000), "");
}

// Catches a compiled message table that was not regenerated after assets/text/messages.tsv
// changed (the atlases would then show other words than the window title).
TEST(MessageText, CompiledTableEqualsTheTextFile)
{
    std::ifstream in(VOK_SOURCE_DIR "/assets/text/messages.tsv");
    ASSERT_TRUE(in.good());
    std::string line;
    int seen = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        ASSERT_NE(t2, std::string::npos) << line;
        std::string code = line.substr(0, t1);
        int n = atoi(line.substr(t1 + 1, t2 - t1 - 1).c_str());
        int lang = index_of(code.c_str());
        ASSERT_GE(lang, 0) << line;
        ASSERT_LT(n, MESSAGE_COUNT) << line;
        EXPECT_EQ(std::string(language_text[lang]->messages[n]), line.substr(t2 + 1)) << code << " " << n;
        seen++;
    }
    EXPECT_EQ(seen, LANGUAGE_COUNT * MESSAGE_COUNT);
}
