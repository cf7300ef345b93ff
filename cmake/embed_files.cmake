# Writes the source zentrove_embed_files asks for (see ZentroveEmbed.cmake): each file's
# bytes as \x escapes, so no byte of a file can end or change the literal.
string(REPLACE "|" ";" names "${NAMES}")
set(bytes_per_line 24)
set(constants "")
set(table "")
set(index 0)
foreach(name ${names})
  file(READ ${BASE_DIR}/${name} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  # Adjacent literals of a few bytes each keep the lines short.
  math(EXPR line_chars "${bytes_per_line} * 4")
  string(REGEX REPLACE "([^\n]{${line_chars}})" "\\1\"\n    \"" escaped "${escaped}")
  string(APPEND constants "constexpr char kFile${index}[] =\n    \"${escaped}\";\n")
  string(APPEND table "        {\"${name}\", std::string_view(kFile${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(text "// Made by the build from the files it names; edit those files, not this one.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

namespace {

${constants}
}  // namespace

std::span<const EmbeddedFile> ${FUNCTION}() {
    static constexpr EmbeddedFile files[] = {
${table}    };
    return files;
}

}  // namespace ${NAMESPACE}
")
file(WRITE ${OUTPUT} "${text}")
