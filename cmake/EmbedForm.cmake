# Writes a window's description (IN, a .form file) as a C++ string constant (OUT), so the program
# carries its windows' layouts in itself: cmake -DIN=... -DOUT=... -DNAME=... -P EmbedForm.cmake
file(READ "${IN}" text)
string(FIND "${text}" ")form\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN}: the text may not hold )form\"")
endif()
file(WRITE "${OUT}.tmp" "#include <string_view>\nnamespace tarnwick::forms::embedded {\nextern const std::string_view ${NAME};\nconst std::string_view ${NAME} = R\"form(${text})form\";\n}  // namespace tarnwick::forms::embedded\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
