/* refgems N SEED: writes N gem lines from SEED, byte for byte what "vlor-roll gems N --state SEED"
 * writes, in plain C: the draws, a small hand formatter and one output buffer, nothing more.
 * refgems --jewels N SEED does the same for "vlor-roll jewels N --state SEED". It is the yardstick
 * for the speed of vlor-roll. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint32_t rand_seed;

static unsigned draw(unsigned n) {
    rand_seed = rand_seed * 134775813u + 1u;
    return (unsigned)(((uint64_t)rand_seed * n) >> 32);
}

static const double values[18] = {0.1,  0.25, 0.5,   1,     5,     10,     50,     100,    500,
                                  1000, 5000, 10000, 25000, 50000, 100000, 250000, 500000, 1000000};

static const char* const headings[6] = {"ORNAMENTAL",       "SEMI-PRECIOUS", "FANCY",
                                        "FANCY (precious)", "GEM",           "GEM (precious)"};
static const unsigned sizes[6] = {12, 13, 10, 6, 9, 5};
static const char* const names[6][13] = {
    {"Azurite", "Banded Agate", "Blue Quartz", "Eye Agate", "Hematite", "Lapis Lazuli", "Malachite",
     "Moss Agate", "Obsidian", "Rhodochrosite", "Tiger Eye", "Turquoise"},
    {"Bloodstone", "Carnelian", "Chalcedony", "Chrysoprase", "Citrine", "Jasper", "Moonstone",
     "Onyx", "Rock Crystal", "Sardonyx", "Smokey Quartz", "Star Rose Quartz", "Zircon"},
    {"Amber", "Alexandrite", "Amethyst", "Chrysoberyl", "Coral", "Garnet, Red", "Jade", "Pearl",
     "Spinel, deep green", "Tourmaline"},
    {"Aquamarine", "Garnet, violet", "Pearl, black", "Peridot", "Spinel, deep blue", "Topaz"},
    {"Black Opal", "Emerald", "Fire Opal", "Opal", "Oriental Amethyst", "Oriental Topaz",
     "Sapphire", "Star Ruby", "Star Sapphire"},
    {"Black Sapphire", "Diamond", "Jacinth", "Oriental Emerald", "Ruby"},
};

static int advance;
static int doubled, raised, lowered;

static void step_down(void) {
    if (advance <= -5) return;
    --advance;
    switch (draw(10)) {
    case 0: step_down(); break;
    case 2: doubled = 1; break;
    case 3: raised = 1; break;
    case 9: lowered = 1; break;
    }
}

static void step_up(void) {
    if (advance >= 7) return;
    ++advance;
    switch (draw(10)) {
    case 1: step_up(); break;
    case 2: doubled = 1; break;
    case 3: raised = 1; break;
    }
}

static char out[1 << 16];
static size_t used;

static void flush_out(void) {
    if (fwrite(out, 1, used, stdout) != used) {
        perror("refgems");
        exit(1);
    }
    used = 0;
}

static void put(const char* s, size_t n) {
    if (used + n > sizeof out) flush_out();
    memcpy(out + used, s, n);
    used += n;
}

static void put_text(const char* s) { put(s, strlen(s)); }

/* v with one decimal, halves up (0.25 shows as 0.3), right-aligned in width characters. */
static void put_tenths(double v, int width) {
    unsigned long long t = (unsigned long long)floor(v * 10.0 + 0.5);
    char digits[32];
    int n = 0;
    digits[n++] = (char)('0' + t % 10);
    digits[n++] = '.';
    t /= 10;
    do {
        digits[n++] = (char)('0' + t % 10);
        t /= 10;
    } while (t != 0);
    char field[32];
    int len = 0;
    for (; len < width - n; ++len) field[len] = ' ';
    while (n > 0) field[len++] = digits[--n];
    put(field, (size_t)len);
}

static void put_int(int v) {
    char digits[16];
    int n = 0;
    unsigned u = v < 0 ? (unsigned)-v : (unsigned)v;
    do {
        digits[n++] = (char)('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (v < 0) digits[n++] = '-';
    char field[16];
    int len = 0;
    while (n > 0) field[len++] = digits[--n];
    put(field, (size_t)len);
}

/* v right-aligned in width characters. */
static void put_aligned_int(long v, int width) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v != 0);
    char field[32];
    int len = 0;
    for (; len < width - n; ++len) field[len] = ' ';
    while (n > 0) field[len++] = digits[--n];
    put(field, (size_t)len);
}

static unsigned dice(unsigned m, unsigned n) {
    unsigned sum = 0;
    for (unsigned i = 0; i < m; ++i) sum += draw(n) + 1;
    return sum;
}

static const struct {
    int base;
    unsigned m, n;
    const char* kind;
} jewel_classes[7] = {
    {100, 1, 10, "Ivory or wrought Silver"}, {100, 2, 6, "Wrought Silver and Gold"},
    {100, 3, 6, "Wrought Gold\t"},           {100, 5, 6, "Jade, Coral, or wrought Platinum"},
    {1000, 1, 6, "Silver, with gems\t"},     {1000, 2, 4, "Gold, with gems\t"},
    {1000, 2, 6, "Platinum, with gems"},
};

static void write_jewels(unsigned long long count) {
    for (unsigned long long i = 0; i < count; ++i) {
        unsigned r = dice(1, 100);
        int cls = r <= 10   ? 1
                  : r <= 20 ? 2
                  : r <= 40 ? 3
                  : r <= 50 ? 4
                  : r <= 70 ? 5
                  : r <= 90 ? 6
                            : 7;
        int upgrades = 0;
        while (dice(1, 10) == 1 && cls + upgrades < 7) ++upgrades;
        cls += upgrades;
        long bonus = 0;
        if (jewel_classes[cls - 1].base == 1000 && dice(1, 8) == 1) {
            bonus = 5000;
            while (dice(1, 6) == 1 && bonus < 640000) bonus *= 2;
        }
        long value = (long)dice(jewel_classes[cls - 1].m, jewel_classes[cls - 1].n) *
                         jewel_classes[cls - 1].base +
                     bonus;
        put_aligned_int(value, 10);
        put("\t", 1);
        put_text(jewel_classes[cls - 1].kind);
        put("\t", 1);
        put_int(upgrades);
        put("\t", 1);
        put_aligned_int(bonus, 0);
        put("\n", 1);
    }
}

static void write_gems(unsigned long long count) {
    for (unsigned long long i = 0; i < count; ++i) {
        advance = 0;
        doubled = raised = lowered = 0;
        unsigned r = draw(100);
        int cls = r < 25 ? 6 : r < 50 ? 7 : r < 70 ? 8 : r < 90 ? 9 : r < 99 ? 10 : 11;
        switch (draw(10)) {
        case 0: step_down(); break;
        case 1: step_up(); break;
        case 2: doubled = 1; break;
        case 3: raised = 1; break;
        case 9: lowered = 1; break;
        }
        double adjust = 1.0;
        if (doubled) adjust = 2.0;
        if (raised) adjust = 1.0 + (draw(6) + 1) * 0.1;
        if (lowered) adjust = 1.0 - (draw(4) + 1) * 0.1;
        int k = cls + advance;
        double value = values[k - 1] * adjust;
        int c = k < 6 ? 6 : k > 11 ? 11 : k;
        int n = c - 6;
        const char* name = names[n][draw(sizes[n])];
        put_tenths(value, 10);
        put("\t", 1);
        put_text(headings[n]);
        put("\t", 1);
        put_text(name);
        put("\t", 1);
        put_int(advance);
        put("\t", 1);
        put_tenths(adjust, 5);
        put("\n", 1);
    }
}

int main(int argc, char** argv) {
    int jewels = argc == 4 && strcmp(argv[1], "--jewels") == 0;
    if (argc != 3 + jewels) {
        fprintf(stderr, "usage: refgems [--jewels] N SEED\n");
        return 2;
    }
    unsigned long long count = strtoull(argv[1 + jewels], NULL, 10);
    rand_seed = (uint32_t)strtoul(argv[2 + jewels], NULL, 10);
    if (jewels)
        write_jewels(count);
    else
        write_gems(count);
    flush_out();
    if (fflush(stdout) != 0 || ferror(stdout)) {
        perror("refgems");
        return 1;
    }
    return 0;
}
