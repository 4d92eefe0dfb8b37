# Writes every sprite manifest file into a C++ source as raw string literals.
set(_body "// Generated from assets/sprites/*.json; do not edit.\n#include <string_view>\n#include <vector>\nnamespace eggfall {\nstd::vector<std::string_view> embedded_sprite_manifests() {\n    return {\n")
foreach(_in IN LISTS INPUTS)
  file(READ ${_in} _text)
  string(APPEND _body "        R\"EGGFALLJSON(${_text})EGGFALLJSON\",\n")
endforeach()
string(APPEND _body "    };\n}\n}  // namespace eggfall\n")
file(WRITE ${OUT}.tmp "${_body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
