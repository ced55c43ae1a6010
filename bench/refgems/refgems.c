/* refgems N SEED: writes N gem lines from SEED, byte for byte what "vlor-roll gems N --state SEED"
 * writes, in plain C as lean as it comes: the draws, values in whole thousandths, fields written
 * straight into one output buffer whose room is checked once a line.
 * refgems --jewels N SEED does the same for "vlor-roll jewels N --state SEED", and
 * refgems --dice M N COUNT SEED for "vlor-roll dice M N --count COUNT --state SEED": a loop of
 * the same generator's draws. They are the yardsticks for the speed of vlor-roll. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The whole state of the generator. main sets it once from SEED and each draw moves it on, so the
   output depends on the number and order of draws; adding, dropping or swapping one changes what
   follows. */
static uint32_t rand_seed;

static unsigned draw(unsigned n) {
    /* Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The result scales the
       state to 0 to n - 1. From state 0 the first step gives 1; the second gives 134775814, and
       draw(100) then returns 13477581400 >> 32, which is 3. */
    rand_seed = rand_seed * 134775813u + 1u;
    /* The product needs 64 bits; in 32 bits the high part, which is the result, would be lost. */
    return (unsigned)(((uint64_t)rand_seed * n) >> 32);
}

/* The value table in hundredths: times a factor in tenths, a value in whole thousandths. */
static const uint32_t hundredths[18] = {10,      25,      50,       100,      500,      1000,
                                        5000,    10000,   50000,    100000,   500000,   1000000,
                                        2500000, 5000000, 10000000, 25000000, 50000000, 100000000};

struct text {
    const char* s;
    size_t n;
};
/* The length comes from sizeof, less the closing zero, so x must be a string literal; a pointer
   would give the size of the pointer. */
#define TEXT(x)                                                                                    \
    { x, sizeof(x) - 1 }

static const struct text headings[6] = {TEXT("ORNAMENTAL"), TEXT("SEMI-PRECIOUS"),
                                        TEXT("FANCY"),      TEXT("FANCY (precious)"),
                                        TEXT("GEM"),        TEXT("GEM (precious)")};
/* The number of names filled in each row of the table below. Shorter rows are padded with null
   entries, so a draw must be bounded by this number, and a name added to a row must be counted
   here. */
static const unsigned sizes[6] = {12, 13, 10, 6, 9, 5};
static const struct text names[6][13] = {
    {TEXT("Azurite"), TEXT("Banded Agate"), TEXT("Blue Quartz"), TEXT("Eye Agate"),
     TEXT("Hematite"), TEXT("Lapis Lazuli"), TEXT("Malachite"), TEXT("Moss Agate"),
     TEXT("Obsidian"), TEXT("Rhodochrosite"), TEXT("Tiger Eye"), TEXT("Turquoise")},
    {TEXT("Bloodstone"), TEXT("Carnelian"), TEXT("Chalcedony"), TEXT("Chrysoprase"),
     TEXT("Citrine"), TEXT("Jasper"), TEXT("Moonstone"), TEXT("Onyx"), TEXT("Rock Crystal"),
     TEXT("Sardonyx"), TEXT("Smokey Quartz"), TEXT("Star Rose Quartz"), TEXT("Zircon")},
    {TEXT("Amber"), TEXT("Alexandrite"), TEXT("Amethyst"), TEXT("Chrysoberyl"), TEXT("Coral"),
     TEXT("Garnet, Red"), TEXT("Jade"), TEXT("Pearl"), TEXT("Spinel, deep green"),
     TEXT("Tourmaline")},
    {TEXT("Aquamarine"), TEXT("Garnet, violet"), TEXT("Pearl, black"), TEXT("Peridot"),
     TEXT("Spinel, deep blue"), TEXT("Topaz")},
    {TEXT("Black Opal"), TEXT("Emerald"), TEXT("Fire Opal"), TEXT("Opal"),
     TEXT("Oriental Amethyst"), TEXT("Oriental Topaz"), TEXT("Sapphire"), TEXT("Star Ruby"),
     TEXT("Star Sapphire")},
    {TEXT("Black Sapphire"), TEXT("Diamond"), TEXT("Jacinth"), TEXT("Oriental Emerald"),
     TEXT("Ruby")},
};

/* Net steps from the class first drawn, kept within -5 to 7. With first classes 6 to 11 this holds
   the final class to 1 to 18, the extent of the value table. */
static int advance;
static int doubled, raised, lowered;

/* Moves one class down and draws again: 0 steps further, 2, 3 and 9 set a flag, the rest end the
   chain. Draws of 0, 0 and 5, the first made by write_gems, leave advance at -2. At the limit it
   returns without a draw. */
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

/* The mirror of step_down, but here 1 is the draw that steps on, and 9 ends the chain without
   setting lowered. */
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

/* Room for the longest line, checked once a line; the fields are written at p. */
static char* line_start(void) {
    /* Leaves at least 128 bytes free. A gem line takes at most 56, so the put functions need no
       checks of their own; a longer field or table entry must still fit. */
    if (used > sizeof out - 128) flush_out();
    return out + used;
}

/* v right-aligned in 10 characters, with a point before the last digit when tenths. */
static char* put_value(char* p, unsigned long v, int tenths) {
    /* Digits are written backwards from the right edge. The loop runs at least once, so 3 in
       tenths gives "0.3" rather than ".3". Nothing stops a value wider than 10 characters from
       running past p. */
    char* f = p + 10;
    if (tenths) {
        *--f = (char)('0' + v % 10);
        *--f = '.';
        v /= 10;
    }
    do {
        *--f = (char)('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (f > p) *--f = ' ';
    return p + 10;
}

static char* put_text(char* p, struct text t) {
    memcpy(p, t.s, t.n);
    return p + t.n;
}

static char* put_number(char* p, unsigned long v) {
    char digits[24];
    int n = 0;
    /* The digits come out lowest first and are then copied in reverse; 0 still yields one digit. */
    do {
        digits[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0) *p++ = digits[--n];
    return p;
}

static unsigned dice(unsigned m, unsigned n) {
    unsigned sum = 0;
    for (unsigned i = 0; i < m; ++i) sum += draw(n) + 1;
    return sum;
}

static const struct {
    unsigned base;
    unsigned m, n;
    struct text kind;
} jewel_classes[7] = {
    {100, 1, 10, TEXT("Ivory or wrought Silver")},
    {100, 2, 6, TEXT("Wrought Silver and Gold")},
    {100, 3, 6, TEXT("Wrought Gold\t")},
    {100, 5, 6, TEXT("Jade, Coral, or wrought Platinum")},
    {1000, 1, 6, TEXT("Silver, with gems\t")},
    {1000, 2, 4, TEXT("Gold, with gems\t")},
    {1000, 2, 6, TEXT("Platinum, with gems")},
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
        /* The die is rolled before the class is tested, so class 7 uses up a draw too. Swapping
           the two conditions would shift the later draws. */
        int upgrades = 0;
        while (dice(1, 10) == 1 && cls + upgrades < 7) ++upgrades;
        cls += upgrades;
        unsigned long bonus = 0;
        /* Only classes with base 1000 roll for a bonus. It doubles from 5000 and reaches 640000
           after seven doublings; there too the die is rolled before the limit is tested. */
        if (jewel_classes[cls - 1].base == 1000 && dice(1, 8) == 1) {
            bonus = 5000;
            while (dice(1, 6) == 1 && bonus < 640000) bonus *= 2;
        }
        unsigned long value =
            (unsigned long)dice(jewel_classes[cls - 1].m, jewel_classes[cls - 1].n) *
                jewel_classes[cls - 1].base +
            bonus;
        char* p = line_start();
        char* start = p;
        p = put_value(p, value, 0);
        *p++ = '\t';
        p = put_text(p, jewel_classes[cls - 1].kind);
        *p++ = '\t';
        *p++ = (char)('0' + upgrades);
        *p++ = '\t';
        p = put_number(p, bonus);
        *p++ = '\n';
        used += (size_t)(p - start);
    }
}

static void write_gems(unsigned long long count) {
    for (unsigned long long i = 0; i < count; ++i) {
        /* The step functions leave their results in these globals, so they are cleared for each
           gem. */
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
        /* At most one flag is set, as a chain ends at the first draw that is not a further step.
           Raised gives 11 to 16 tenths, lowered 6 to 9. */
        unsigned adjust = 10; /* in tenths */
        if (doubled) adjust = 20;
        if (raised) adjust = 10 + draw(6) + 1;
        if (lowered) adjust = 10 - draw(4) - 1;
        int k = cls + advance;
        /* Thousandths to tenths, halves up: 0.25 shows as 0.3. */
        unsigned long value = ((unsigned long)hundredths[k - 1] * adjust + 50) / 100;
        /* The value follows k over the whole table, but headings and names exist only for classes
           6 to 11. Class 6 with advance -2 has the value of class 4 and a name from the first row. */
        int c = k < 6 ? 6 : k > 11 ? 11 : k;
        int n = c - 6;
        const struct text name = names[n][draw(sizes[n])];
        char* p = line_start();
        char* start = p;
        p = put_value(p, value, 1);
        *p++ = '\t';
        p = put_text(p, headings[n]);
        *p++ = '\t';
        p = put_text(p, name);
        *p++ = '\t';
        if (advance < 0) *p++ = '-';
        *p++ = (char)('0' + (advance < 0 ? -advance : advance));
        *p++ = '\t';
        *p++ = ' ';
        *p++ = ' ';
        *p++ = (char)('0' + adjust / 10);
        *p++ = '.';
        *p++ = (char)('0' + adjust % 10);
        *p++ = '\n';
        used += (size_t)(p - start);
    }
}

static void write_dice(unsigned m, unsigned n, unsigned long long count) {
    for (unsigned long long i = 0; i < count; ++i) {
        unsigned long long sum = 0;
        for (unsigned d = 0; d < m; ++d) sum += draw(n) + 1;
        char* p = line_start();
        char* start = p;
        p = put_number(p, (unsigned long)sum);
        *p++ = '\n';
        used += (size_t)(p - start);
    }
}

int main(int argc, char** argv) {
    if (argc == 6 && strcmp(argv[1], "--dice") == 0) {
        rand_seed = (uint32_t)strtoul(argv[5], NULL, 10);
        write_dice((unsigned)strtoul(argv[2], NULL, 10), (unsigned)strtoul(argv[3], NULL, 10),
                   strtoull(argv[4], NULL, 10));
    } else {
        /* jewels is 0 or 1 and doubles as the shift of the operands' positions. */
        int jewels = argc == 4 && strcmp(argv[1], "--jewels") == 0;
        if (argc != 3 + jewels) {
            fprintf(stderr, "usage: refgems [--jewels] N SEED | refgems --dice M N COUNT SEED\n");
            return 2;
        }
        unsigned long long count = strtoull(argv[1 + jewels], NULL, 10);
        rand_seed = (uint32_t)strtoul(argv[2 + jewels], NULL, 10);
        if (jewels)
            write_jewels(count);
        else
            write_gems(count);
    }
    flush_out();
    /* Output may still sit in stdio's buffer, so a failed write can first show here. */
    if (fflush(stdout) != 0 || ferror(stdout)) {
        perror("refgems");
        return 1;
    }
    return 0;
}
