#pragma once
// The small interfaces through which the game reaches the outside world. Game code
// (core/ and above) includes this and nothing of SDL, the browser or the file system.
// Backends: platform/headless (tests, replays, benchmarks) and platform/sdl (desktop, phones).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eggfall {

// What a renderer needs to know of a picture: its sheet's name, the size of one frame, the
// number of frames side by side and the origin. The game's sprites extend this with their
// collision shapes.
struct SpriteSheet {
    std::string name;
    int width = 1;
    int height = 1;
    int frames = 1;
    double xorigin = 0;
    double yorigin = 0;
};

// gui_label names the small pictures of the boards and the hints (13 pixels).
enum class FontId { gui, gui_small, gui_map, gui_label };
// Each font's size in view pixels; every backend draws and measures text at these.
constexpr double font_view_size(FontId font) {
    switch (font) {
        case FontId::gui_label:
            return 13;
        case FontId::gui_small:
            return 15;
        case FontId::gui_map:
            return 18;
        case FontId::gui:
            break;
    }
    return 22;
}
enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

// Colours are whole numbers in the game's blue-green-red order: 255 is red, 16777215 white.
using Colour = std::uint32_t;
inline constexpr Colour c_black = 0;
inline constexpr Colour c_red = 255;
inline constexpr Colour c_white = 16777215;

// Every alignment the game sets is centred, so the settings start centred too: a text drawn
// before any other has set them sits on its point like all the rest.
struct TextStyle {
    Colour colour = c_black;
    FontId font = FontId::gui;
    HAlign halign = HAlign::center;
    VAlign valign = VAlign::middle;
};

// Draws in view coordinates; the backend maps the view onto its window or surface.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void begin_frame(double view_width, double view_height) = 0;
    // Draws one frame of a sprite with its origin at (x, y); angle in degrees, counterclockwise.
    virtual void draw_sprite(const SpriteSheet& sprite, int frame, double x, double y,
                             double xscale, double yscale, double angle, double alpha) = 0;
    virtual void draw_text(double x, double y, const std::string& text, const TextStyle& style) = 0;
    virtual void end_frame() = 0;
};

// Sounds are named: "play_song", "click", "sparkle", ... (assets/sounds/sounds.cmake lists them).
class Audio {
public:
    virtual ~Audio() = default;
    virtual void play(const std::string& sound, int priority, bool loop) = 0;
    virtual void stop(const std::string& sound) = 0;
    virtual void stop_all() = 0;
    virtual void pause_all() = 0;
    virtual void resume_all() = 0;
    virtual void resume(const std::string& sound) = 0;
    virtual bool is_playing(const std::string& sound) const = 0;
};

// One callback of the ads extension: a flat map of text entries; "type" names the callback.
using AdCallback = std::map<std::string, std::string>;

class Ads {
public:
    virtual ~Ads() = default;
    virtual void init() = 0;
    virtual void setup_banner(const std::string& unit_id) = 0;
    virtual void setup_interstitial(const std::string& unit_id) = 0;
    virtual void setup_rewarded(const std::string& unit_id) = 0;
    virtual void load_interstitial() = 0;
    virtual void load_rewarded() = 0;
    virtual void create_banner(double x, double y) = 0;
    virtual void hide_banner() = 0;
    virtual bool interstitial_loaded() = 0;
    virtual void show_interstitial() = 0;
    virtual bool rewarded_loaded() = 0;
    virtual void show_rewarded() = 0;
    // Callbacks that arrived since the last call, oldest first; handed to the game one at a time.
    virtual std::vector<AdCallback> take_callbacks() = 0;
};

enum class OsType { android, ios, other };

class Device {
public:
    virtual ~Device() = default;
    virtual OsType os() const = 0;
    virtual bool network_connected() const = 0;
    virtual void log(const std::string& line) = 0;
    // A seed "from the clock"; deterministic backends derive it from a fixed seed.
    virtual std::uint64_t clock_seed() = 0;
    // Ends the application at the platform's next opportunity.
    virtual void end_game() = 0;
};

// The player's files (the save file). Names are plain file names, never paths.
class Storage {
public:
    virtual ~Storage() = default;
    virtual bool exists(const std::string& name) = 0;
    // The file's content; a storage may give only the first part of a file far larger than
    // any file of the game (last_read_full_size() then says how large it was).
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // Replaces the file as a whole: afterwards it holds either the old or the new content.
    virtual bool write_atomic(const std::string& name, std::string_view content) = 0;
    virtual bool remove(const std::string& name) = 0;
    // Why the last read or write failed, naming the file: "writing /home/me/Save.sav failed:
    // permission denied". Empty when nothing failed yet.
    virtual std::string last_error() const { return ""; }
    // Why the storage cannot keep files at all (its folder is a file, another game owns it),
    // or empty.
    virtual std::string problem() { return ""; }
    // The whole size of the file last read, when read() gave only its first part; else 0.
    virtual std::uint64_t last_read_full_size() const { return 0; }

    // Hands the file's new content over to be written as write_atomic() writes it, off the
    // caller's thread where the storage can. Files are written in the order they were handed
    // over; content handed over again before it was written replaces what was waiting. With
    // `copy`, the same content is then written to that file too, once the first was written
    // whole. Copies the content at once and, once warm, allocates nothing. False when the
    // write is known to have failed already (last_error() says why); a failure found later
    // comes out of take_failure().
    virtual bool write_soon(const std::string& name, std::string_view content,
                            const std::string* copy) {
        if (!write_atomic(name, content)) return false;
        if (copy && !write_atomic(*copy, content)) {
            late_failure_ = {*copy, last_error()};
            has_late_failure_ = true;
        }
        return true;
    }
    // Returns once everything handed over to write_soon() is written or has failed.
    virtual void flush() {}
    // A failed write of a file handed over to write_soon(), once each: the file's name and
    // why, as last_error() puts it. False when there is none.
    virtual bool take_failure(std::string& name, std::string& why) {
        if (!has_late_failure_) return false;
        name = late_failure_.first;
        why = late_failure_.second;
        has_late_failure_ = false;
        return true;
    }

private:
    std::pair<std::string, std::string> late_failure_;
    bool has_late_failure_ = false;
};

// Everything a game needs from its platform.
struct Platform {
    Audio& audio;
    Ads& ads;
    Device& device;
    Storage& storage;
};

// Input of one frame, in view coordinates.
struct TouchPoint {
    double x = 0;
    double y = 0;
};

// Keys the game understands; the backend maps physical keys and buttons onto them: the four
// catching positions, the autoplayer's switch, and what a gamepad adds. `confirm` presses the
// current screen's main button; `cancel` is the back key except in the play room outside its
// exit dialog (a pad's B button also picks a shelf there); `pause` opens the play room's exit
// dialog; `up`, `down`, `left` and `right` move the basket one step between the rows and the sides
// of the four positions.
enum class GameKey {
    zone0,
    zone1,
    zone2,
    zone3,
    autoplay,
    confirm,
    cancel,
    pause,
    up,
    down,
    left,
    right
};

struct InputFrame {
    std::vector<TouchPoint> presses;
    std::vector<TouchPoint> releases;
    bool back = false;
    std::vector<GameKey> keys;
    // The keys came from a gamepad rather than a keyboard (what a hint names depends on it).
    bool keys_from_pad = false;
    bool empty() const { return presses.empty() && releases.empty() && !back && keys.empty(); }
    void clear() {
        presses.clear();
        releases.clear();
        keys.clear();
        back = false;
        keys_from_pad = false;
    }
};

// The game as a backend sees it. The backend owns the loop: it starts the game once with its
// services and the display size, then calls step() at a fixed 60 a second and draw() once
// per shown frame. app/ implements this over the game; backends include nothing of the game.
class GameHost {
public:
    virtual ~GameHost() = default;
    virtual void start(const Platform& platform, double display_width, double display_height) = 0;
    virtual void step(const InputFrame& input) = 0;
    virtual void draw(Renderer& renderer) = 0;
    // The view the game draws in, fixed at start.
    virtual double view_width() const = 0;
    virtual double view_height() const = 0;
    // The view's camera in whole pixels, the size a picture of one frame has.
    virtual int camera_width() const = 0;
    virtual int camera_height() const = 0;
    // The application came back from the background: a level in play should pause.
    virtual void request_pause() = 0;
    virtual bool autoplay() const = 0;
    // The pictures the current screen shows, and every picture the game may draw, so that a
    // backend can get them ready ahead of need. A game that tells none has each loaded when
    // it is first drawn.
    virtual void pictures_on_screen(std::vector<const SpriteSheet*>&) const {}
    virtual void all_pictures(std::vector<const SpriteSheet*>&) const {}
    // How many times the screen (the room) has changed since start, so that a backend can get
    // a new screen's pictures ready the moment it comes; a game that tells none reports 0.
    virtual std::uint64_t screens_shown() const { return 0; }
};

}  // namespace eggfall
