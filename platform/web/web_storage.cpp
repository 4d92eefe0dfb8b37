/*
 * Keeps each file as a localStorage entry under the prefix "eggfall:". Every method checks the
 * name first, then calls an EM_JS function that catches the browser's exceptions and turns them
 * into a plain failure value.
 */
#include "platform/web/web_storage.hpp"

#include <emscripten.h>

#include <cstdlib>

namespace eggfall {

namespace {

// Bytes travel as a string of one character per byte, so any content (not only valid UTF-8)
// comes back exactly as it was written.
// clang-format off
EM_JS(int, ef_store_has, (const char* name), {
    try {
        return localStorage.getItem("eggfall:" + UTF8ToString(name)) === null ? 0 : 1;
    } catch (e) {
        // Neither 0 nor 1: exists() compares with 1, so refused storage reads as no file.
        return -1;
    }
});

// The caller must free the returned buffer. Its one spare byte keeps the allocation above zero
// bytes for an empty entry, which read() must tell from a missing one.
EM_JS(char*, ef_store_get, (const char* name, int* length), {
    let v = null;
    try {
        v = localStorage.getItem("eggfall:" + UTF8ToString(name));
    } catch (e) {
        v = null;
    }
    if (v === null) return 0;
    const p = _malloc(v.length + 1);
    for (let i = 0; i < v.length; ++i) HEAPU8[p + i] = v.charCodeAt(i) & 255;
    HEAP32[length >> 2] = v.length;
    return p;
});

// The bytes are converted in pieces because apply passes each one as an argument, and engines
// limit how many a call may take. 20000 bytes make pieces of 8192, 8192 and 3616.
EM_JS(int, ef_store_set, (const char* name, const char* data, int length), {
    let s = "";
    const bytes = HEAPU8.subarray(data, data + length);
    for (let i = 0; i < length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    try {
        localStorage.setItem("eggfall:" + UTF8ToString(name), s);
        return 1;
    } catch (e) {
        console.warn("eggfall: the page's storage refused a file: " + e);
        return 0;
    }
});

// Like removing a file: true only when there was one to remove.
EM_JS(int, ef_store_remove, (const char* name), {
    try {
        const key = "eggfall:" + UTF8ToString(name);
        if (localStorage.getItem(key) === null) return 0;
        localStorage.removeItem(key);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool WebStorage::valid_name(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
    // The explicit length 4 keeps the zero byte in the set; such a byte in a name would cut it
    // short at c_str().
    return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

bool WebStorage::exists(const std::string& name) {
    return valid_name(name) && ef_store_has(name.c_str()) == 1;
}

std::optional<std::string> WebStorage::read(const std::string& name) {
    if (!valid_name(name)) return std::nullopt;
    int length = 0;
    char* data = ef_store_get(name.c_str(), &length);
    if (!data) return std::nullopt;
    std::string content(data, static_cast<size_t>(length));
    std::free(data);
    return content;
}

bool WebStorage::write_atomic(const std::string& name, std::string_view content) {
    if (!valid_name(name)) {
        device_.log("not a plain file name: '" + name + "'; nothing written");
        return false;
    }
    return ef_store_set(name.c_str(), content.data(), static_cast<int>(content.size())) == 1;
}

bool WebStorage::remove(const std::string& name) {
    return valid_name(name) && ef_store_remove(name.c_str()) == 1;
}

}  // namespace eggfall
