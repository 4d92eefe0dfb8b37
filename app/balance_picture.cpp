/*
 * Draws the balance report as one picture of fixed size. The runs are summarised per level and
 * player; the summaries are averaged into map pages for the two bar charts, and looked up by level
 * for the coloured grids. The column at the right holds the colour key, the hardest levels and
 * pages, and the totals. The grids and the key take their colours from margin_colour, so they
 * agree. Positions are fixed pixel offsets, so a changed size in one block has to be matched in
 * those beside or below it.
 */
#include "app/balance_picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "app/pixel_font.hpp"

namespace eggfall {

namespace {

constexpr std::uint32_t kInk = 0x202020;
constexpr std::uint32_t kGrey = 0x707070;
constexpr std::uint32_t kGrid = 0xd8d8d8;
constexpr std::uint32_t kPaper = 0xffffff;
constexpr std::uint32_t kNotPlayed = 0xeeeeee;
constexpr std::array<std::uint32_t, 2> kPlayerColour = {0x2c5aa0, 0xe08020};
// 17 pages of 30 cover levels 1 to 510. The page number less one indexes arrays of this size
// without a check, so page_of has to stay within 1 to 17.
constexpr int kPages = 17;
constexpr int kPerPage = 30;

// The `*` takes the number of decimals from `digits`. With `sign` a plus is printed too: num(0.5,
// 2, true) gives "+0.50".
std::string num(double v, int digits, bool sign = false) {
    char buf[32];
    std::snprintf(buf, sizeof buf, sign ? "%+.*f" : "%.*f", digits, v);
    return buf;
}

// Blends red, green and blue separately, at shifts 16, 8 and 0. The clamp on t keeps each channel
// within 0 to 255, so none spills into its neighbour. Halfway from 0x000000 to 0xffffff each
// channel is 127.5, rounded to 128, which gives 0x808080.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
        out |= static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// The weights add up to 1, so the result runs from 0 (black) to 255 (white).
double luminance(std::uint32_t c) {
    return 0.299 * ((c >> 16) & 0xff) + 0.587 * ((c >> 8) & 0xff) + 0.114 * (c & 0xff);
}

// The border of thickness t lies inside the w by h rectangle; to frame something from outside,
// pass a larger rectangle.
void frame_rect(RgbImage& img, int x, int y, int w, int h, int t, std::uint32_t c) {
    img.fill_rect(x, y, w, t, c);
    img.fill_rect(x, y + h - t, w, t, c);
    img.fill_rect(x, y, t, h, c);
    img.fill_rect(x + w - t, y, t, h, c);
}

void text_right(RgbImage& img, int right, int y, const std::string& s, int scale, std::uint32_t c) {
    draw_text(img, right - text_width(s, scale), y, s, scale, c);
}

void text_centre(RgbImage& img, int cx, int y, const std::string& s, int scale, std::uint32_t c) {
    draw_text(img, cx - text_width(s, scale) / 2, y, s, scale, c);
}

// `win` and `margin` are sums while the summaries are read and become means once divided by
// `levels`. A page with no levels stays at zero and gets no bar.
struct PageStats {
    double win = 0, margin = 0;
    int levels = 0;
};

// A bar chart of one value per page for each player; `lo`..`hi` is the value axis.
void page_chart(RgbImage& img, int x, int y, int w, int h, const std::string& title,
                const std::array<std::array<PageStats, kPages>, 2>& stats, bool win, double lo,
                double hi, const std::vector<std::pair<double, std::string>>& ticks) {
    draw_text(img, x, y, title, 2, kInk);
    // Leaves 60 pixels at the left for tick labels, 30 above for the title and 30 below for the
    // page numbers. A chart of 760 by 260 keeps a plot of 700 by 200.
    const int px = x + 60, py = y + 30, pw = w - 60, ph = h - 60;
    // Pixel rows grow downwards, so hi lands on py and lo on py + ph. On an axis from -1 to 1 with
    // ph 200, the value 0.5 lies 50 pixels below the top. The two ends must differ, or this
    // divides by zero.
    auto to_y = [&](double v) {
        return py + static_cast<int>(std::lround((hi - v) / (hi - lo) * ph));
    };
    for (const auto& [v, label] : ticks) {
        img.fill_rect(px, to_y(v), pw, 1, v == 0 ? kGrey : kGrid);
        text_right(img, px - 8, to_y(v) - 3, label, 1, kGrey);
    }
    // Integer division: a plot 700 wide gives groups of 41 and bars of (41 - 8) / 2 = 16, with 3
    // pixels left over at the right.
    const int group = pw / kPages;
    const int bar = (group - 8) / 2;
    for (int page = 0; page < kPages; ++page) {
        const int gx = px + page * group + 4;
        for (int p = 0; p < 2; ++p) {
            const PageStats& s = stats[static_cast<size_t>(p)][static_cast<size_t>(page)];
            if (s.levels == 0) continue;
            const double v = win ? s.win : s.margin;
            // A bar runs between the zero line and its value, so a negative margin hangs below the
            // line. The minimum and the absolute difference below serve both directions, and a
            // height of at least 1 keeps a zero value visible.
            const int y0 = to_y(std::clamp(0.0, lo, hi)), y1 = to_y(std::clamp(v, lo, hi));
            img.fill_rect(gx + p * bar, std::min(y0, y1), bar - 1, std::max(1, std::abs(y1 - y0)),
                          kPlayerColour[static_cast<size_t>(p)]);
            // The human-like player's win rate, where it is short of every play.
            if (win && p == 1 && v < 0.995)
                text_centre(img, gx + p * bar + bar / 2, y1 - 10, num(100 * v, 0), 1, kInk);
        }
        // gx + bar is where the first player's bar ends and the second's begins, so the number
        // sits under the middle of the pair.
        text_centre(img, gx + bar, py + ph + 8, std::to_string(page + 1), 2, kInk);
    }
    draw_text(img, px, py + ph + 30, "MAP PAGE", 1, kGrey);
}

}  // namespace

// Finds the first stop at or above the margin and blends from the stop before it. Zero belongs to
// the won table, so it is yellow, while a margin just below zero is orange. For example 0.25 lies
// between the stops 0.15 and 0.35 and gets the colour halfway between theirs.
std::uint32_t margin_colour(double m) {
    struct Stop {
        double at;
        std::uint32_t c;
    };
    // Lost levels from a near miss (orange) to far off (dark red).
    static const Stop lost[] = {{-1.0, 0x67000d}, {-0.3, 0xd7301f}, {0.0, 0xfdae61}};
    // Won levels from just in time (yellow) to plenty of time left (dark green).
    static const Stop won[] = {
        {0.0, 0xfee08b}, {0.15, 0xd9ef8b}, {0.35, 0x91cf60}, {0.6, 0x1a9850}, {1.0, 0x00532a}};
    m = std::clamp(m, -1.0, 1.0);
    const Stop* s = m < 0 ? lost : won;
    const int n = m < 0 ? 3 : 5;
    for (int i = 0; i + 1 < n; ++i)
        if (m <= s[i + 1].at)
            return mix(s[i].c, s[i + 1].c, (m - s[i].at) / (s[i + 1].at - s[i].at));
    // After the clamp a number has met a stop by now; only NaN, for which each comparison is
    // false, comes this far.
    return s[n - 1].c;
}

RgbImage draw_balance_picture(const BalanceConfig& c, const std::vector<BalanceRun>& runs) {
    RgbImage img(kBalancePictureWidth, kBalancePictureHeight, kPaper);
    const std::vector<BalanceSummary> sums = summarise(c, runs);
    // The colours, charts and grids have room for two players; summaries of further ones are
    // skipped below.
    const int players = std::min<int>(2, static_cast<int>(c.players.size()));
    std::array<std::map<int, BalanceSummary>, 2> by;
    std::array<std::array<PageStats, kPages>, 2> pages{};
    for (const BalanceSummary& s : sums) {
        if (s.player >= players) continue;
        by[static_cast<size_t>(s.player)][s.level] = s;
        PageStats& ps =
            pages[static_cast<size_t>(s.player)][static_cast<size_t>(page_of(s.level) - 1)];
        // Each level weighs the same in its page, however many plays it had: win rates of 1 and
        // 0.5 make a page mean of 0.75.
        ps.win += s.win_rate;
        ps.margin += s.margin;
        ++ps.levels;
    }
    for (auto& player : pages)
        for (PageStats& ps : player)
            if (ps.levels > 0) ps.win /= ps.levels, ps.margin /= ps.levels;

    // The heading: what was played, by whom.
    draw_text(img, 30, 18,
              "EGGFALL BALANCE: LEVELS " + std::to_string(c.first) + "-" + std::to_string(c.last) +
                  ", " + std::to_string(c.plays) + (c.plays == 1 ? " PLAY" : " PLAYS") +
                  " OF EACH LEVEL PER PLAYER",
              3, kInk);
    int lx = 30;
    const int ly = 56;
    for (int p = 0; p < players; ++p) {
        const BalancePlayer& who = c.players[static_cast<size_t>(p)];
        std::string label = p == 0 ? "PERFECT AUTOPLAYER" : "HUMAN-LIKE";
        // A player with no handicap gets no suffix. Frames become seconds at 60 to the second, so
        // a reaction of 15 reads "15 FRAMES (0.25 S)".
        if (who.reaction > 0 || who.wrong > 0)
            label += ": REACTS " + std::to_string(who.reaction) + " FRAMES (" +
                     num(who.reaction / 60.0, 2) + " S) LATE, " + num(who.wrong * 100, 1) +
                     "% WRONG MOVES";
        img.fill_rect(lx, ly, 14, 14, kPlayerColour[static_cast<size_t>(p)]);
        draw_text(img, lx + 22, ly, label, 2, kInk);
        lx += 22 + text_width(label, 2) + 40;
    }

    // Per page: win rate and mean margin.
    page_chart(img, 30, 92, 760, 260, "WIN RATE BY MAP PAGE (MEAN OF ITS LEVELS)", pages, true, 0,
               1, {{0, "0%"}, {0.25, "25%"}, {0.5, "50%"}, {0.75, "75%"}, {1, "100%"}});
    page_chart(img, 820, 92, 760, 260, "MEAN MARGIN BY MAP PAGE", pages, false, -1, 1,
               {{-1, "-1"}, {-0.5, "-0.5"}, {0, "0"}, {0.5, "+0.5"}, {1, "+1"}});

    // Per level: a grid of pages for each player, coloured by margin.
    const std::vector<BalanceSummary> hardest = hardest_levels(c, runs, kBalanceHardestShown);
    std::map<int, int> rank;
    for (size_t i = 0; i < hardest.size(); ++i) rank[hardest[i].level] = static_cast<int>(i) + 1;
    const int cell_w = 34, cell_h = 19, gap = 2, grid_x = 80;
    for (int p = 0; p < players; ++p) {
        // A grid takes 26 pixels of heading and 17 rows of 21, 383 in all, so a step of 420 leaves
        // a gap before the second one.
        const int gy = 380 + p * 420;
        draw_text(img, 30, gy,
                  std::string(p == 0 ? "PERFECT" : "HUMAN-LIKE") +
                      ": MARGIN OF EVERY LEVEL (A ROW IS A MAP PAGE OF 30 LEVELS)",
                  2, kPlayerColour[static_cast<size_t>(p)]);
        const int top = gy + 26;
        for (int page = 0; page < kPages; ++page) {
            const int ry = top + page * (cell_h + gap);
            text_right(img, grid_x - 8, ry + 3, "P" + std::to_string(page + 1), 2, kInk);
            for (int k = 0; k < kPerPage; ++k) {
                // Levels count from 1: page index 2 and column 4 give 2 * 30 + 4 + 1 = 65.
                const int level = page * kPerPage + k + 1;
                const int cx = grid_x + k * (cell_w + gap);
                const auto it = by[static_cast<size_t>(p)].find(level);
                const std::uint32_t fill = it == by[static_cast<size_t>(p)].end()
                                               ? kNotPlayed
                                               : margin_colour(it->second.margin);
                img.fill_rect(cx, ry, cell_w, cell_h, fill);
                // The same levels are framed in both grids, though the ranking is made from the
                // last player's results.
                const bool hard = rank.count(level) > 0;
                const std::uint32_t ink = luminance(fill) < 120 ? kPaper : kInk;
                if (it != by[static_cast<size_t>(p)].end()) {
                    // A level lost in some plays but not all shows its win rate's dots.
                    const int plays = it->second.plays;
                    // The summary keeps only the rate, so the count is recovered by rounding: 2
                    // wins in 3 plays are stored as about 0.667, and times 3 that rounds back to
                    // 2.
                    const int wins = static_cast<int>(std::lround(it->second.win_rate * plays));
                    if (wins > 0 && wins < plays)
                        for (int d = 0; d < wins; ++d)
                            img.fill_rect(cx + 2 + d * 4, ry + 2, 2, 2, ink);
                }
                text_centre(img, cx + cell_w / 2, ry + 6, std::to_string(level), 1,
                            it == by[static_cast<size_t>(p)].end() ? 0xb0b0b0 : ink);
                // The frame fills the 2-pixel gap and 1 pixel of the cell's edge, so the
                // neighbouring cells, drawn later, do not paint over it.
                if (hard) frame_rect(img, cx - 2, ry - 2, cell_w + 4, cell_h + 4, 3, kInk);
            }
        }
    }

    // The key and the hardest levels, right of the grids.
    const int kx = grid_x + kPerPage * (cell_w + gap) + 30;
    // ky is the column's write position: each block moves it on by its own height, so a new block
    // pushes down those after it. It starts level with the first grid.
    int ky = 380;
    draw_text(img, kx, ky, "MARGIN", 2, kInk);
    ky += 24;
    const int bar_w = 1580 - kx;
    // Dividing by bar_w - 1 makes the first column exactly -1 and the last exactly +1.
    for (int i = 0; i < bar_w; ++i)
        img.fill_rect(kx + i, ky, 1, 18, margin_colour(-1 + 2.0 * i / (bar_w - 1)));
    ky += 22;
    draw_text(img, kx, ky, "-1", 2, kInk);
    text_centre(img, kx + bar_w / 2, ky, "0", 2, kInk);
    text_right(img, kx + bar_w, ky, "+1", 2, kInk);
    ky += 24;
    for (const char* line :
         {"LOST (RED): THE SHARE OF THE", "TARGET STILL MISSING.", "WON (YELLOW TO GREEN): THE",
          "SHARE OF THE CLOCK LEFT.", "DOTS: PLAYS WON, WHERE ONLY", "SOME PLAYS WERE WON."}) {
        draw_text(img, kx, ky, line, 1, kInk);
        ky += 12;
    }
    ky += 16;
    draw_text(img, kx, ky, "HARDEST LEVELS", 2, kInk);
    ky += 18;
    draw_text(img, kx, ky, "(FRAMED; FOR THE HUMAN-LIKE)", 1, kGrey);
    ky += 20;
    // With a single player this is 0, and the comparison with the perfect player is left out, as
    // it would repeat the same figures.
    const int human_index = players - 1;
    for (size_t i = 0; i < hardest.size(); ++i) {
        const BalanceSummary& s = hardest[i];
        const int wins = static_cast<int>(std::lround(s.win_rate * s.plays));
        draw_text(img, kx, ky,
                  std::to_string(i + 1) + ". LEVEL " + std::to_string(s.level) + " (P" +
                      std::to_string(page_of(s.level)) + ")",
                  2, kInk);
        ky += 18;
        std::string detail = "WON " + std::to_string(wins) + "/" + std::to_string(s.plays) +
                             ", MARGIN " + num(s.margin, 2, true);
        const auto perfect = by[0].find(s.level);
        if (human_index > 0 && perfect != by[0].end()) {
            const int pw =
                static_cast<int>(std::lround(perfect->second.win_rate * perfect->second.plays));
            detail +=
                "; PERFECT " + std::to_string(pw) + "/" + std::to_string(perfect->second.plays);
        }
        draw_text(img, kx + 12, ky, detail, 1, kGrey);
        ky += 18;
    }
    // The hardest pages.
    ky += 6;
    draw_text(img, kx, ky, "HARDEST PAGES (HUMAN-LIKE)", 2, kInk);
    ky += 20;
    const auto hard_pages = pages_by_win_rate(c, runs);
    std::string line;
    for (size_t i = 0; i < hard_pages.size() && i < 3; ++i)
        line += (i ? ", P" : "P") + std::to_string(hard_pages[i].first) + " " +
                num(100 * hard_pages[i].second, 0) + "%";
    draw_text(img, kx, ky, line + " WON", 2, kInk);
    ky += 26;
    // The totals.
    ky += 10;
    const int levels = c.last - c.first + 1;
    for (int p = 0; p < players; ++p) {
        int every = 0;
        // A rate of n / n is exactly 1 in floating point, so the test needs no tolerance.
        for (const auto& [level, s] : by[static_cast<size_t>(p)]) every += s.win_rate >= 1;
        img.fill_rect(kx, ky, 12, 12, kPlayerColour[static_cast<size_t>(p)]);
        draw_text(img, kx + 18, ky,
                  std::string(p == 0 ? "PERFECT " : "HUMAN ") + std::to_string(every) + "/" +
                      std::to_string(levels) + " WON",
                  2, kInk);
        ky += 22;
    }
    draw_text(img, kx, ky, "(WON IN EVERY PLAY)", 1, kGrey);
    return img;
}

}  // namespace eggfall
