#include "core/sprite.hpp"

#include <deque>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>

namespace eggfall {

std::vector<std::string_view> embedded_sprite_manifests();

namespace {

Shape parse_shape(const nlohmann::json& j, const Sprite& s) {
    Shape shape;
    // An entry without a shape arrives here as a JSON null and collides as its whole picture; so
    // does one whose shape is not an object.
    if (!j.is_object()) {
        shape.type = Shape::Type::rect;
        shape.left = 0;
        shape.top = 0;
        shape.right = s.width;
        shape.bottom = s.height;
        return shape;
    }
    const std::string type = j.value("type", "rect");
    if (type == "ellipse") {
        shape.type = Shape::Type::ellipse;
        shape.cx = j.at("cx").get<double>();
        shape.cy = j.at("cy").get<double>();
        shape.rx = j.at("rx").get<double>();
        shape.ry = j.at("ry").get<double>();
    } else if (type == "polygon") {
        shape.type = Shape::Type::polygon;
        for (const auto& p : j.at("points")) {
            shape.points.push_back({p.at(0).get<double>(), p.at(1).get<double>()});
        }
        if (shape.points.size() < 3) throw std::runtime_error("polygon needs three points");
    } else if (type == "rect") {
        shape.type = Shape::Type::rect;
        // Each side left out falls back to the picture's edge: {"left": 4} on a 32x32 sprite gives
        // the rectangle from (4, 0) to (32, 32).
        shape.left = j.value("left", 0.0);
        shape.top = j.value("top", 0.0);
        shape.right = j.value("right", static_cast<double>(s.width));
        shape.bottom = j.value("bottom", static_cast<double>(s.height));
    } else {
        throw std::runtime_error("unknown shape type " + type);
    }
    return shape;
}

// The entry's name for an error line; an entry may be anything, even not an object.
std::string entry_name(const nlohmann::json& e) {
    if (e.is_object()) {
        const auto it = e.find("name");
        if (it != e.end() && it->is_string()) return it->get<std::string>();
    }
    return "?";
}

}  // namespace

void SpriteManifest::load(const std::vector<std::string_view>& texts,
                          std::vector<std::string>& errors) {
    for (std::string_view text : texts) {
        // The false makes a syntax error come back as a discarded value instead of an exception,
        // so the remaining texts are still read.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
            errors.push_back("sprite manifest: a manifest file does not parse");
            continue;
        }
        for (const auto& e : doc["sprites"]) {
            try {
                Sprite s;
                s.name = e.at("name").get<std::string>();
                s.svg = e.value("svg", "");
                s.width = e.at("width").get<int>();
                s.height = e.at("height").get<int>();
                s.frames = e.value("frames", 1);
                if (s.width <= 0 || s.height <= 0 || s.frames <= 0)
                    throw std::runtime_error("size and frames must be positive");
                if (e.contains("origin")) {
                    s.xorigin = e["origin"].at(0).get<double>();
                    s.yorigin = e["origin"].at(1).get<double>();
                }
                // Width and height must be set by now, because the default rectangle is taken from
                // them.
                s.shape = parse_shape(e.contains("shape") ? e["shape"] : nlohmann::json(), s);
                // The first declaration of a name wins, across texts as well, since sprites_
                // already holds what earlier ones gave.
                if (find(s.name)) throw std::runtime_error("declared twice");
                sprites_.push_back(std::move(s));
            } catch (const std::exception& ex) {
                errors.push_back("sprite manifest: entry " + entry_name(e) +
                                 " skipped: " + ex.what());
            }
        }
    }
}

// The pointer leads into the sprites_ vector, so a later load() on the same manifest may
// invalidate it.
const Sprite* SpriteManifest::find(std::string_view name) const {
    for (const auto& s : sprites_)
        if (s.name == name) return &s;
    return nullptr;
}

const SpriteManifest& sprite_manifest() {
    static const SpriteManifest manifest = [] {
        SpriteManifest m;
        std::vector<std::string> errors;
        m.load(embedded_sprite_manifests(), errors);
        for (const auto& e : errors) std::cerr << e << "\n";
        return m;
    }();
    return manifest;
}

const Sprite* sprite_named(std::string_view name) {
    if (const Sprite* s = sprite_manifest().find(name)) return s;
    // Stand-ins live as long as the process; a deque keeps their addresses stable.
    static std::mutex mutex;
    static std::deque<Sprite> standins;
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& s : standins)
        if (s.name == name) return &s;
    std::cerr << "sprite " << name << " is not in the sprite manifest; using a 16x16 stand-in\n";
    Sprite s;
    s.name = std::string(name);
    s.width = s.height = 16;
    s.xorigin = s.yorigin = 8;
    s.shape.right = s.shape.bottom = 16;
    standins.push_back(std::move(s));
    return &standins.back();
}

}  // namespace eggfall
