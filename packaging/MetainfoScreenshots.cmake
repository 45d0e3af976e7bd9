# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the AppStream metainfo with the screenshots of the figures (docs/figure-<page>.png, in
# the order of the pages) as published at an address: a software centre shows them from there.
# Run as a script:
#   cmake -DSOURCE=<metainfo> -DOUTPUT=<metainfo to write> -DDOCS=<docs folder>
#         -DURL=<address where the docs folder is published, ending in /> -P MetainfoScreenshots.cmake
foreach(variable SOURCE OUTPUT DOCS URL)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "MetainfoScreenshots.cmake needs -D${variable}=…")
    endif()
endforeach()
if(NOT URL MATCHES "^https://.*/$")
    message(FATAL_ERROR "the screenshots' address must be https://…/ (it is '${URL}')")
endif()

file(GLOB figures RELATIVE "${DOCS}" "${DOCS}/figure-*.png")
set(pages)
foreach(figure IN LISTS figures)
    string(REGEX REPLACE "^figure-([0-9]+)\\.png$" "\\1" page "${figure}")
    list(APPEND pages ${page})
endforeach()
list(SORT pages COMPARE NATURAL)
if(NOT pages)
    message(FATAL_ERROR "no figure-<page>.png in ${DOCS}")
endif()

set(screenshots "  <screenshots>\n")
set(kind " type=\"default\"")
foreach(page IN LISTS pages)
    string(APPEND screenshots
        "    <screenshot${kind}>\n"
        "      <caption>Page ${page} of the book with its figure beside it</caption>\n"
        "      <caption xml:lang=\"es\">La página ${page} del libro con su figura al lado</caption>\n"
        "      <image type=\"source\">${URL}figure-${page}.png</image>\n"
        "    </screenshot>\n")
    set(kind "")
endforeach()
string(APPEND screenshots "  </screenshots>\n\n")

file(READ "${SOURCE}" metainfo)
string(FIND "${metainfo}" "  <launchable" at)
if(at LESS 0)
    message(FATAL_ERROR "${SOURCE} has no <launchable> to put the screenshots before")
endif()
string(SUBSTRING "${metainfo}" 0 ${at} before)
string(SUBSTRING "${metainfo}" ${at} -1 after)
file(WRITE "${OUTPUT}" "${before}${screenshots}${after}")
