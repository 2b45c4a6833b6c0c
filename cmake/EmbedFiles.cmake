# Writes a C++ header that holds files' bytes as string views, so that the
# toolkit-free library can carry text files kept as files in the tree
# (resources/web/) without reading them at run time.
#   cmake -DOUTPUT=header.h -DNAMESPACE=ns -DFILES="kName=path;kOther=path" -P EmbedFiles.cmake
set(text "// Made at build time by cmake/EmbedFiles.cmake: edit the files it names, not this.\n")
string(APPEND text "#pragma once\n#include <string_view>\n\nnamespace ${NAMESPACE} {\n")
foreach(entry IN LISTS FILES)
  string(REGEX REPLACE "=.*" "" name "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" path "${entry}")
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Every byte as \xNN, 32 bytes a line.
  set(escaped "")
  set(at 0)
  while(at LESS digits)
    string(SUBSTRING "${hex}" ${at} 64 chunk)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" chunk "${chunk}")
    if(at GREATER 0)
      string(APPEND escaped "\"\n    \"")
    endif()
    string(APPEND escaped "${chunk}")
    math(EXPR at "${at} + 64")
  endwhile()
  get_filename_component(file_name "${path}" NAME)
  string(APPEND text "\n// ${file_name}\ninline constexpr std::string_view ${name}{\n    \"${escaped}\", ${size}};\n")
endforeach()
string(APPEND text "\n} // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.new" "${text}")
# The header keeps its date when nothing changed, so that nothing is rebuilt.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
