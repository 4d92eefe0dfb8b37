/*
 * Turns page numbers into room names and back; the reverse lookup tries the forward names in page
 * order.
 */
#include "meta/map_pages.hpp"

namespace eggfall {

std::string map_page_name(int page) {
    if (page < 0 || page >= kMapPages) return "";
    return page == 0 ? "map" : "map" + std::to_string(page);
}

int map_page_index(const std::string& room) {
    for (int k = 0; k < kMapPages; ++k)
        if (room == map_page_name(k)) return k;
    return -1;
}

}  // namespace eggfall
