# Writes a file's bytes (IN) as a C++ function returning them (OUT), so the program carries a
# shipped file in itself whatever its encoding: cmake -DIN=... -DOUT=... -DNAME=... -P EmbedBytes.cmake
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}.tmp" "#include <string_view>\nnamespace tarnwick {\nnamespace {\nconstexpr unsigned char kBytes[] = {\n${bytes}0};\n}  // namespace\nstd::string_view ${NAME}() { return {reinterpret_cast<const char*>(kBytes), ${size}}; }\n}  // namespace tarnwick\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
