# Embeds files into a module as byte arrays with a type and a name each, the
# way a plug-in carries its help pages and images.
#
# vk_embed_resources(<output.cpp> <symbol> <header> <TYPE> <NAME> <file> [<TYPE> <NAME> <file>...])
# writes a source that includes <header>, which declares the struct
# EmbeddedResourceS { const char* m_szType; const char* m_szName;
# const unsigned char* m_pData; uint32_t m_ui32Size; }, and defines
#   const EmbeddedResourceS <symbol>[];  const int <symbol>_count;
function(vk_embed_resources output symbol header)
  set(args ${ARGN})
  set(files "")
  list(LENGTH args n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 2 ${last} 3)
    list(GET args ${i} f)
    list(APPEND files ${f})
  endforeach()
  string(REPLACE ";" "|" packed "${args}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DVK_OUTPUT=${output} -DVK_SYMBOL=${symbol} -DVK_HEADER=${header} "-DVK_ENTRIES=${packed}"
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding resources into ${output}"
    VERBATIM)
endfunction()

# Script mode: write the source.
if(CMAKE_SCRIPT_MODE_FILE AND VK_OUTPUT)
  string(REPLACE "|" ";" entries "${VK_ENTRIES}")
  list(LENGTH entries n)
  math(EXPR last "${n} - 1")
  set(body "// Generated at build time; do not edit.\n#include \"${VK_HEADER}\"\n\n")
  set(table "")
  set(index 0)
  foreach(i RANGE 0 ${last} 3)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    list(GET entries ${i} type)
    list(GET entries ${j} name)
    list(GET entries ${k} file)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" hexlen)
    math(EXPR size "${hexlen} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n\t" bytes "${bytes}")
    string(APPEND body "static const unsigned char s_aData${index}[] = {\n\t${bytes}0x00};\n\n")
    string(APPEND table "\t{\"${type}\", \"${name}\", s_aData${index}, ${size}u},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND body "extern const EmbeddedResourceS ${VK_SYMBOL}[] = {\n${table}};\n")
  string(APPEND body "extern const int ${VK_SYMBOL}_count = ${index};\n")
  file(WRITE ${VK_OUTPUT}.tmp "${body}")
  file(RENAME ${VK_OUTPUT}.tmp ${VK_OUTPUT})
endif()
