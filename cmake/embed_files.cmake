# Writes OUT, a C++ source defining `std::string_view NAME_i()` for every file FILE_i given as
# NAME_i=FILE_i in the list ENTRIES, so a program carries those bytes inside itself.
# Run as: cmake -DOUT=file.cpp -DNAMESPACE=ns -DENTRIES="name=path;..." -P embed_files.cmake
set(text "// Made by the build from the files it names; do not edit.\n#include <string_view>\n\nnamespace ${NAMESPACE} {\n")
foreach(entry IN LISTS ENTRIES)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 path)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND text "\nstd::string_view ${name}()\n{\n    static constexpr char bytes[] = {${bytes} '\\0'};\n    return {bytes, ${size}};\n}\n")
endforeach()
string(APPEND text "\n}  // namespace ${NAMESPACE}\n")
file(WRITE "${OUT}" "${text}")
